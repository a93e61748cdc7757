// The client's wiring of the lobby's lists: the welcome's fillers, the
// snapshot, the score updates, the open tables, the games and their marks.
#include "app/client/Client.h"
#include "app/client/ClientClubView.h"
#include "app/client/ClientLobby.h"
#include "app/client/ClientReports.h"
#include "lobby/ui/F9.h"
#include "engine/TableEngine.h"
#include "lobby/LobbyWindowModel.h"
#include "table/TableStart.h"

namespace kv {

LobbyListUpdates& ClientClubView::lists()
{
    if (!lists_) {
        LobbyListUpdates::Hooks hooks;
        hooks.removeMember = [this](const QString& body) { club().HandlePlayerOffline(body); };
        hooks.leagueCupPeriods = [this] { return client_.reports().competition.LeagueCupPeriods; };
        hooks.weeklyLeagueNumber = [this] { return client_.reports().competition.WeeklyLeagueNumber; };
        lists_ = std::make_unique<LobbyListUpdates>(client_.g, client_.F9(), club().s, *this, std::move(hooks));
    }
    return *lists_;
}

LobbyGridClicks& ClientClubView::clicks()
{
    if (!clicks_) {
        LobbyGridClicks::Hooks hooks;
        hooks.fireworksRunning = [this] {
            return client_.lobby().existingWindow() && client_.lobby().model().fireworks.Timer2Enabled();
        };
        hooks.tableChatInputEnabled = [this] { return client_.tableEngine().Text1.Enabled; };
        hooks.startTableChatLine = [this](const QString& text) {
            client_.tableEngine().Text1.Text = text;
            FokusTekstC();
            client_.renderTableWindow();
        };
        hooks.focusLobbyChatInput = [this] {
            if (client_.lobby().existingWindow())
                client_.lobby().window()->FocusChatInput();
        };
        hooks.closeInfoPanel = [this] { client_.lobby().CloseInfoPanel(); };
        clicks_ = std::make_unique<LobbyGridClicks>(client_.g, client_.F9(), club().s, client_.menus.frmMenu, *this,
                                                    [this]() -> TableEngine& { return client_.tableEngine(); },
                                                    std::move(hooks));
    }
    return *clicks_;
}

LobbyProposals& ClientClubView::proposals()
{
    if (!proposals_)
        proposals_ = std::make_unique<LobbyProposals>(client_.g, client_.F9(), club().s, client_.menus.frmMenu, *this,
                                                      [this]() -> TableEngine& { return client_.tableEngine(); });
    return *proposals_;
}

// "AD" comes with its sub-kind character "D" in front.
void ClientClubView::AddLobbyGame(const QString& record) { lists().AddLobbyGame(record.mid(1)); }
void ClientClubView::MarkLobbyGame(const QString& gameNumber, bool closed) { lists().MarkLobbyGame(gameNumber, closed); }

void ClientServerHandlers::FillOnlinePlayersGrid(const QString& p)
{
    client_.clubView.lists().FillOnlinePlayersGrid(p);
    client_.lobby().render();
}
void ClientServerHandlers::FillOpenTablesGrid(const QString& p)
{
    client_.clubView.lists().FillOpenTablesGrid(p);
    client_.lobby().render();
}
void ClientServerHandlers::FillRunningGamesGrid(const QString& p)
{
    client_.clubView.lists().FillRunningGamesGrid(p);
    client_.lobby().render();
}
void ClientServerHandlers::HandleLobbySnapshot(const QString& p)
{
    client_.clubView.lists().HandleLobbySnapshot(p);
    client_.lobby().render();
}
void ClientServerHandlers::HandleTableScoreUpdate(const QString& p)
{
    client_.clubView.lists().HandleTableScoreUpdate(p);
    client_.lobby().render();
}
void ClientServerHandlers::AddTableToGrid(const QString& p)
{
    client_.clubView.lists().AddTableToGrid(p);
    client_.lobby().render();
}
void ClientServerHandlers::SetLobbyPlayerIcon(const QString& digit, const QString& name)
{
    client_.clubView.lists().SetLobbyPlayerIcon(digit, name);
    client_.lobby().render();
}

}  // namespace kv
