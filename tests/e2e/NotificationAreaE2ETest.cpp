// The notification area as the desktop gives it and takes it away (a task
// bar restarted without its tray, say): the client counts on its icon only
// while there is an area to show it, so that the table's "_" never hides the
// windows where the member can no longer reach them. On an X server with no
// tray of its own (ctest runs it under xvfb-run,
// NotificationAreaE2E.xcb_with_a_tray_that_goes); elsewhere it skips.
#include "X11Desktop.h"
#include "platform/TrayIcon.h"
#include "platform/ui/QtTrayIcon.h"

#include <QSystemTrayIcon>
#include <gtest/gtest.h>

namespace kvtest {
namespace {

struct NoClicks final : kv::TrayIconClicks {
    void TrayLeftClick() override {}
    void TrayRightClick() override {}
};

// A notification area of the test's own: the owner of the screen's tray
// selection, announced to the clients as a tray announces itself. It embeds
// nothing; closed, its window goes, as a tray's does when its task bar ends.
class TestNotificationArea {
public:
    TestNotificationArea() : c_(x11Connection())
    {
        const xcb_window_t root = x11Root(c_);
        window_ = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        const xcb_atom_t selection = x11Atom(c_, "_NET_SYSTEM_TRAY_S0");
        xcb_set_selection_owner(c_, window_, selection, XCB_CURRENT_TIME);
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = root;
        e.type = x11Atom(c_, "MANAGER");
        e.data.data32[0] = XCB_CURRENT_TIME;
        e.data.data32[1] = selection;
        e.data.data32[2] = window_;
        xcb_send_event(c_, 0, root, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&e));
        xcb_flush(c_);
    }
    ~TestNotificationArea() { close(); }
    void close()
    {
        if (!window_)
            return;
        xcb_destroy_window(c_, window_);
        xcb_flush(c_);
        window_ = 0;
    }

private:
    xcb_connection_t* c_;
    xcb_window_t window_ = 0;
};

TEST(NotificationAreaE2E, AnAreaThatGoesAwayIsNoLongerCountedOn)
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

}  // namespace
}  // namespace kvtest
