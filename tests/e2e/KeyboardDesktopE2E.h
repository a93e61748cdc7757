#pragma once
// The desktop of the keyboard tests: openbox, and a notification area of
// the test's own or none, with Ana seated beside Bora and Ceca.
#include "DrivenPlayers.h"
#include "X11Desktop.h"
#include "X11NotificationArea.h"
#include "X11OtherProgram.h"

#include <QSystemTrayIcon>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace kvtest::e2e {

class KeyboardDesktopE2EBase : public DrivenTableE2EBase {
protected:
    // Ana at her table with Bora and Ceca, on a desktop with a notification
    // area of the test's own or with none; false (the test skipped) where
    // there is no window manager or the desktop has an area already.
    bool seatAnaOnTheDesktop(bool notificationArea, std::uint64_t seed)
    {
        if (!wm.running()) {
            skipped = wm.why();
            return false;
        }
        if (QSystemTrayIcon::isSystemTrayAvailable()) {
            skipped = "this desktop has a notification area of its own";
            return false;
        }
        if (notificationArea) {
            area = std::make_unique<TestNotificationArea>();
            EXPECT_TRUE(waitUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); })) << "the area was not seen";
        }
        // The client's own icon, on the desktop's notification area where
        // there is one.
        desktopTray = true;
        seatAna(seed);
        EXPECT_EQ(players[1].client->trayIcon().available(), notificationArea)
            << "the client's icon and the desktop's area";
        return !HasFatalFailure() && !HasNonfatalFailure();
    }

    WindowManager wm;
    std::unique_ptr<TestNotificationArea> area;
    const char* skipped = nullptr;
};

}  // namespace kvtest::e2e
