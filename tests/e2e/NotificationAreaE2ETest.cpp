// The notification area as the desktop gives it and takes it away (a task
// bar restarted without its tray, say): the client counts on its icon only
// while there is an area to show it, so that the table's "_" never hides the
// windows where the member can no longer reach them; and the windows hidden
// in the area when it goes come back to the task bar, however they went
// there. On an X server with no tray of its own, with a tray of the test's
// own (ctest runs them under xvfb-run,
// NotificationAreaE2E.xcb_with_a_tray_that_goes; the windows' way back
// under openbox); elsewhere they skip.
#include "PhotosShown.h"
#include "TableE2E.h"
#include "X11Member.h"
#include "X11NotificationArea.h"
#include "lobby/ui/F9.h"
#include "platform/TrayIcon.h"
#include "platform/ui/QtTrayIcon.h"
#include "table/ui/PhotoWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSystemTrayIcon>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace kvtest::e2e {
namespace {

struct NoClicks final : kv::TrayIconClicks {
    void TrayLeftClick() override {}
    void TrayRightClick() override {}
};

class NotificationAreaE2E : public TableE2EBase {
protected:
    static bool noneViewable(const Photos& photos)
    {
        return std::none_of(photos.begin(), photos.end(), [](const QWidget* p) { return p && viewable(p); });
    }
};

TEST_F(NotificationAreaE2E, AnAreaThatGoesAwayIsNoLongerCountedOn)
{
    if (!x11Connection())
        GTEST_SKIP() << "no X server";
    if (QSystemTrayIcon::isSystemTrayAvailable())
        GTEST_SKIP() << "this desktop has a notification area of its own";
    TestNotificationArea area;
    ASSERT_TRUE(waitUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); })) << "the area was not seen";
    NoClicks clicks;
    kv::QtTrayIcon tray(clicks);
    tray.AddTrayIcon(QStringLiteral("/nowhere/icon16.png"), QStringLiteral("Kvirol"));
    EXPECT_TRUE(tray.available());

    area.close();
    EXPECT_TRUE(waitUntil([&] { return !tray.available(); }))
        << "the icon is counted on with no notification area to bring the windows back from";
    EXPECT_TRUE(tray.isAdded());  // the program still counts it as added
}

// At his table with the practice partners the member hides the table, its
// panel and the partners' photos in the notification area, with the table's
// "_" (his own mouse's click), or by the window manager's minimise (a task
// bar's click), after which the client hides the minimised table there and
// only its mark of the notification area can bring it back. The area goes:
// within two seconds (the check runs once a second) the table and the panel
// stand in the task bar, minimised, each an entry of its own, as the "_"
// leaves them on a desktop without one; the photos stay with their table.
// The table's task-bar entry brings the table, the panel and the photos
// back. A new area comes (the task bar restarted with its tray) for the
// next way in. The last way: the window manager's minimise again, once the
// area's icon has brought the table back from it (Qt's restore has the table
// ask the window manager to come up normal, and a minimise by the window
// manager changes nothing of what the table asks).
TEST_F(NotificationAreaE2E, WindowsHiddenInAnAreaThatGoesComeBackToTheTaskBar)
{
    WindowManager wm;
    if (!wm.running())
        GTEST_SKIP() << wm.why();
    if (QSystemTrayIcon::isSystemTrayAvailable())
        GTEST_SKIP() << "this desktop has a notification area of its own";
    auto area = std::make_unique<TestNotificationArea>();
    ASSERT_TRUE(waitUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); })) << "the area was not seen";

    desktopTray = true;
    server->options().partners = true;
    server->options().partnerBule = 100;
    Member& m = players[1];
    ASSERT_NO_FATAL_FAILURE(join(m, QStringLiteral("Nada"), 4601));
    ASSERT_TRUE(waitUntil([&] {
        return m.g().session.IsAtTable && m.engine().Phase >= 2 && m.table()->isVisible() && lobbyOf(m)->isVisible()
               && photosShown().size() == 2;
    }, 20000)) << trace();
    kv::Form1* table = m.table();
    kv::F9* lobby = lobbyOf(m);
    ASSERT_TRUE(shownNormal(table));
    ASSERT_TRUE(shownNormal(lobby));
    const Photos photos = photosShown();
    for (const kv::PhotoWindow* p : photos)
        ASSERT_TRUE(shownNormal(p));

    struct Route {
        const char* what;
        std::function<::testing::AssertionResult()> minimise;
    };
    const Route routes[] = {
        {"the table's \"_\"", [&] { return x11Click(table->minimiseButton()); }},
        {"the window manager's minimise", [&] {
             minimiseFromTaskBar(table);
             return ::testing::AssertionSuccess();
         }},
        {"the window manager's minimise after the icon's restore", [&] {
             minimiseFromTaskBar(table);
             if (!waitUntil([&] { return !viewable(table) && !inTaskBar(table) && !viewable(lobby); }))
                 return ::testing::AssertionFailure() << "not hidden in the area: table " << wmStateName(wmState(table));
             // The new area has docked the client's icon.
             if (!waitUntil([&] { return area->iconShown(); }))
                 return ::testing::AssertionFailure() << "the area shows no icon";
             if (::testing::AssertionResult clicked = iconClicked(*area, wm); !clicked)
                 return clicked;
             for (const QWidget* w : {static_cast<const QWidget*>(table), static_cast<const QWidget*>(lobby)})
                 if (::testing::AssertionResult back = shownNormal(w); !back)
                     return back << " after the icon's restore";
             if (!wm.sync())
                 return ::testing::AssertionFailure() << "the window manager did not answer";
             minimiseFromTaskBar(table);
             return ::testing::AssertionSuccess();
         }},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.what);
        if (!area) {
            area = std::make_unique<TestNotificationArea>();
            ASSERT_TRUE(waitUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); })) << "the area was not seen";
        }
        ASSERT_TRUE(waitUntil([&] { return m.client->trayIcon().available(); }))
            << "the client's icon is not in the area";

        ASSERT_TRUE(wm.sync());
        ASSERT_TRUE(route.minimise());
        ASSERT_TRUE(waitUntil([&] {
            return !viewable(table) && !viewable(lobby) && !inTaskBar(table) && !inTaskBar(lobby)
                   && noneViewable(photos);
        })) << "table " << wmStateName(wmState(table)) << ", panel " << wmStateName(wmState(lobby));

        area.reset();
        QElapsedTimer gone;
        gone.start();
        // Two seconds, and as much again for a busy machine.
        ASSERT_TRUE(waitUntil([&] { return minimisedInTaskBar(table) && minimisedInTaskBar(lobby); }, 4000))
            << "after " << gone.elapsed() << " ms: table " << wmStateName(wmState(table))
            << (inTaskBar(table) ? " in the task bar" : "") << ", panel " << wmStateName(wmState(lobby))
            << (inTaskBar(lobby) ? " in the task bar" : "");
        EXPECT_TRUE(noneViewable(photos)) << "a photo came back without its table";

        activateFromTaskBar(table);
        EXPECT_TRUE(shownNormal(table));
        EXPECT_TRUE(shownNormal(lobby));
        for (const kv::PhotoWindow* p : photos) {
            ASSERT_TRUE(p) << "a photo was closed";
            EXPECT_TRUE(shownNormal(p));
        }
        EXPECT_TRUE(waitUntil([&] { return table->isActiveWindow(); })) << "a companion took the keyboard";
    }
}

}  // namespace
}  // namespace kvtest::e2e
