// The client's share of the table session's events: the server messages go
// to the table's TableEvents, and its hooks reach the lobby and the windows.
#include "app/client/Client.h"
#include "app/client/ClientServerHandlers.h"
#include "app/client/TableLobbySwitch.h"
#include "app/client/TableModels.h"
#include "lobby/ClubDispatch.h"
#include "table/GameRecord.h"
#include "table/TableEvents.h"

#include <QWidget>

namespace kv {

void Client::WireTableEvents(TableEvents& events)
{
    TableEventHooks& h = events.hooks;
    h.Form1uF9Igrac = [this] { serverHandlers.Form1uF9Igrac(); };
    h.ObrisiGrid2 = [this](const QString& game) { serverHandlers.ObrisiGrid2(game); };
    h.SaveP1 = [this](int mode) { tableEngine().SaveP1(mode); };
    h.PrepareTableView = [this] {
        tableWindow();
        lobbySwitch().PrepareTableView();
    };
    h.TableWindowMinimized = [this] { return tableWindow_ && tableWindow_->isMinimized(); };
    h.AddLobbyChatLine = [this](const QString& text, int colour, bool italic, bool bold, int size, int pane) {
        lobbyChat.AddLobbyChatLine(text, colour, italic, bold, size, pane);
    };
    // The next-game status the lobby's menus and the SP/ command ask about,
    // and the second chat target, are the lobby's own.
    ClubState& club = clubView.club().s;
    events.NextGameStatusName = &club.NextGameStatusName;
    events.NextGameStatusKind = &club.NextGameStatusKind;
    events.ChatTarget2 = &club.ChatTarget2;
}

void ClientServerHandlers::HandleGameFinished(const QString& payload)
{
    client_.tableEvents().HandleGameFinished(payload);
    client_.renderTableWindow();
}

void ClientServerHandlers::HandleGameInterrupted(const QString& payload)
{
    client_.tableEvents().HandleGameInterrupted(payload);
    client_.renderTableWindow();
}

void ClientServerHandlers::HandleConnectionInterruption(const QString& payload)
{
    client_.tableEvents().HandleConnectionInterruption(payload);
    client_.renderTableWindow();
}

void ClientServerHandlers::HandlePlayerDisconnectedAtTable(const QString& payload)
{
    client_.tableEvents().HandlePlayerDisconnectedAtTable(payload);
    client_.renderTableWindow();
}

void ClientServerHandlers::HandleGameReturnNotice(const QString& payload)
{
    client_.tableEvents().HandleGameReturnNotice(payload);
    client_.renderTableWindow();
}

void ClientServerHandlers::HandleSpectatedGameInterrupted(const QString&)
{
    client_.tableEvents().HandleSpectatedGameInterrupted();
    client_.renderTableWindow();
}

void ClientServerHandlers::ShowNextGameStatus(const QString& payload)
{
    client_.tableEvents().ShowNextGameStatus(payload);
}

void ClientServerHandlers::SaveP1(int mode) { client_.tableEngine().SaveP1(mode); }

}  // namespace kv
