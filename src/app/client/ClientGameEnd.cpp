// Where the client wires the end of a game and the leaving of the table to
// the lobby, the connection and the windows.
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

bool Client::TableModels::EndPort::TableWindowHidden() const { return !c.tableWindowInView(); }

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

}  // namespace kv
