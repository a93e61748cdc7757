// The client's share of the table session's events: the server messages go
// to the table's TableEvents, and its port reaches the lobby and the windows.
#include "app/client/Client.h"
#include "app/client/ClientLobby.h"
#include "app/client/ClientReports.h"
#include "app/client/ClientServerHandlers.h"
#include "app/client/TableLobbySwitch.h"
#include "app/client/TableModels.h"
#include "lobby/ClubDispatch.h"
#include "lobby/LobbyModel.h"
#include "table/GameRecord.h"
#include "table/TableEvents.h"

#include <QWidget>

namespace kv {

// ---------------------------------------------------------------------------
// What the table's events ask of the client.

void Client::TableModels::EventsPort::ObrisiGrid2(const QString& gameNumber) { c.serverHandlers.ObrisiGrid2(gameNumber); }

// The table window is fetched only for the call's effect, its return discarded, and before the
// switch prepares the table view.
void Client::TableModels::EventsPort::PrepareTableView()
{
    c.tableWindow();
    m.lobbySwitch->PrepareTableView();
}

// Docking is the switch's own work; this port adds nothing to it.
void Client::TableModels::EventsPort::DockLobbyPanel() { m.lobbySwitch->DockLobbyPanel(); }

bool Client::TableModels::EventsPort::TableWindowMinimized() const
{
    return c.tableWindowMinimised();
}

// Whether the lobby is minimised is asked of the club view, not of the lobby model.
bool Client::TableModels::EventsPort::LobbyMinimized() const { return c.clubView.LobbyMinimized(); }

void Client::TableModels::EventsPort::ShowTrayBalloon(const QString& text) { c.trayIcon().ShowTrayBalloon(text); }

// The heading, the name and the name's visibility are set together, and the lobby renders once,
// after all three.
void Client::TableModels::EventsPort::SetLobbyAwaitedPlayer(const QString& heading, const QString& name, bool visible)
{
    LobbyModel& lobby = c.F9();
    lobby.Igrac23.Caption = heading;
    lobby.ImeIgraca.Caption = name;
    lobby.ImeIgraca.Visible = visible;
    c.lobby().render();
}

// Reads back the name that SetLobbyAwaitedPlayer set, even while that name is hidden.
QString Client::TableModels::EventsPort::LobbyAwaitedPlayer() const { return c.F9().ImeIgraca.Caption; }

void Client::TableModels::EventsPort::SetLobbyChatTargetLabel(const QString& caption)
{
    c.F9().Label4.Caption = caption;
    c.lobby().render();
}

// Only the menu model's flags change; unlike the lobby setters above, no render follows.
void Client::TableModels::EventsPort::DisableLobbyProposalItems()
{
    FrmMenuModel& menu = c.menus.frmMenu;
    menu.PromIgraca.Enabled = false;
    menu.MPredPart.Enabled = false;
    menu.MPredPartKredit.Enabled = false;
}

void Client::TableModels::EventsPort::AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold,
                                                      int size, int pane)
{
    c.lobbyChat.AddLobbyChatLine(text, colour, italic, bold, size, pane);
}

// The next-game status the lobby's menus and the SP/ command ask about, and
// the second chat target, are the lobby's own.
QString& Client::TableModels::EventsPort::NextGameStatusName() { return c.clubView.club().s.NextGameStatusName; }
// References are returned, so the caller writes straight into the club's state.
QString& Client::TableModels::EventsPort::NextGameStatusKind() { return c.clubView.club().s.NextGameStatusKind; }
QString Client::TableModels::EventsPort::ChatTarget2() const { return c.clubView.club().s.ChatTarget2; }

// The league and cup values come from the reports' competition globals, the same ones the start
// port reads.
QString Client::TableModels::EventsPort::LeagueCupPeriods() const { return c.reports().competition.LeagueCupPeriods; }
QString Client::TableModels::EventsPort::WeeklyLeagueNumber() const
{
    return c.reports().competition.WeeklyLeagueNumber;
}

// Each table-event handler passes the payload to the table events and then renders the table
// window, so the window shows what the event changed.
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

// The payload is ignored: the table events' handler takes no data from this message.
void ClientServerHandlers::HandleSpectatedGameInterrupted(const QString&)
{
    client_.tableEvents().HandleSpectatedGameInterrupted();
    client_.renderTableWindow();
}

// Unlike its neighbours, this handler does not render the table window after the event.
void ClientServerHandlers::ShowNextGameStatus(const QString& payload)
{
    client_.tableEvents().ShowNextGameStatus(payload);
}

// SaveP1 is virtual on the engine, so which game record is written depends on the engine's class.
void ClientServerHandlers::SaveP1(int mode) { client_.tableEngine().SaveP1(mode); }

}  // namespace kv
