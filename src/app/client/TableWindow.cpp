// Where the client makes its game table window and the table's models.
#include "app/client/Client.h"
#include "app/client/TableModels.h"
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
    }
    return *tableModels_;
}

TableEngine& Client::tableEngine() { return *tableModels().engine; }
TableSession& Client::tableSession() { return *tableModels().session; }

QWidget* Client::createTableWindow()
{
    TableModels& m = tableModels();
    auto* w = new Form1(g, *m.engine, *m.session, programFolder_);
    m.engine->setView(*w);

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
    // Before a connection the table's end command saves and ends the program.
    h.Meni3_Click = [this] { SaveAndQuit(); };
    h.StartServerConnection = [this] {
        if (StartServerConnection)
            StartServerConnection();
    };
    w->onKraj = [this] { SaveAndQuit(); };
    w->load();
    return w;
}

}  // namespace kv
