/*
 * Implements the ports that the review, judge and records models call, forwarding each call to the
 * client's windows, the lobby switch, the table start or the server connection. `wireRecords`
 * makes this object first, because the review and judge models keep references to it. The judge
 * panel is given later, through `setJudgePanel`, so the focus calls check for it before using it.
 */
#include "app/client/ClientRecords.h"

#include "app/client/Client.h"
#include "app/client/ClientLobby.h"
#include "app/client/TableModels.h"
#include "app/client/WindowPorts.h"
#include "records/ui/JudgePanel.h"
#include "session/ui/Form2.h"
#include "table/TableStart.h"

#include <QCoreApplication>

namespace kv {

void Client::wireRecords(TableModels& m)
{
    // The records object must exist before the two models below, since both take `*m.records`.
    // `m.lobbyPort` must already be set.
    m.records = std::make_unique<ClientRecords>(*this, *m.lobbyPort);
    m.review = std::make_unique<ReviewModel>(g, *m.engine, *m.session, *m.replay, *m.records);
    m.judge = std::make_unique<JudgePanelModel>(g, *m.engine, *m.replay, *m.records);
}

ClientRecords::ClientRecords(Client& client, F9LobbyPort& lobby) : c_(client), lobby_(lobby) {}
ClientRecords::~ClientRecords() = default;

void ClientRecords::setJudgePanel(JudgePanel* panel) { panel_ = panel; }

void ClientRecords::PrepareTableView()
{
    // The result is unused; the call comes before the lobby switch prepares the table view.
    c_.tableWindow();
    c_.lobbySwitch().PrepareTableView();
}

void ClientRecords::DockLobbyPanel() { c_.lobbySwitch().DockLobbyPanel(); }

void ClientRecords::HideStartWindow()
{
    if (Form2* start = c_.startWindow())
        start->hide();
}

void ClientRecords::RotateSeatsForward() { c_.tableStart().RotateSeatsForward(); }
void ClientRecords::RotateSeatsBackward() { c_.tableStart().RotateSeatsBackward(); }

void ClientRecords::ReturnToLobby()
{
    // The lobby's panel shape is reset and the lobby takes the table's place before the table
    // window is hidden. The chat input gets the focus last, and only if it is visible.
    lobby_.setPanelShape(false);
    c_.lobbySwitch().LobbyTakesTablesPlace();
    if (QWidget* table = c_.existingTableWindow())
        table->hide();
    lobby_.focusChatInputIfVisible();
}

void ClientRecords::RemoveTrayIcon() { c_.RemoveTrayIcon(); }

void ClientRecords::StopLobbyTimer()
{
    c_.F9().Timer1Enabled = false;
    c_.lobby().render();
}

void ClientRecords::EndProgram()
{
    // Pending events are handled before the program ends.
    QCoreApplication::processEvents();
    c_.endProgram();
}

void ClientRecords::SaljiS(const QString& text) { c_.server.connection().SaljiS(text); }

void ClientRecords::LobbyLine(const QString& text, int pane)
{
    // Judging lines always go to the lobby chat in colour 2, bold, at size 10, in the pane the
    // caller names.
    c_.reportPanes.AddLobbyChatLine(text, 2, false, true, 10, pane);
}

void ClientRecords::Form1uF9Igrac() { c_.serverHandlers.Form1uF9Igrac(); }

// Before the table window is made there is no panel whose box could take the focus.
void ClientRecords::FocusDescription()
{
    if (panel_)
        panel_->focusDescription();
}

// Moves the focus to the panel's game-number box, if the panel exists.
void ClientRecords::FocusText3()
{
    if (panel_)
        panel_->focusGameNumber();
}

void ClientRecords::OpenComplaintDialog() { c_.openComplaintDialog(); }

}  // namespace kv
