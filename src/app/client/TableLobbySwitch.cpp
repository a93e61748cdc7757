#include "app/client/TableLobbySwitch.h"

#include "engine/TableEngine.h"
#include "platform/Text.h"
#include "protocol/MessageSink.h"
#include "state/Globals.h"
#include "session/Settings.h"
#include "shell/ServerMessagesLog.h"
#include "table/TableStart.h"

#include <algorithm>

namespace kv {

TableLobbySwitch::TableLobbySwitch(Globals& g, TableEngine& table, TableStart& start, Settings& settings,
                                   MessageSink& sink, WindowPort& tableWindow, LobbyPort& lobby,
                                   ServerMessagesPort& form3, TableLobbySwitchPort& port)
    : g_(g), t_(table), start_(start), settings_(settings), sink_(sink), table_(tableWindow), lobby_(lobby),
      form3_(form3), port_(port)
{
}

int TableLobbySwitch::scaled(int twips) const { return int(bankersRound(twips * g_.window.DpiScale)); }

void TableLobbySwitch::PrepareTableView()
{
    if (!lobby_.isNormal()) {
        lobby_.showNormal();
        lobby_.show();
    }
    if (table_.isNormal()) {
        table_.move(lobby_.left(), lobby_.top());
        keepTableAndPanelOnScreen();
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
    const int top = table_.top();
    const ServerMessagesLog::Placement p = ServerMessagesLog::place(
        table_.left(), top, makeRoom ? form3_.height() : std::min(top, form3_.height()), 15.0 * g_.window.DpiScale);
    if (p.tableTop != top)
        table_.move(table_.left(), p.tableTop);
    form3_.move(p.window.x(), p.window.y());
}

void TableLobbySwitch::CloseServerMessages()
{
    if (form3_.isLoaded())
        form3_.unload();
}

void TableLobbySwitch::DockLobbyPanel()
{
    lobby_.setPanelShape(true);
    if (lobby_.isNormal()) {
        if (table_.isNormal())
            keepTableAndPanelOnScreen();
        lobby_.move(table_.left() + scaled(kPanelOffset), table_.top());
    }
    lobby_.show();
    t_.frmMenu.IgraciPartije.Checked = true;
}

void TableLobbySwitch::ShowLobbyBesideTable()
{
    lobby_.show();
    lobby_.showNormal();
    if (table_.isNormal())
        keepTableAndPanelOnScreen();
    lobby_.move(table_.left() + scaled(kPanelOffset), table_.top());
}

void TableLobbySwitch::keepTableAndPanelOnScreen()
{
    const QRect area = table_.screenArea();
    if (area.isEmpty())
        return;
    const int pairWidth = std::max(table_.width(), scaled(kPanelOffset) + lobby_.width());
    const int pairHeight = std::max(table_.height(), lobby_.height());
    // The first place from `at` on where `size` ends inside the area, but
    // never before the area's start.
    const auto fit = [](int at, int size, int start, int length) {
        return std::max(start, std::min(at, start + length - size));
    };
    const int left = pairWidth <= area.width() ? fit(table_.left(), pairWidth, area.left(), area.width())
                                               : area.left();
    const int top = fit(table_.top(), pairHeight, area.top(), area.height());
    if (left != table_.left() || top != table_.top())
        table_.move(left, top);
}

void TableLobbySwitch::Form1uF9Igrac()
{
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
    g_.lobby.ProposalAccepted = false;
    g_.lobby.ProposalFrom.clear();
    g_.lobby.ProposalPartner.clear();
    g_.lobby.InvitedPlayers = {};
    t_.TimerV.Enabled = false;
    // The ready-report timer belongs to the table session it was started in.
    t_.TimerKibic.Enabled = false;
    g_.lobby.IdleTicks = 0;
    s.IsAtTable = false;
    if (table_.isMinimized()) {
        table_.showNormal();
        table_.show();
    }
    if (lobby_.isNormal()) {
        lobby_.move(table_.left(), table_.top());
        lobby_.show();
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
    lobby_.focusChatInputIfVisible();
}

void TableLobbySwitch::FokusTekstC()
{
    if (table_.isVisible() && t_.Text1.Enabled)
        t_.view().FocusChatInput();
}

}  // namespace kv
