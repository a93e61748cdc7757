// Where the client makes its game table window and the table's models.
#include "app/client/Client.h"
#include "app/client/ClientAccountView.h"
#include "app/client/WindowPorts.h"
#include "app/client/ClientLobby.h"
#include "app/client/ClientTrayWatch.h"
#include "app/client/TableModels.h"
#include "lobby/LobbyModel.h"
#include "platform/TrayIcon.h"
#include "records/ui/RecordsWindowParts.h"
#include "session/ProtocolSettings.h"
#include "session/Settings.h"
#include "session/ui/Form2.h"
#include "table/TableSession.h"
#include "table/ui/Form1.h"
#include "shell/ui/WindowPlacement.h"

#include <QTimer>
#include <QCoreApplication>
#include <QWidget>

namespace kv {

Client::TableModels& Client::tableModels()
{
    if (!tableModels_) {
        tableModels_ = std::make_unique<TableModels>(*this);
        TableModels& m = *tableModels_;
        m.engine = std::make_unique<TableEngine>(g, m.sink, m.view, m.enginePort, *clock_, *random_, &menus.frmMenu);
        m.session = std::make_unique<TableSession>(g, *m.engine, settings_, programFolder_, m.sessionPort);
        m.recordOptions.sumAddend = RecordSumAddend(settings_);
        m.events = std::make_unique<TableEvents>(*m.engine, m.eventsPort);
        // The table talks to the server through the one connection, and the
        // talon flip's hold flag is the flag the connection's framer reads.
        m.sink.target = &server.connection();
        server.connection().setHoldIncomingFlag(&m.engine->HoldIncoming);
        m.engine->WebSiteAddress = WebSiteAddress(settings_);
        m.replay = std::make_unique<ReplayModel>(g, *m.engine);
        wireTableStart(m);
        wireRecords(m);
        wireGameEnd(m);
        wireTableMenus(m);
    }
    return *tableModels_;
}

TableEngine& Client::tableEngine() { return *tableModels().engine; }
TableEvents& Client::tableEvents() { return *tableModels().events; }

void Client::PregledPartijaIzIgre()
{
    tableWindow();
    tableModels().review->PregledPartijaIzIgre();
    renderTableWindow();
}
TableSession& Client::tableSession() { return *tableModels().session; }

void Client::renderTableWindow()
{
    tableFrame_.drawn();
    if (auto* w = qobject_cast<Form1*>(tableWindow_.data()))
        w->render();
}

void Client::renderTableTimers()
{
    if (auto* w = qobject_cast<Form1*>(tableWindow_.data()))
        w->binding().renderTimers();
}

void Client::scheduleTableRender() { tableFrame_.schedule(); }

void Client::TableFrames::renderFrame()
{
    // A keep-alive that came while the frame's messages were handled is not
    // held by their drawing.
    c_.server.connection().AnswerKeepAlivesNow();
    c_.renderTableWindow();
}

QWidget* Client::createTableWindow()
{
    TableModels& m = tableModels();
    m.windowEvents = std::make_unique<TableWindowEvents>(*this);
    auto* w = new Form1(g, TableWindowModels{*m.engine, *m.session, *m.start, *m.events, *m.gameEnd},
                        *m.windowEvents, programFolder_);
    m.engine->setView(*w);
    // The window is known before its start-up connects: the password prompt
    // and the login dialog disable it.
    AttachRecordsWindowParts(*w, g, *m.engine, *m.session, *m.replay, *m.review, programFolder_, *m.records);
    attachJudgingWindows(*w);
    tableWindow_ = w;
    tableFrame_.watch(w);
    trayWatch_->watch(*w);
    if (w->load() == int(TableSession::LoadResult::Review)) {
        m.review->OpenFromStartWindow();
        w->render();
    }
    return w;
}

// ---------------------------------------------------------------------------
// What the hand engine asks of the client.

void Client::TableModels::EnginePort::SetScoreHeading(int seat, const QString& name)
{
    if (seat >= 1 && seat <= 3)
        m.session->Igrac2[seat].Caption = name;
}

bool Client::TableModels::EnginePort::LobbyPlayerLabelEmpty() { return c.F9().ImeIgraca.Caption.isEmpty(); }

void Client::TableModels::EnginePort::ShowLobbyPlayer(const QString& name)
{
    LobbyModel& lobby = c.F9();
    lobby.ImeIgraca.Caption = name;
    lobby.Igrac23.Caption = QStringLiteral("2. igrač:");
    lobby.ImeIgraca.Visible = true;
    c.lobby().render();
}

void Client::TableModels::EnginePort::LoadPhotoWindow(int seat, const QString& photoUrl)
{
    m.photos->loadIfClosed(seat, photoUrl);
}

// A place the program computes for the seat: the table whole on the screen
// where it fits.
void Client::TableModels::EnginePort::PlaceTableWindow(int left, int top)
{
    if (QWidget* w = c.tableWindow_.data())
        MoveWhole(*w, QPoint(left / 15, top / 15));
}

void Client::TableModels::EnginePort::KrajPartije1() { m.gameEnd->KrajPartije1(); }
void Client::TableModels::EnginePort::ReportGameEnd() { m.gameEnd->ReportGameEnd(); }
void Client::TableModels::EnginePort::EndDeletedGame() { m.gameEnd->EndDeletedGame(); }
void Client::TableModels::EnginePort::SaveP1(int mode) { kv::SaveP1(*m.engine, mode, m.recordOptions); }
void Client::TableModels::EnginePort::SaveHandRecord(bool rewrite) { m.replay->SaveHandRecord(rewrite); }

QStringList Client::UnwrittenRecordLines() const
{
    // Both are kept only once a table was made.
    if (!tableModels_)
        return {};
    QStringList lines = tableModels_->replay->KeptHandsLines();
    if (!g.session.UnwrittenPendingRecord.isEmpty())
        lines.append(PendingRecordNotWrittenBoxLine());
    return lines;
}

void Client::WriteUnwrittenRecords()
{
    if (!tableModels_)
        return;
    tableModels_->replay->WriteKeptHands();
    WriteUnwrittenPendingRecord(*tableModels_->engine);
}

void Client::TableModels::EnginePort::Form1uF9Igrac() { c.serverHandlers.Form1uF9Igrac(); }

void Client::TableModels::EnginePort::CmdIzlaz_Click()
{
    m.judge->CmdIzlaz_Click();
    c.renderTableWindow();
}

void Client::TableModels::EnginePort::OdgNaPredlog(bool accept) { c.clubView.club().OdgNaPredlog(accept); }

// ---------------------------------------------------------------------------
// What the table window's start-up asks of the client.

void Client::TableModels::SessionPort::ApplyRegion(const QByteArray& regionData)
{
    if (auto* w = qobject_cast<Form1*>(c.tableWindow_.data()))
        w->applyRegion(regionData);
}

void Client::TableModels::SessionPort::ShowWindow()
{
    if (auto* w = qobject_cast<Form1*>(c.tableWindow_.data()))
        w->showAtStartPlace();
}

void Client::TableModels::SessionPort::AddTrayIcon(const QString& iconFile, const QString& tip)
{
    c.tray_->AddTrayIcon(iconFile, tip);
}

void Client::TableModels::SessionPort::MessageBox(const QString& text, const QString&)
{
    // The session view's box carries the program's title and blocks every window.
    c.sessionView.ShowMessageBox(text);
}

// The table's end command: leaving, or the orderly exit when not seated.
void Client::TableModels::SessionPort::Meni3_Click() { c.serverHandlers.Meni3_Click(); }

void Client::TableModels::SessionPort::StartServerConnection() { c.StartServerConnection(); }

void Client::TableModels::SessionPort::UnloadStartWindow()
{
    if (c.startWindow_) {
        c.startWindow_->hide();
        c.startWindow_->deleteLater();
    }
}

void Client::TableModels::SessionPort::HideStartWindow()
{
    if (c.startWindow_)
        c.startWindow_->hide();
}

QStringList Client::TableModels::SessionPort::SavedGameNames() const
{
    return c.startWindow_ ? c.startWindow_->model().File1 : TableSession::savedGamesInFolder(c.g.window.DataFolder);
}

}  // namespace kv
