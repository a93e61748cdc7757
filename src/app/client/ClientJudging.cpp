// The client's wiring of complaints and judging: the complaint dialog of the
// table's complaint key, the complaint notice at the table, the judge panel
// with the judging menu and the judged-hands review, and the outcome lines
// in the lobby's report pane.
#include "app/client/Client.h"
#include "app/client/ClientClubView.h"
#include "app/client/TableModels.h"
#include "records/ComplaintTexts.h"
#include "records/JudgePanelModel.h"
#include "records/ui/Form4.h"
#include "records/ui/JudgePanel.h"
#include "records/ui/JudgingMenu.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyMenus.h"
#include "table/ui/Form1.h"

#include <QMenu>

namespace kv {

void Client::wireJudging(TableModels& m)
{
    m.judge = std::make_unique<JudgePanelModel>(g, *m.engine, *m.replay);
    JudgingHooks& h = m.judge->hooks;
    h.SaljiS = [this](const QString& text) { server.connection().SaljiS(text); };
    h.LobbyLine = [this](const QString& text, int pane) { reportPanes.AddLobbyChatLine(text, 2, false, true, 10, pane); };
    h.PrepareTableView = [this] {
        tableWindow();
        lobbySwitch().PrepareTableView();
        lobbySwitch().DockLobbyPanel();
    };
    h.Form1uF9Igrac = [this] { serverHandlers.Form1uF9Igrac(); };
}

void Client::attachJudgingWindows(QWidget& tableWindow)
{
    auto* form1 = qobject_cast<Form1*>(&tableWindow);
    if (!form1)
        return;
    JudgePanel* panel = AttachJudgePanel(*form1, judgePanel());
    JudgingHooks& h = judgePanel().hooks;
    h.FocusDescription = [panel] { panel->focusDescription(); };
    h.FocusText3 = [panel] { panel->focusGameNumber(); };
}

JudgingMenu* Client::judgingMenu()
{
    if (judgingMenu_)
        return judgingMenu_;
    kv::F9* window = accountView.lobbyWindow();
    QMenu* menu = window ? window->menus().menu(LobbyMenu::mnSudjenje) : nullptr;
    if (!menu)
        return nullptr;
    judgingMenu_ = new JudgingMenu(*menu, menus.frmMenu, [this]() -> JudgePanelModel& { return judgePanel(); });
    judgingMenu_->onChosen = [this] { renderTableWindow(); };
    QObject::connect(menu, &QMenu::aboutToShow, judgingMenu_, [menu = judgingMenu_.data()] { menu->render(); });
    return judgingMenu_;
}

JudgePanelModel& Client::judgePanel() { return *tableModels().judge; }

Form4* Client::complaintDialog() const { return complaintDialog_.data(); }

void Client::openComplaintDialog()
{
    // Not while the table counts down for a lost player; one dialog at a time.
    if (tableEngine().timerOdbrojava.Enabled || complaintDialog_)
        return;
    TableModels& m = tableModels();
    TableEngine* engine = m.engine.get();
    auto* dialog = new Form4(g, frmMenuPictures(), [engine](int seat) { return engine->Igrac1[seat].Caption; },
                             existingTableWindow());
    ReplayModel* replay = m.replay.get();
    dialog->complaintHand = [replay] { return std::pair<int, QString>{replay->ComplaintHandNumber, replay->ComplaintHandRecord}; };
    dialog->send = [this](const QString& text) { server.connection().SaljiS(text); };
    complaintDialog_ = dialog;
    dialog->show();
    dialog->activateWindow();
}

// --- the handlers --------------------------------------------------------------

void ClientServerHandlers::ShowHandComplaint(const QString& payload)
{
    if (client_.g.session.IsSpectating)
        return;
    TableEngine& engine = client_.tableEngine();
    const auto line = HandComplaintNoticeLine(payload, [&engine](int seat) { return engine.Igrac1[seat].Caption; });
    if (line)
        engine.view().AddTableChatLine(*line, true);
}

void ClientServerHandlers::ShowComplaintForJudging(const QString& payload, int)
{
    client_.judgePanel().ShowComplaintForJudging(payload);
    client_.renderTableWindow();
}

void ClientServerHandlers::HandleJudgeReviewMessage(const QString& payload)
{
    client_.judgePanel().HandleJudgeReviewMessage(payload);
    client_.renderTableWindow();
}

void ClientServerHandlers::HandleJudgeStatistics(const QString& payload)
{
    client_.judgePanel().HandleJudgeStatistics(payload);
}

void ClientClubView::ShowComplaintOutcome(const QString& text)
{
    ReportPanes& panes = client_.reportPanes;
    if (!panes.info().Visible)
        panes.OpenInfoPanel();
    for (const PaneLine& line : outcome_.ShowComplaintOutcome(text))
        panes.AddLobbyChatLine(line.text, line.colour, false, line.bold, line.size, 2);
}

}  // namespace kv
