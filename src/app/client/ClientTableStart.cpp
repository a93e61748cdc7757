// Where the client wires the table session's start, the spectators, the
// table options and the switch between table and lobby, and hands them the
// server's messages.
#include "app/client/Client.h"
#include "app/client/ClientLobby.h"
#include "app/client/ClientReports.h"
#include "app/client/TableModels.h"
#include "engine/TableEngine.h"
#include "lobby/ui/F9.h"
#include "table/ui/Form1.h"

namespace kv {

TableStart& Client::tableStart() { return *tableModels().start; }
TableLobbySwitch& Client::lobbySwitch() { return *tableModels().lobbySwitch; }

void Client::wireTableStart(TableModels& m)
{
    m.start = std::make_unique<TableStart>(g, *m.engine, *m.session, settings_, m.sink, *random_, m.startPort);
    m.tablePort = std::make_unique<TableWidgetPort>(tableWindow_, g.window.DpiScale, g.window.TableInTray,
                                                    *windowManager_, *keyboard_);
    m.lobbyPort = std::make_unique<F9LobbyPort>(lobby(), g.window.DpiScale, g.window.LobbyInTray, *windowManager_,
                                                *keyboard_);
    m.form3 =
        std::make_unique<ServerMessagesWindowPort>(g.window.DpiScale, m.chatFocusPort, *windowManager_, *keyboard_);
    m.form3Port = std::make_unique<ServerMessagesAdapter>(*m.form3);
    m.lobbySwitch = std::make_unique<TableLobbySwitch>(g, *m.engine, *m.start, settings_, m.sink, *m.tablePort,
                                                       *m.lobbyPort, *m.form3Port, m.switchPort);
}

// ---------------------------------------------------------------------------
// What the session's start and the table options ask of the client.

void Client::TableModels::StartPort::PrepareTableView()
{
    c.tableWindow();
    m.lobbySwitch->PrepareTableView();
}

void Client::TableModels::StartPort::DockLobbyPanel() { m.lobbySwitch->DockLobbyPanel(); }
bool Client::TableModels::StartPort::TableWindowVisible() const { return c.tableWindow_ && c.tableWindow_->isVisible(); }

void Client::TableModels::StartPort::RestartLobbySessionTimer()
{
    // The lobby's session timer starts its count afresh.
    c.F9().Timer1Enabled = true;
    if (kv::F9* lobbyWindow = c.lobby().existingWindow())
        lobbyWindow->timer1()->start();
}

bool Client::TableModels::StartPort::LobbyShownNormal() const
{
    return m.lobbyPort->isVisible() && !m.lobbyPort->isMinimized();
}

void Client::TableModels::StartPort::ShowLobbyBesideTable() { m.lobbySwitch->ShowLobbyBesideTable(); }
void Client::TableModels::StartPort::HideLobby() { m.lobbyPort->hide(); }
bool Client::TableModels::StartPort::ServerMessagesShown() const { return m.form3->isLoaded() && m.form3->isVisible(); }
void Client::TableModels::StartPort::ShowServerMessages() { m.lobbySwitch->ShowServerMessagesAboveTable(); }
void Client::TableModels::StartPort::CloseServerMessages() { m.lobbySwitch->CloseServerMessages(); }
void Client::TableModels::StartPort::HideServerMessages() { m.form3->hide(); }
void Client::TableModels::StartPort::FokusTekstC() { m.lobbySwitch->FokusTekstC(); }
void Client::TableModels::StartPort::ResetDisconnectSeq() { m.events->DisconnectSeq = 0; }
QString Client::TableModels::StartPort::LeagueCupPeriods() const { return c.reports().competition.LeagueCupPeriods; }
QString Client::TableModels::StartPort::WeeklyLeagueNumber() const { return c.reports().competition.WeeklyLeagueNumber; }

// ---------------------------------------------------------------------------
// What the switch between table and lobby asks of the client.

// The switch's own returns clear the game number or keep the spectator's
// flag before the common return, so it never has a table of its own to remove.
void Client::TableModels::SwitchPort::ObrisiGrid2(const QString&) {}

void Client::TableModels::SwitchPort::ClosePhotoWindows() { m.photos->closeAll(); }

void Client::TableModels::SwitchPort::PhotoWindowsFollowTable(bool tableAway) { m.photos->setTableAway(tableAway); }

bool Client::TableModels::SwitchPort::TableAtFirstPlace() const
{
    const auto* w = qobject_cast<const Form1*>(c.tableWindow_.data());
    return w && w->standsAtFirstPlace();
}

bool Client::TableModels::SwitchPort::TakesKeyboard() const { return c.keyboard().takesKeyboard(); }

void Client::TableModels::SwitchPort::GameRecordsLeft() { m.replay->GameLeft(); }

}  // namespace kv

// ---------------------------------------------------------------------------
// The server's messages of the table session's start.

namespace kv {

void ClientServerHandlers::BeginGameStart() { client_.tableStart().BeginGameStart(); }

// The game's start shows the table, and may bring it forward for the
// member's turn in a game resumed: as one step of the KeyboardRule.
void ClientServerHandlers::HandleGameStart(const QString& payload)
{
    const KeyboardRule::Step step(client_.keyboard());
    client_.tableStart().HandleGameStart(payload);
    client_.renderTableWindow();
}

void ClientServerHandlers::HandleTableReady(const QString&)
{
    client_.tableStart().HandleTableReady();
    client_.renderTableWindow();
}

// The spectator's table shows, and its panel beside it: one step. The table
// he asked to watch is the window he goes on in: it is the active one, not
// the panel shown after it, where the step takes the keyboard.
void ClientServerHandlers::HandleSpectatorWait(const QString& payload)
{
    const KeyboardRule::Step step(client_.keyboard());
    const bool watching = client_.tableStart().HandleSpectatorWait(payload);
    client_.renderTableWindow();
    if (QWidget* table = client_.existingTableWindow(); watching && table)
        client_.keyboard().activate(*table);
}

void ClientServerHandlers::HandleSpectatorJoined(const QString& payload, bool quiet)
{
    client_.tableStart().HandleSpectatorJoined(payload, quiet);
    client_.renderTableWindow();
}

void ClientServerHandlers::HandleSpectatorLeft(const QString& payload, bool quiet)
{
    client_.tableStart().HandleSpectatorLeft(payload, quiet);
    client_.renderTableWindow();
}

void ClientServerHandlers::HandleImportantTableLine(const QString& payload)
{
    client_.tableStart().HandleImportantTableLine(payload);
    client_.renderTableWindow();
}

void ClientServerHandlers::HandleTableSnapshot(const QString& payload)
{
    if (!client_.g.session.IsSpectating)
        return;
    client_.tableStart().HandleTableSnapshot(payload);
    client_.renderTableWindow();
}

// The way back to the lobby, for every caller: a server's message, a timer
// or the member's click. It shows the table a moment, which may make it the
// program's active window, and then the lobby: whether they take the
// keyboard is asked once, before.
void ClientServerHandlers::Form1uF9()
{
    client_.tableEngine();
    const KeyboardRule::Step step(client_.keyboard());
    client_.lobbySwitch().Form1uF9();
    client_.renderTableWindow();
}

void ClientServerHandlers::Form1uF9Igrac()
{
    const KeyboardRule::Step step(client_.keyboard());
    client_.lobbySwitch().Form1uF9Igrac();
    client_.renderTableWindow();
}

void ClientServerHandlers::Form1uF9Kibic()
{
    const KeyboardRule::Step step(client_.keyboard());
    client_.lobbySwitch().Form1uF9Kibic();
    client_.renderTableWindow();
}

}  // namespace kv
