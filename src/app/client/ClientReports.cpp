/*
 * Holds the competition reports (the league, the league/cup periods and the competitions menu) and
 * ties them to the lobby window: `attachLobby` builds the panes view over the first chat pane and
 * the league/cup menu view. A redraw can happen at once through `render`, or be deferred:
 * `scheduleRender` sets a flag and asks the lobby to schedule a redraw, and `renderScheduled`
 * redraws only if that flag is still set. The class also acts as the lobby chat pane for pane 2,
 * turning each line's colour and point size back into the codes the report panes use. The rest of
 * the file implements the report panes' port and builds `Client::reports` on first use.
 */
#include "app/client/ClientReports.h"

#include "app/client/Client.h"
#include "app/client/ClientLobby.h"
#include "chat/ui/ChatPaneView.h"
#include "engine/TableEngine.h"
#include "lobby/LobbyWindowModel.h"
#include "lobby/ui/F9.h"
#include "reports/ui/LeagueCupMenuView.h"
#include "reports/ui/ReportPanesView.h"
#include "shell/ui/SkinPictures.h"

#include <QMenu>
#include <QWidget>
#include <cmath>
#include <utility>

namespace kv {

namespace {
// The design place of the judging label `Label5(2)` on the menu bar.
constexpr int kJudgingLabelLeft = 4830;
}  // namespace

ClientReports::ClientReports(Client& client)
    : league(client.g, competition, client.reportPanes, client.clock()),
      periods(client.g, competition, client.menus.frmMenu1, items, *this),
      menu(client.g, competition, *this),
      client_(client)
{
}

ClientReports::~ClientReports() = default;

void ClientReports::attachLobby(F9& lobby)
{
    lobby_ = &lobby;
    const SkinPictures& pictures = client_.frmMenuPictures();
    panesView_ = std::make_unique<ReportPanesView>(client_.reportPanes, client_.statistics.chart(), &lobby,
                                                   client_.g.window.DpiScale,
                                                   std::array<QPixmap, 2>{pictures.Slika(0), pictures.Slika(2)});
    // The panes view takes the geometry of chat pane 0, and the lobby then takes the links from
    // its info pane.
    panesView_->place(lobby.chatPane(0)->geometry());
    lobby.takeInfoPaneLinks(*panesView_->infoPane());
    menuView_ = std::make_unique<LeagueCupMenuView>(client_.menus.frmMenu1, items, menu, &lobby);
    render();
}

void ClientReports::scheduleRender()
{
    scheduled_ = true;
    client_.lobby().scheduleRender();
}

void ClientReports::renderScheduled()
{
    // The flag is cleared before rendering, so repeated calls produce at most one redraw per
    // schedule.
    if (std::exchange(scheduled_, false))
        render();
}

void ClientReports::render()
{
    // A direct render also cancels any pending scheduled one.
    scheduled_ = false;
    if (menuView_)
        menuView_->refresh();
    if (panesView_)
        panesView_->render();
}

void ClientReports::popupCompetitions(int xTwips, int yTwips)
{
    if (!lobby_ || !menuView_)
        return;
    // Nothing pops up before `attachLobby`. Twip positions are converted to pixels by `F9::px`,
    // then mapped to screen coordinates.
    menuView_->popup(lobby_->mapToGlobal(QPoint(F9::px(xTwips), F9::px(yTwips))));
}

LobbyChatPane* ClientReports::lobbyChatPane() { return this; }

void ClientReports::appendLobbyChatLine(const LobbyChatLine& line)
{
    // Only pane 2 is handled here. Lines for any other pane go to the lobby window, and are
    // dropped when there is none.
    if (line.pane != 2) {
        if (LobbyChatPane* lobby = client_.accountView.lobbyWindow())
            lobby->appendLobbyChatLine(line);
        return;
    }
    // The colour code and size the line was written with.
    int code = 3;
    // Looks for the code whose colour matches the line, and falls back to 3 when none does. For
    // example, a line in `LobbyChatColour(5)` gets code 5.
    for (int c : {2, 3, 0, 1, 5})
        if (LobbyChatColour(c) == line.rgb) {
            code = c;
            break;
        }
    const double scale = client_.g.window.DpiScale > 0 ? client_.g.window.DpiScale : 1.0;
    // Reverses the point-size scaling, treating a non-positive DPI scale as 1. Example: at scale
    // 1.25, point size 15.25 gives 15.25 / 1.525 = 10.
    const int size = int(std::lround(line.pointSize / (scale * 1.22)));
    client_.reportPanes.AddLobbyChatLine(line.text, code, line.italic, line.bold, size, 2);
}

bool ClientReports::TableShownOrMinimized() const { return client_.tableWindowInView(); }

void ClientReports::AddTableChatLine(const QString& text, bool bold)
{
    client_.tableEngine().view().AddTableChatLine(text, bold);
}

void ClientReports::AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane)
{
    client_.reportPanes.AddLobbyChatLine(text, colour, italic, bold, size, pane);
}

void ClientReports::ShowCompetitionsLabel(bool shown)
{
    ClientLobby& lobby = client_.lobby();
    auto& labels = client_.F9().Label5;
    labels[1].Visible = shown;
    // When the competitions label is shown, the judging label moves to its design place. When it
    // is hidden, the judging label takes the hidden label's left position.
    labels[2].Left = shown ? kJudgingLabelLeft : labels[1].Left;
    lobby.render();
}

void ClientReports::SaljiS(const QString& text) { client_.server.connection().SaljiS(text); }

void ClientReports::AskYesNo(const QString& question, const QString& caption)
{
    ClientLobby& lobby = client_.lobby();
    lobby.model().AskYesNo(question, caption);
    lobby.render();
}

// The request is stored on the client until the answer to the yes/no question comes.
void ClientReports::SetPendingConfirmRequest(const QString& request) { client_.PendingConfirmRequest() = request; }

// --- the report panes' port --------------------------------------------------------

void ClientReportPanes::AddChatPaneLine(const QString& text, int colour, bool italic, bool bold, int size, int pane)
{
    client_.lobbyChat.AddLobbyChatLine(text, colour, italic, bold, size, pane);
}

void ClientReportPanes::PanesChanged()
{
    if (ReportPanesView* view = client_.reports().panesView())
        view->render();
}

void ClientReportPanes::MessagesChangedPanes() { client_.reports().scheduleRender(); }

void ClientReportPanes::StillWriting() { client_.server.connection().AnswerKeepAlivesNow(); }

void ClientReportPanes::YearChosen(int, const QString& year) { client_.statistics.Combo1_Click(year); }

void ClientReportPanes::ChartChanged()
{
    if (ReportPanesView* view = client_.reports().panesView())
        view->render();
}

}  // namespace kv

namespace kv {

ClientReports& Client::reports()
{
    // Built on the first call; later calls return the same object.
    if (!reports_)
        reports_ = std::make_unique<ClientReports>(*this);
    return *reports_;
}

void ClientServerHandlers::HandleLeagueMessage(const QString& payload)
{
    const ReportPanes::Batch panes(client_.reportPanes);  // drawn once per message
    ClientReports& r = client_.reports();
    // After the league handles the message, the menus and panes are redrawn, and the batch's pane
    // drawing happens when `panes` goes out of scope.
    r.league.HandleLeagueMessage(payload);
    r.render();
}

void ClientClubView::UpdateLeagueCupMenus(const QString& text)
{
    ClientReports& r = client_.reports();
    // The periods are updated first, then the reports are redrawn at once rather than scheduled.
    r.periods.UpdateLeagueCupMenus(text);
    r.render();
}

}  // namespace kv
