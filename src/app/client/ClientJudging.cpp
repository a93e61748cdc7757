// The client's wiring of complaints and judging: the complaint dialog of the
// table's complaint key, the complaint notice at the table, the judge panel
// with the judging menu and the judged-hands review, and the outcome lines
// in the lobby's report pane.
#include "app/client/Client.h"
#include "app/client/ClientClubView.h"
#include "app/client/ClientRecords.h"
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

namespace {

// The judging menu's way to the judge panel, which lives with the table's models.
class JudgingMenuClient final : public JudgingMenuPort {
public:
    explicit JudgingMenuClient(Client& client) : c_(client) {}
    JudgePanelModel& Judge() override { return c_.judgePanel(); }
    void ItemChosen() override { c_.renderTableWindow(); }

private:
    Client& c_;
};

}  // namespace

void Client::attachJudgingWindows(QWidget& tableWindow)
{
    auto* form1 = qobject_cast<Form1*>(&tableWindow);
    if (!form1)
        return;
    tableModels().records->setJudgePanel(AttachJudgePanel(*form1, judgePanel()));
}

JudgingMenu* Client::judgingMenu()
{
    if (judgingMenu_)
        return judgingMenu_;
    kv::F9* window = accountView.lobbyWindow();
    QMenu* menu = window ? window->menus().menu(LobbyMenu::mnSudjenje) : nullptr;
    if (!menu)
        return nullptr;
    judgingMenu_ = new JudgingMenu(*menu, menus.frmMenu, std::make_unique<JudgingMenuClient>(*this));
    QObject::connect(menu, &QMenu::aboutToShow, judgingMenu_, [menu = judgingMenu_.data()] { menu->render(); });
    return judgingMenu_;
}

JudgePanelModel& Client::judgePanel() { return *tableModels().judge; }

Form4* Client::complaintDialog() const { return complaintDialog_.data(); }

void Client::openComplaintDialog()
{
    // One dialog at a time.
    if (complaintDialog_)
        return;
    TableModels& m = tableModels();
    TableEngine* engine = m.engine.get();
    auto* dialog = new Form4(g, frmMenuPictures(), [engine](int seat) { return engine->Igrac1[seat].Caption; },
                             *m.replay, server.connection(), existingTableWindow());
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
    const ReportPanes::Batch panes(client_.reportPanes);  // drawn once per message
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
