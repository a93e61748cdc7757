// The client's wiring of the lobby's lists: the welcome's fillers, the
// snapshot, the score updates, the open tables, the games and their marks.
#include "app/client/Client.h"
#include "app/client/ClientClubView.h"
#include "table/TableStart.h"

namespace kv {

LobbyListUpdates& ClientClubView::lists()
{
    if (!lists_) {
        LobbyListUpdates::Hooks hooks;
        hooks.removeMember = [this](const QString& body) { club().HandlePlayerOffline(body); };
        hooks.leagueCupPeriods = [this] { return client_.tableStart().LeagueCupPeriods; };
        hooks.weeklyLeagueNumber = [this] { return client_.tableStart().WeeklyLeagueNumber; };
        lists_ = std::make_unique<LobbyListUpdates>(client_.g, client_.F9(), club().s, *this, std::move(hooks));
    }
    return *lists_;
}

// "AD" comes with its sub-kind character "D" in front.
void ClientClubView::AddLobbyGame(const QString& record) { lists().AddLobbyGame(record.mid(1)); }
void ClientClubView::MarkLobbyGame(const QString& gameNumber, bool closed) { lists().MarkLobbyGame(gameNumber, closed); }

void ClientServerHandlers::FillOnlinePlayersGrid(const QString& p) { client_.clubView.lists().FillOnlinePlayersGrid(p); }
void ClientServerHandlers::FillOpenTablesGrid(const QString& p) { client_.clubView.lists().FillOpenTablesGrid(p); }
void ClientServerHandlers::FillRunningGamesGrid(const QString& p) { client_.clubView.lists().FillRunningGamesGrid(p); }
void ClientServerHandlers::HandleLobbySnapshot(const QString& p) { client_.clubView.lists().HandleLobbySnapshot(p); }
void ClientServerHandlers::HandleTableScoreUpdate(const QString& p) { client_.clubView.lists().HandleTableScoreUpdate(p); }
void ClientServerHandlers::AddTableToGrid(const QString& p) { client_.clubView.lists().AddTableToGrid(p); }
void ClientServerHandlers::SetLobbyPlayerIcon(const QString& digit, const QString& name)
{
    client_.clubView.lists().SetLobbyPlayerIcon(digit, name);
}

}  // namespace kv
