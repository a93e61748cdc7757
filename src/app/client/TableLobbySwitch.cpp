#include "app/client/TableLobbySwitch.h"

#include "engine/TableEngine.h"
#include "platform/Text.h"
#include "protocol/MessageSink.h"
#include "state/Globals.h"
#include "session/Settings.h"
#include "shell/ScreenPlacement.h"
#include "shell/ServerMessagesLog.h"
#include "table/GameEnd.h"
#include "table/TableLayout.h"
#include "table/TableStart.h"

#include <algorithm>
#include <utility>

namespace kv {

TableLobbySwitch::TableLobbySwitch(Globals& g, TableEngine& table, TableStart& start, Settings& settings,
                                   MessageSink& sink, WindowPort& tableWindow, LobbyPort& lobby,
                                   ServerMessagesPort& form3, TableLobbySwitchPort& port)
    : g_(g), t_(table), start_(start), settings_(settings), sink_(sink), table_(tableWindow), lobby_(lobby),
      form3_(form3), port_(port)
{
}

int TableLobbySwitch::scaled(int twips) const { return int(bankersRound(twips * g_.window.DpiScale)); }

Docking TableLobbySwitch::docking() const
{
    // The table's top band is 540 twips at 15 to a pixel whatever the scale;
    // its "_" and "X" and its question panel stand at fixed pixels, its call
    // buttons where the model places them, each of a fixed pixel size.
    const auto twips = [this](const layout::Place& px) {
        return QRect(scaled(15 * px.Left), scaled(15 * px.Top), scaled(15 * px.Width), scaled(15 * px.Height));
    };
    QList<QRect> controls{twips(layout::kQuestionPanelPixels)};
    for (const PictureBoxState& call : t_.PicL)
        controls << twips({0, 0, layout::kCallButtonWidthPixels, layout::kCallButtonHeightPixels})
                        .translated(call.Left, call.Top);
    return {table_.drawnPart(), lobby_.panelOutline(), QPoint(scaled(kPanelOffset), 0), scaled(GameEnd::kTopBand),
            twips(layout::kMinimiseButtonPixels) | twips(layout::kCloseButtonPixels), controls};
}

Reach TableLobbySwitch::reach() const { return ReachIn(15.0 * g_.window.DpiScale); }

void TableLobbySwitch::PrepareTableView()
{
    if (!lobby_.isNormal()) {
        lobby_.showNormal();
        lobby_.show();
    }
    // The table takes the lobby's place, on the lobby's screen, with room
    // for the panel beside it where the screen has it.
    if (table_.isNormal()) {
        const TableAndPanel p = PlaceTableAndPanel(QPoint(lobby_.left(), lobby_.top()), docking(), lobby_.screenArea());
        table_.move(p.table.x(), p.table.y());
    }
    lobby_.closeReportPane();
    lobby_.hideQuestionPanel();
    t_.Label7.Caption = lobby_.label2();
    table_.show();
    lobby_.setChatInputEnabled(false);
    lobby_.hide();
    t_.frmMenu.IgraciPartije.Checked = false;
    start_.menu.mnPorServer.Visible = true;
    if (settings_.ReadIniValue(QStringLiteral("Pref"), QStringLiteral("Poruke")) == QLatin1String("1")) {
        ShowServerMessagesAboveTable();
        start_.menu.mnPorServer.Checked = true;
    }
}

void TableLobbySwitch::ShowServerMessagesAboveTable()
{
    // The window loads at its design size for the screen's scale (its
    // height reads 930 × DpiScale), and a window only hidden keeps its size.
    if (!form3_.isLoaded())
        form3_.load();
    form3_.show();
    PlaceServerMessages(true);
}

void TableLobbySwitch::PlaceServerMessages(bool makeRoom)
{
    const QRect area = table_.screenArea();
    const int top = table_.top();
    ServerMessagesLog::Placement p = ServerMessagesLog::place(
        table_.left(), top, makeRoom ? form3_.height() : std::min(top, form3_.height()), 15.0 * g_.window.DpiScale);
    if (p.tableTop > top) {
        // Pushed down only as far as the table stays whole on the screen; on
        // a low screen the window then stands over the table's top.
        const QRect drawn = table_.drawnPart();
        const int lowest = area.isEmpty() ? p.tableTop : area.top() + area.height() - drawn.top() - drawn.height();
        const int tableTop = std::max(top, std::min(p.tableTop, lowest));
        p.window.ry() += tableTop - p.tableTop;
        if (tableTop != top)
            table_.move(table_.left(), tableTop);
    }
    const QPoint at = BringWhole(p.window, form3_.drawnPart(), area);
    form3_.move(at.x(), at.y());
}

void TableLobbySwitch::CloseServerMessages()
{
    if (form3_.isLoaded())
        form3_.unload();
}

void TableLobbySwitch::DockLobbyPanel()
{
    lobby_.setPanelShape(true);
    if (lobby_.isNormal())
        placeTableAndPanel(QPoint(table_.left(), table_.top()), table_.screenArea(), table_.isNormal());
    lobby_.show();
    TickPanelItem();
}

void TableLobbySwitch::ShowLobbyBesideTable()
{
    lobby_.showNormal();
    // The table stays where it stands (the member may have dragged it
    // there): only the panel comes beside it, or over it, placed before it
    // shows.
    placeTableAndPanel(QPoint(table_.left(), table_.top()), table_.screenArea(), false);
    lobby_.show();
}

void TableLobbySwitch::TableMoved()
{
    if (form3_.isLoaded() && form3_.isVisible())
        PlaceServerMessages();
    // The full lobby (the table hidden, or about to take the lobby's place)
    // stays where it is.
    if (lobby_.isPanel() && lobby_.isVisible() && lobby_.isNormal())
        placeTableAndPanel(QPoint(table_.left(), table_.top()), table_.screenArea(), false);
}

void TableLobbySwitch::TableRaised()
{
    if (lobby_.isPanel() && lobby_.isVisible() && lobby_.isNormal())
        lobby_.raise();
}

void TableLobbySwitch::TableMinimised(bool intoTray)
{
    // No photo stays alone on the screen, nor takes the table's focus.
    port_.PhotoWindowsFollowTable(true);
    panelOffScreen_ = false;
    if (!lobby_.isVisible())
        return;
    const bool inView = lobby_.isNormal();
    if (intoTray) {
        panelAway_ = !lobby_.isPanel() ? PanelAway::No : inView ? PanelAway::FromView : PanelAway::Minimised;
        lobby_.hideIntoTray();
    } else if (inView) {
        panelAway_ = lobby_.isPanel() ? PanelAway::FromView : PanelAway::No;
        lobby_.showMinimized();
    }
}

void TableLobbySwitch::TableRestored()
{
    port_.PhotoWindowsFollowTable(false);
    const bool went = forgetPanelAway() != PanelAway::No;
    // On the way back to the lobby the window is no longer the panel.
    if (!went || !lobby_.isPanel())
        return;
    ShowLobbyBesideTable();
    TickPanelItem();
    // The table the member brought back is the window he works in, not the
    // panel the window manager activated as it came back; the panel stays
    // over the table where they overlap.
    t_.view().BringToFront();
}

TableLobbySwitch::PanelAway TableLobbySwitch::forgetPanelAway()
{
    panelOffScreen_ = false;
    return std::exchange(panelAway_, PanelAway::No);
}

void TableLobbySwitch::LobbyLeftTheScreen()
{
    // Asked to minimise, the panel may still be reported normal for a moment
    // before the window manager takes it off the screen: only a panel that
    // left the screen and is on it again came back.
    if (panelAway_ == PanelAway::FromView && lobby_.isPanel())
        panelOffScreen_ = true;
}

void TableLobbySwitch::LobbyShownOrHidden()
{
    TickPanelItem();
    if (panelOffScreen_ && lobby_.isPanel() && lobby_.isOnScreen() && table_.isMinimized()) {
        panelOffScreen_ = false;
        // The table comes back, and brings the panel beside it and itself
        // forward (TableRestored).
        table_.showNormal();
        table_.show();
    }
}

void TableLobbySwitch::placeTableAndPanel(QPoint table, const QRect& area, bool moveTable)
{
    QPoint panel;
    if (moveTable) {
        const TableAndPanel p = PlaceTableAndPanel(table, docking(), area);
        if (p.table != QPoint(table_.left(), table_.top()))
            table_.move(p.table.x(), p.table.y());
        panel = p.panel;
    } else {
        panel = PlacePanelBesideTable(table, docking(), area);
    }
    lobby_.move(panel.x(), panel.y());
}

void TableLobbySwitch::TickPanelItem()
{
    t_.frmMenu.IgraciPartije.Checked = lobby_.isPanel() && lobby_.isVisible() && lobby_.isNormal();
}

void TableLobbySwitch::Form1uF9Igrac()
{
    port_.GameRecordsLeft();
    lobby_.setPanelShape(false);
    g_.session.CurrentGameId.clear();
    Form1uF9();
}

void TableLobbySwitch::Form1uF9Kibic()
{
    lobby_.setPanelShape(false);
    Form1uF9();
    g_.session.IsSpectating = false;
    g_.session.Rewatch = SpectatorRewatch::None;
    g_.session.CurrentGameId.clear();
}

void TableLobbySwitch::Form1uF9()
{
    // A panel that went away with its minimised table is the lobby the
    // member left in view: it counts as in the normal state below. (The
    // table's restore below would forget it.)
    const bool panelInView = forgetPanelAway() == PanelAway::FromView;
    SessionGlobals& s = g_.session;
    if (!s.CurrentGameId.isEmpty() && !s.IsSpectating)
        port_.ObrisiGrid2(QString::number(Left(s.CurrentGameId, 6).toInt()));
    t_.HandState = {};
    for (int i = 1; i <= 3; ++i)
        g_.table.PlayerNames[i].clear();
    for (TableStart::Indicator& k : start_.LkKr) {
        k.HasPicture = false;
        k.Visible = false;
    }
    t_.Kraj.Visible = false;
    t_.Notice.Clear();
    g_.lobby.ProposalAccepted = false;
    g_.lobby.ProposalFrom.clear();
    g_.lobby.ProposalPartner.clear();
    g_.lobby.InvitedPlayers = {};
    t_.TimerV.Enabled = false;
    // The ready-report timer belongs to the table session it was started in.
    t_.TimerKibic.Enabled = false;
    g_.lobby.IdleTicks = 0;
    s.IsAtTable = false;
    // A minimised table comes back normal; shown only where the step may
    // take the keyboard, since it is hidden again below: a step that may
    // not leaves it off the screen, where nothing of it could be activated.
    if (table_.isMinimized()) {
        table_.showNormal();
        if (port_.TakesKeyboard())
            table_.show();
    }
    if (panelInView) {
        lobby_.showNormal();
        LobbyTakesTablesPlace();
    } else if (lobby_.isNormal()) {
        LobbyTakesTablesPlace();
    } else if (!s.IsSpectating) {
        sink_.SaljiS(QString(Chr(1)) + QStringLiteral("0"));
    }
    port_.ClosePhotoWindows();
    table_.hide();
    if (form3_.isLoaded() && form3_.isVisible())
        CloseServerMessages();
    t_.Grid2[2].Visible = false;
    t_.Grid2[3].Visible = false;
    lobby_.resetSoundPicker();
    // The lobby the member goes on in takes the keyboard where the step may
    // take it: the table he worked in has gone, and the window manager would
    // give the keyboard back to the program behind. A lobby he left
    // minimised stays so.
    if (lobby_.isVisible() && lobby_.isNormal())
        lobby_.takeKeyboard();
    lobby_.focusChatInputIfVisible();
}

void TableLobbySwitch::LobbyTakesTablesPlace()
{
    const QPoint at = WholeLobbyPlaceAtTheTable();
    lobby_.move(at.x(), at.y());
    lobby_.show();
}

QPoint TableLobbySwitch::WholeLobbyPlaceAtTheTable() const
{
    const QPoint table(table_.left(), table_.top());
    const QRect area = table_.screenArea();
    const QRect lobby = lobby_.wholeDrawnPart();
    return port_.TableAtFirstPlace() ? BringWholeBelowTop(table, lobby, reach(), area)
                                     : BringWithinReach(table, lobby, reach(), area);
}

void TableLobbySwitch::FokusTekstC()
{
    if (table_.isVisible() && t_.Text1.Enabled)
        t_.view().FocusChatInput();
}

}  // namespace kv
