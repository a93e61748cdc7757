// A table hidden in the notification area is minimised: when another player
// breaks the game off, its member goes back to the club ("A") and sees the
// lobby, as from a table in view or in the task bar; the table left the
// notification area, and its icon brings no table back. The member's client
// is real, on a desktop with openbox and a notification area of the test's
// own; the two other players are connections the test drives message by
// message. Under X only (ctest runs it under xvfb-run,
// TableInTrayE2E.xcb_with_openbox_and_a_tray); elsewhere it skips.
#include "DrivenPlayers.h"
#include "TableE2E.h"
#include "X11Member.h"
#include "X11NotificationArea.h"
#include "lobby/ui/F9.h"

#include <QSystemTrayIcon>
#include <gtest/gtest.h>

namespace kvtest::e2e {
namespace {

class TableInTrayE2E : public DrivenTableE2EBase {};

// Ana sits at a table with Bora and Ceca and hides it with its "_" (her own
// mouse's click) into the notification area; its icon brings it back, and
// she hides it again. Bora breaks the game off ("X", "Da"): Ana's client
// leaves the table for the club, which lists her again, and shows her the
// whole lobby; the table stays hidden, and a click on the icon brings it no
// more: the lobby is where she is.
TEST_F(TableInTrayE2E, ABreakOffTakesTheMemberFromTheNotificationAreaToTheLobby)
{
    WindowManager wm;
    if (!wm.running())
        GTEST_SKIP() << wm.why();
    if (QSystemTrayIcon::isSystemTrayAvailable())
        GTEST_SKIP() << "this desktop has a notification area of its own";
    TestNotificationArea area;
    ASSERT_TRUE(waitUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); })) << "the area was not seen";

    desktopTray = true;
    ASSERT_NO_FATAL_FAILURE(seatAna(4701));
    Member& ana = players[1];
    kv::F9* lobby = lobbyOf(ana);
    kv::Form1* table = ana.table();
    ASSERT_TRUE(ana.client->trayIcon().available()) << "the client's icon is not in the area";
    ASSERT_TRUE(waitUntil([&] { return area.iconShown(); })) << "the area shows no icon";

    const auto hideIntoTheArea = [&] {
        ASSERT_TRUE(wm.sync());
        ASSERT_TRUE(x11Click(table->minimiseButton()));
        ASSERT_TRUE(waitUntil([&] { return !viewable(table) && !inTaskBar(table) && !viewable(lobby); }))
            << "table " << wmStateName(wmState(table)) << ", panel " << wmStateName(wmState(lobby));
    };
    ASSERT_NO_FATAL_FAILURE(hideIntoTheArea());
    ASSERT_TRUE(iconClicked(area, wm));
    ASSERT_TRUE(shownNormal(table)) << "the icon did not bring the table back";
    ASSERT_TRUE(shownNormal(lobby));
    ASSERT_NO_FATAL_FAILURE(hideIntoTheArea());

    // Bora's client, on "X" and "Da": his seat's break-off (seat 2, event 3)
    // to the table, then back to the club.
    bora->breakOff(2);
    const QString left = QStringLiteral(": Ana left seat 1 (sent A)");
    EXPECT_TRUE(waitUntil([&] { return log.filter(left).size() == 1; })) << "Ana did not leave the table\n"
                                                                         << trace();
    EXPECT_TRUE(waitUntil([&] { return inLobby(ana); })) << trace();
    EXPECT_TRUE(shownNormal(lobby));
    // Leaving the table takes it out of the notification area before it
    // hides it for the lobby: the X server may show it a moment longer.
    EXPECT_TRUE(waitUntil([&] { return !viewable(table) && !inTaskBar(table); }))
        << "table " << wmStateName(wmState(table)) << (viewable(table) ? ", on the screen" : "");

    ASSERT_TRUE(iconClicked(area, wm));
    EXPECT_FALSE(table->isVisible()) << "the icon brought the table back";
    EXPECT_TRUE(!viewable(table) && !inTaskBar(table))
        << "table " << wmStateName(wmState(table)) << (viewable(table) ? ", on the screen" : "");
    EXPECT_TRUE(shownNormal(lobby));
}

}  // namespace
}  // namespace kvtest::e2e
