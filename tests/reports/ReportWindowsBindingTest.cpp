// Every control of the lobby's report panes, the statistics chart, the
// statistics menu and the competitions menu reaches the member: through a
// real client's lobby window, each field of each control the models list as
// drawn is changed, and the widgets it is shown on must follow it and come
// back with it.
#include "app/client/Client.h"
#include "app/client/ClientLobby.h"
#include "app/client/ClientReports.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyMenus.h"
#include "reports/ui/LeagueCupMenuView.h"
#include "reports/ui/ReportPanesView.h"
#include "reports/ui/StatisticsMenuView.h"
#include "support/ClientFakes.h"
#include "support/ControlBindingCheck.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

using namespace kv;

namespace {

struct LobbyClient {
    kvtest::ScratchDir home;
    std::unique_ptr<Client> client;
    LobbyClient()
    {
        ClientOptions o;
        o.dataFolder = home.path();
        o.programFolder = kvtest::assetsDir();
        o.endProgram = [] {};
        o.socket = std::make_unique<kvtest::OfflineSocket>();
        o.tray = kvtest::recordingTray(nullptr);
        client = std::make_unique<Client>(std::move(o));
        client->g.session.UserName = QStringLiteral("Ana");
        client->lobby().show();
    }
};

}  // namespace

TEST(ReportPanesBinding, EveryControlOfThePanesAndTheChartIsDrawn)
{
    LobbyClient c;
    ReportPanesView* view = c.client->reports().panesView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->chartWidget(), nullptr) << "the charts module did not load";
    const ControlBinding& binding = view->binding();
    EXPECT_EQ(binding.unbound(), QStringList());
    const QStringList failures = kvtest::CheckEveryControlDrawn(binding, [view] { view->render(); });
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    QStringList names;
    for (const ControlRef& e : binding.controls().entries())
        names << e.name + (e.drawn() ? QString() : QStringLiteral(" (state only)"));
    EXPECT_EQ(names, (QStringList{"Rt1(2)", "Picture2", "Picture5", "XChart1"}));
}

// The statistics menu on the lobby's menu bar: every item of the menu holder
// it shows, drawn on its action each time the menu opens.
TEST(StatisticsMenuBinding, EveryItemItShowsIsDrawn)
{
    LobbyClient c;
    QMenu* menu = c.client->lobby().window()->menus().menu(LobbyMenu::mnStatistike);
    ASSERT_NE(menu, nullptr);
    auto* view = menu->findChild<StatisticsMenuView*>();
    ASSERT_NE(view, nullptr);
    const ControlBinding& binding = view->binding();
    EXPECT_EQ(binding.unbound(), QStringList());
    const QStringList failures = kvtest::CheckEveryControlDrawn(binding, [view] { view->render(); });
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(binding.controls().entries().size(), 19u);

    // A change of the menu holder shows when the menu opens.
    c.client->menus.frmMenu2.mnPos10.Enabled = false;
    auto* pos10 = menu->findChild<QAction*>(QStringLiteral("mnPos10"));
    ASSERT_NE(pos10, nullptr);
    EXPECT_TRUE(pos10->isEnabled());
    emit menu->aboutToShow();
    EXPECT_FALSE(pos10->isEnabled());
}

// The competitions menu: every item of its tree, drawn on its action.
TEST(CompetitionsMenuBinding, EveryItemOfItsTreeIsDrawn)
{
    LobbyClient c;
    LeagueCupMenuView* view = c.client->reports().menuView();
    ASSERT_NE(view, nullptr);
    const ControlBinding& binding = view->binding();
    EXPECT_EQ(binding.unbound(), QStringList());
    const QStringList failures = kvtest::CheckEveryControlDrawn(binding, [view] { view->refresh(); });
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_NE(binding.shownBy(QStringLiteral("frmMenu1.mnKupOnLine")), nullptr);
    EXPECT_NE(binding.shownBy(QStringLiteral("frmMenu1.mnIzabraniPrijatelji")), nullptr);
}
