// The member's keyboard after the window manager minimised his table (the
// frame's button, a click on the table's task-bar entry, a key the desktop
// binds: a WM_CHANGE_STATE iconic request), while he works in another
// program: a game that ends meanwhile takes him back to the lobby, and the
// next game seats him, and neither takes the keys he types into the other
// program. With a notification area the client hides the minimised table and
// its panel there; without one they stay in the task bar. The other program
// is a plain window of a client of its own (X11OtherProgram.h). Under X with
// openbox only (ctest runs them under xvfb-run,
// MinimisedKeyboardE2E.xcb_with_openbox_and_a_tray); elsewhere they skip.
#include "DrivenPlayers.h"
#include "KeyboardDesktopE2E.h"
#include "TableE2E.h"
#include "X11Member.h"
#include "X11NotificationArea.h"
#include "X11OtherProgram.h"
#include "lobby/ui/F9.h"

#include <QApplication>
#include <QLineEdit>
#include <QSystemTrayIcon>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sys/uio.h>

namespace kvtest::e2e {
namespace {

// The bounds of a window's shape on the X server (the SHAPE extension's
// bounding shape), which the window system takes from the window's outline;
// an empty rectangle where the window has no shape of its own (or the
// server no SHAPE). The extension's QueryExtents request, sent without the
// extension's own library.
QRect x11ShapeBounds(const QWidget* w)
{
    static xcb_extension_t shape{"SHAPE", 0};
    struct QueryExtents {
        std::uint8_t majorOpcode;  // filled in by xcb
        std::uint8_t minorOpcode;
        std::uint16_t length;
        std::uint32_t window;
    };
    struct Extents {
        std::uint8_t responseType;
        std::uint8_t pad0;
        std::uint16_t sequence;
        std::uint32_t length;
        std::uint8_t boundingShaped;
        std::uint8_t clipShaped;
        std::uint8_t pad1[2];
        std::int16_t x, y;
        std::uint16_t width, height;
    };
    xcb_connection_t* c = x11Connection();
    const xcb_query_extension_reply_t* ext = c ? xcb_get_extension_data(c, &shape) : nullptr;
    if (!ext || !ext->present)
        return {};
    QueryExtents request{};
    request.window = xcb_window_t(w->winId());
    iovec parts[4] = {};
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    const xcb_protocol_request_t protocol{2, &shape, 5 /* QueryExtents */, 1};
    const unsigned int sequence = xcb_send_request(c, XCB_REQUEST_CHECKED, parts + 2, &protocol);
    xcb_generic_error_t* error = nullptr;
    std::unique_ptr<Extents, decltype(&std::free)> reply(
        static_cast<Extents*>(xcb_wait_for_reply(c, sequence, &error)), &std::free);
    std::free(error);
    if (!reply || !reply->boundingShaped)
        return {};
    return QRect(reply->x, reply->y, reply->width, reply->height);
}

// The window stands on the X server in its outline: its shape there is
// the mask the client gave it.
::testing::AssertionResult inItsOutline(const QWidget* w)
{
    const QRect shape = x11ShapeBounds(w);
    const QRect outline = w->mask().boundingRect();
    if (!outline.isEmpty() && shape == outline)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << w->metaObject()->className() << "'s shape on the X server "
                                         << shape.x() << "," << shape.y() << " " << shape.width() << "x"
                                         << shape.height() << ", its outline " << outline.x() << "," << outline.y()
                                         << " " << outline.width() << "x" << outline.height();
}

class MinimisedKeyboardE2E : public KeyboardDesktopE2EBase {
protected:
    // Where the panel stands from its table.
    static QPoint panelFromTable(const QWidget* table, const QWidget* lobby)
    {
        return x11Place(lobby) - x11Place(table);
    }

