// Where the client wires the end of a game and the leaving of the table to
// the lobby, the connection and the windows, and the table window's chrome.
#include "app/client/Client.h"
#include "app/client/ClientServerHandlers.h"
#include "app/client/TableModels.h"
#include "lobby/LobbyModel.h"
#include "lobby/ui/F9.h"
#include "platform/TrayIcon.h"
#include "table/TableStart.h"
#include "table/ui/Form1.h"
#include "records/ReplayModel.h"
#include "records/ReviewModel.h"
#include "table/GameEnd.h"
#include "table/TableEvents.h"

#include <QWidget>

namespace kv {

GameEnd& Client::gameEnd() { return *tableModels().gameEnd; }

void Client::wireGameEnd(TableModels& m)
{
    m.gameEnd = std::make_unique<GameEnd>(g, *m.engine, m.endPort);
}

bool Client::TableModels::EndPort::TableWindowHidden() const
{
    return !c.tableWindow_ || (c.tableWindow_->isHidden() && !c.tableWindow_->isMinimized());
}

void Client::TableModels::EndPort::StartServerConnection() { c.StartServerConnection(); }

void Client::TableModels::EndPort::EmptyLobbyGrids()
{
    c.F9().Grid1.SetRows(0);
    c.F9().Grid2.SetRows(0);
}

void Client::TableModels::EndPort::SaveAndQuit() { c.SaveAndQuit(); }
bool Client::TableModels::EndPort::JudgingPanelVisible() const { return m.judge->Visible; }
void Client::TableModels::EndPort::AppendTableLogLine(const QString& line) { m.events->AppendTableLogLine(line); }

void Client::TableModels::EndPort::CloseReview()
{
    m.review->cmdIzlazPregled_Click();
    c.renderTableWindow();
}

void Client::TableModels::EndPort::OdvojPoruke() { m.start->OdvojPoruke(); }

void Client::TableModels::EndPort::mnPrethodneRuke_Click()
{
    if (m.engine->frmMenu.mnPrethodneRuke.Enabled)
        m.replay->mnPrethodneRuke_Click();
}

void ClientServerHandlers::Meni3_Click()
{
    // From the login dialog and the password prompt (not seated) the end
    // command ends the program; at a table it is the table's.
    const SessionGlobals& s = client_.g.session;
    if (!s.IsSpectating && (!s.IsConnected || !s.IsAtTable))
        client_.SaveAndQuit();
    else
        client_.gameEnd().Meni3_Click();
    client_.renderTableWindow();
}

// ---------------------------------------------------------------------------
// The table window's chrome: minimising with the lobby, the companion
// windows after a drag, the menu-bar menus and the notification-area icon.

void Client::wireTableChrome(Form1& w)
{
    TableModels& m = tableModels();
    w.gameEnd = m.gameEnd.get();
    w.onMinimiseLobby = [this] {
        QWidget* lobby = accountView.existingLobbyWindow();
        if (lobby && lobby->isVisible())
            lobby->showMinimized();
    };
    w.onDragged = [&m, this] {
        const double dpi = g.window.DpiScale;
        const int left = m.tablePort->left();
        const int top = m.tablePort->top();
        if (m.form3->isLoaded() && m.form3->isVisible())
            m.lobbySwitch->PlaceServerMessages();
        if (m.lobbyPort->isVisible() && m.lobbyPort->isNormal())
            m.lobbyPort->move(left + int(TableLobbySwitch::kPanelOffset * dpi), top);
    };
    w.trayAvailable = [this] { return tray_ && tray_->available(); };
}

}  // namespace kv
