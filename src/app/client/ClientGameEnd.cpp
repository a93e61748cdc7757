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
    m.gameEnd = std::make_unique<GameEnd>(g, *m.engine);
    m.engine->gameEnd = m.gameEnd.get();
    m.engine->answerProposal = [this](bool accept) { clubView.club().OdgNaPredlog(accept); };
    GameEndHooks& h = m.gameEnd->hooks;
    h.Form1uF9Igrac = [this] { serverHandlers.Form1uF9Igrac(); };
    h.TableWindowHidden = [this] {
        return !tableWindow_ || (tableWindow_->isHidden() && !tableWindow_->isMinimized());
    };
    h.StartServerConnection = [this] {
        if (StartServerConnection)
            StartServerConnection();
    };
    h.EmptyLobbyGrids = [this] {
        F9().Grid1.SetRows(0);
        F9().Grid2.SetRows(0);
    };
    h.SaveAndQuit = [this] { SaveAndQuit(); };
    h.AppendTableLogLine = [&m](const QString& line) { m.events->AppendTableLogLine(line); };
    h.CloseReview = [this, &m] {
        m.review->cmdIzlazPregled_Click();
        renderTableWindow();
    };
    h.OdvojPoruke = [&m] { m.start->OdvojPoruke(); };
    h.mnPrethodneRuke_Click = [&m] {
        if (m.engine->frmMenu.mnPrethodneRuke.Enabled)
            m.replay->mnPrethodneRuke_Click();
    };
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
