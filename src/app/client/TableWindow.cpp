// Where the client makes its game table window and the table's models.
#include "app/client/Client.h"
#include "app/client/ClientAccountView.h"
#include "app/client/WindowPorts.h"
#include "app/client/ClientLobby.h"
#include "app/client/TableModels.h"
#include "records/ui/RecordsWindowParts.h"
#include "session/ProtocolSettings.h"
#include "session/Settings.h"
#include "session/ui/Form2.h"
#include "table/TableSession.h"
#include "table/ui/Form1.h"

#include <QCoreApplication>
#include <QWidget>

namespace kv {

Client::TableModels& Client::tableModels()
{
    if (!tableModels_) {
        tableModels_ = std::make_unique<TableModels>();
        TableModels& m = *tableModels_;
        m.engine = std::make_unique<ClientTableEngine>(g, m.sink, m.view, *clock_, *random_, &menus.frmMenu);
        m.engine->toLobby = [this] { serverHandlers.Form1uF9Igrac(); };
        m.session = std::make_unique<TableSession>(g, *m.engine, *settings_, programFolder_);
        m.engine->recordOptions.sumAddend = RecordSumAddend(*settings_);
        m.events = std::make_unique<TableEvents>(*m.engine);
        m.events->recordOptions = m.engine->recordOptions;
        WireTableEvents(*m.events);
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
        m.replay = std::make_unique<ReplayModel>(g, *m.engine);
        m.review = std::make_unique<ReviewModel>(g, *m.engine, *m.session, *m.replay);
        ReplayModel* replay = m.replay.get();
        m.engine->HandRecordWriter = [replay](bool rewrite) { replay->SaveHandRecord(rewrite); };
        ReviewHooks& r = m.review->hooks;
        r.HideStartWindow = [this] {
            if (startWindow_)
                startWindow_->hide();
        };
        r.PrepareTableView = [this] { showTableWindow(); };
        r.ReturnToLobby = [this] {
            if (tableWindow_)
                tableWindow_->hide();
            lobby().show();
        };
        r.RemoveTrayIcon = [this] {
            if (RemoveTrayIcon)
                RemoveTrayIcon();
        };
        r.StopLobbyTimer = [this] {
            F9().Timer1Enabled = false;
            lobby().render();
        };
        r.EndProgram = [this] {
            QCoreApplication::processEvents();
            endProgram();
        };
        wireTableStart(m);
        wireJudging(m);
        wireGameEnd(m);
        wireTableMenus(m);
    }
    return *tableModels_;
}

TableEngine& Client::tableEngine() { return *tableModels().engine; }
TableEvents& Client::tableEvents() { return *tableModels().events; }

void Client::PregledPartijaIzIgre()
{
    tableModels().review->PregledPartijaIzIgre();
    tableWindow();
    renderTableWindow();
}
TableSession& Client::tableSession() { return *tableModels().session; }

void Client::renderTableWindow()
{
    if (auto* w = qobject_cast<Form1*>(tableWindow_.data()))
        w->render();
}

QWidget* Client::createTableWindow()
{
    TableModels& m = tableModels();
    m.windowEvents = std::make_unique<TableWindowEvents>(*this);
    auto* w = new Form1(g, TableWindowModels{*m.engine, *m.session, *m.start, *m.events, *m.gameEnd},
                        *m.windowEvents, programFolder_);
    m.engine->setView(*w);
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
    // The window is known before its start-up connects: the password prompt
    // and the login dialog disable it.
    RecordsWindowParts* records = AttachRecordsWindowParts(*w, g, *m.engine, *m.session, *m.replay, *m.review, programFolder_);
    records->onComplaintKey = [this] { openComplaintDialog(); };
    attachJudgingWindows(*w);
    tableWindow_ = w;
    if (w->load() == int(TableSession::LoadResult::Review)) {
        m.review->OpenFromStartWindow();
        w->render();
    }
    return w;
}

}  // namespace kv