    // The window manager minimises Ana's table (as a task bar asks it) and
    // she switches to the other program; Bora breaks the game off: Ana is
    // back in the lobby, which shows normal, and her keys stay with the
    // other program. Then the three are seated at the next game: the table
    // comes up normal beside its panel, and the keys stay where they are.
    void breakOffAfterTheWindowManagersMinimise(bool notificationArea)
    {
        if (!seatAnaOnTheDesktop(notificationArea, notificationArea ? 4911 : 4912))
            return;
        Member& ana = players[1];
        kv::F9* lobby = lobbyOf(ana);
        kv::Form1* table = ana.table();
        const QPoint docked = panelFromTable(table, lobby);

        ASSERT_TRUE(wm.sync());
        minimiseFromTaskBar(table);
        if (notificationArea)
            ASSERT_TRUE(waitUntil([&] {
                return !viewable(table) && !inTaskBar(table) && !viewable(lobby) && !inTaskBar(lobby);
            })) << "table " << wmStateName(wmState(table)) << ", panel " << wmStateName(wmState(lobby));
        else
            ASSERT_TRUE(waitUntil([&] { return minimisedInTaskBar(table) && minimisedInTaskBar(lobby); }))
                << "table " << wmStateName(wmState(table)) << ", panel " << wmStateName(wmState(lobby));
        OtherProgram other;
        ASSERT_TRUE(other.takeKeyboard());

        bora->breakOff(2);
        ASSERT_TRUE(waitUntil([&] { return inLobby(ana); })) << trace();
        EXPECT_TRUE(shownNormal(lobby));
        EXPECT_TRUE(inItsOutline(lobby));
        // Whatever the client asked of the window manager on the way, it has
        // had its answer.
        ASSERT_TRUE(wm.sync());
        kvtest::settleEvents();
        ASSERT_TRUE(wm.sync());
        EXPECT_TRUE(other.hasKeyboard()) << other.describe();
        EXPECT_TRUE(qtSeesNoActiveWindow()) << other.describe();
        EXPECT_TRUE(!viewable(table) && !inTaskBar(table))
            << "table " << wmStateName(wmState(table)) << (viewable(table) ? ", on the screen" : "");
        // What she types for the other program stays out of the lobby's chat.
        ASSERT_TRUE(x11Type(QStringLiteral("tajna")));
        ASSERT_TRUE(wm.sync());
        kvtest::settleEvents();
        EXPECT_FALSE(lobby->chatInput()->text().contains(QStringLiteral("tajna")));

        // Ceca goes back to the club too, and the three are seated at the
        // next game.
        ceca->send(QStringLiteral("A"));
        ASSERT_NO_FATAL_FAILURE(seatTheThree());
        EXPECT_TRUE(shownNormal(table)) << "the next game";
        EXPECT_TRUE(shownNormal(lobby)) << "the next game";
        EXPECT_TRUE(waitUntil([&] { return inItsOutline(table) && inItsOutline(lobby); }))
            << inItsOutline(table).message() << "; " << inItsOutline(lobby).message();
        EXPECT_TRUE(waitUntil([&] { return panelFromTable(table, lobby) == docked; }))
            << "the panel stands at " << panelFromTable(table, lobby).x() << ", " << panelFromTable(table, lobby).y()
            << " from its table, not beside it at " << docked.x() << ", " << docked.y();
        ASSERT_TRUE(wm.sync());
        kvtest::settleEvents();
        ASSERT_TRUE(wm.sync());
        EXPECT_TRUE(other.hasKeyboard()) << other.describe();
    }
};

// The client hides the table the window manager minimised, and its panel,
// in the notification area.
TEST_F(MinimisedKeyboardE2E, ABreakOffAfterTheWindowManagersMinimiseIntoTheNotificationAreaLeavesTheKeys)
{
    breakOffAfterTheWindowManagersMinimise(/*notificationArea=*/true);
    if (skipped)
        GTEST_SKIP() << skipped;
}

// Without a notification area the two stay in the task bar, minimised.
TEST_F(MinimisedKeyboardE2E, ABreakOffAfterTheWindowManagersMinimiseInTheTaskBarLeavesTheKeys)
{
    breakOffAfterTheWindowManagersMinimise(/*notificationArea=*/false);
    if (skipped)
        GTEST_SKIP() << skipped;
}

}  // namespace
}  // namespace kvtest::e2e
