// Where the client makes its game table window and the table's models.
#include "app/client/Client.h"
#include "app/client/TableModels.h"
#include "session/Settings.h"
#include "session/ui/Form2.h"
#include "table/TableSession.h"
#include "table/ui/Form1.h"

#include <QWidget>

namespace kv {

Client::TableModels& Client::tableModels()
{
    if (!tableModels_) {
        tableModels_ = std::make_unique<TableModels>();
        TableModels& m = *tableModels_;
        m.engine = std::make_unique<TableEngine>(g, m.sink, m.view, *clock_, *random_);
        m.session = std::make_unique<TableSession>(g, *m.engine, *settings_, programFolder_);
        m.session->menuHolder = &frmMenu;
        // The table talks to the server through the one connection, and the
        // talon flip's hold flag is the flag the connection's framer reads.
        m.sink.target = &server.connection();
        server.connection().setHoldIncomingFlag(&m.engine->HoldIncoming);
        m.engine->WebSiteAddress = WebSiteAddress(*settings_);
        TableSession* session = m.session.get();
        m.engine->relayHooks.SetScoreHeading = [session](int seat, const QString& name) {
            if (seat >= 1 && seat <= 3)
                session->Igrac2[seat].Caption = name;
        };
    }
    return *tableModels_;
}

TableEngine& Client::tableEngine() { return *tableModels().engine; }
TableSession& Client::tableSession() { return *tableModels().session; }

void Client::renderTableWindow()
{
    if (auto* w = qobject_cast<Form1*>(tableWindow_.data()))
        w->render();
}

QWidget* Client::createTableWindow()
{
    TableModels& m = tableModels();
    auto* w = new Form1(g, *m.engine, *m.session, programFolder_);
    m.engine->setView(*w);
    w->openUrl = [this](const QString& address) { openUrl(address); };
    m.engine->relayHooks.PlaceTableWindow = [w](int left, int top) { w->move(left / 15, top / 15); };

    TableSessionHooks& h = m.session->hooks;
    h.UnloadStartWindow = [this] {
        if (startWindow_) {
            startWindow_->hide();
            startWindow_->deleteLater();
        }
    };
    h.HideStartWindow = [this] {
        if (startWindow_)
            startWindow_->hide();
    };
    h.SavedGameNames = [this] {
        return startWindow_ ? startWindow_->model().File1 : TableSession::savedGamesInFolder(g.window.DataFolder);
    };
    // The table's end command: leaving, or the orderly exit when not seated.
    h.Meni3_Click = [this] { serverHandlers.Meni3_Click(); };
    h.StartServerConnection = [this] {
        if (StartServerConnection)
            StartServerConnection();
    };
    w->onKraj = [this] { SaveAndQuit(); };
    // The window is known before its start-up connects: the password prompt
    // and the login dialog disable it.
    tableWindow_ = w;
    w->load();
    return w;
}

}  // namespace kv
