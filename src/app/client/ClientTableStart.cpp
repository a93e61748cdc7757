// Where the client wires the table session's start, the spectators, the
// table options and the switch between table and lobby, and hands them the
// server's messages.
#include "app/client/Client.h"
#include "app/client/ClientLobby.h"
#include "app/client/TableModels.h"
#include "engine/TableEngine.h"
#include "table/SnapshotRestore.h"
#include "lobby/ui/F9.h"
#include "table/ui/Form1.h"

namespace kv {

TableStart& Client::tableStart() { return *tableModels().start; }
TableLobbySwitch& Client::lobbySwitch() { return *tableModels().lobbySwitch; }

void Client::wireTableStart(TableModels& m)
{
    m.start = std::make_unique<TableStart>(g, *m.engine, *m.session, *settings_, m.sink, *random_);
    m.tablePort = std::make_unique<WidgetWindowPort>([this] { return tableWindow_.data(); }, g.window.DpiScale);
    m.lobbyPort = std::make_unique<F9LobbyPort>([this] { return lobby().window(); }, g.window.DpiScale);
    m.form3 = std::make_unique<ServerMessagesWindowPort>(g.window.DpiScale);
    m.form3Port = std::make_unique<ServerMessagesAdapter>(*m.form3);
    m.lobbySwitch = std::make_unique<TableLobbySwitch>(g, *m.engine, *m.start, *settings_, m.sink, *m.tablePort,
                                                       *m.lobbyPort, *m.form3Port);

    TableLobbySwitch& sw = *m.lobbySwitch;
    sw.hooks.ChatInputEnabled = [&m] { return m.engine->Text1.Enabled; };
    sw.hooks.FocusChatInput = [&m] { m.engine->view().FocusChatInput(); };

    TableStartHooks& h = m.start->hooks;
    h.PrepareTableView = [this, &sw] {
        tableWindow();
        sw.PrepareTableView();
    };
    h.DockLobbyPanel = [&sw] { sw.DockLobbyPanel(); };
    h.TableWindowVisible = [this] { return tableWindow_ && tableWindow_->isVisible(); };
    h.RestoreTableSnapshot = [&m] { RestoreTableSnapshot(*m.engine); };
    h.RestartLobbySessionTimer = [this] {
        // The lobby's session timer starts its count afresh.
        F9().Timer1Enabled = true;
        if (kv::F9* lobbyWindow = lobby().existingWindow())
            lobbyWindow->timer1()->start();
    };
    h.LobbyShownNormal = [&m] { return m.lobbyPort->isVisible() && !m.lobbyPort->isMinimized(); };
    h.ShowLobbyBesideTable = [&sw] { sw.ShowLobbyBesideTable(); };
    h.HideLobby = [&m] { m.lobbyPort->hide(); };
    h.ServerMessagesShown = [&m] { return m.form3->isLoaded() && m.form3->isVisible(); };
    h.ShowServerMessages = [&sw] { sw.ShowServerMessagesAboveTable(); };
    h.CloseServerMessages = [&sw] { sw.CloseServerMessages(); };
    h.HideServerMessages = [&m] { m.form3->hide(); };
    h.FokusTekstC = [&sw] { sw.FokusTekstC(); };
    h.ResetDisconnectSeq = [&m] {
        if (m.events)
            m.events->DisconnectSeq = 0;
    };
}

}  // namespace kv

// ---------------------------------------------------------------------------
// The server's messages of the table session's start.

namespace kv {

void ClientServerHandlers::BeginGameStart() { client_.tableStart().BeginGameStart(); }

void ClientServerHandlers::HandleGameStart(const QString& payload)
{
    client_.tableStart().HandleGameStart(payload);
    client_.renderTableWindow();
}

void ClientServerHandlers::HandleTableReady(const QString&)
{
    client_.tableStart().HandleTableReady();
    client_.renderTableWindow();
}

void ClientServerHandlers::HandleSpectatorWait(const QString& payload)
{
    client_.tableStart().HandleSpectatorWait(payload);
    client_.renderTableWindow();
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
    TableEngine& t = client_.tableEngine();
    t.SnapshotText = payload;
    RestoreTableSnapshot(t);
    t.SnapshotText.clear();
    for (int i = 1; i <= 3; ++i)
        t.Igrac1[i].Visible = true;
    client_.server.connection().SaljiS(QStringLiteral("E") + client_.g.lobby.SpectatorViewSeat);
    client_.renderTableWindow();
}

// The way back to the lobby.
void ClientServerHandlers::Form1uF9()
{
    client_.tableEngine();
    client_.lobbySwitch().Form1uF9();
    client_.renderTableWindow();
}

void ClientServerHandlers::Form1uF9Igrac()
{
    client_.lobbySwitch().Form1uF9Igrac();
    client_.renderTableWindow();
}

void ClientServerHandlers::Form1uF9Kibic()
{
    client_.lobbySwitch().Form1uF9Kibic();
    client_.renderTableWindow();
}

}  // namespace kv
