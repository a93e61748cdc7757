// The check of the notification area while windows are hidden in it, on its
// own time: it runs only while a window is hidden there, leaves them there
// while the desktop still has the area, and brings them back to the task
// bar once when the area has gone.
#include "app/client/TrayWatch.h"

#include <gtest/gtest.h>

namespace {

struct Desktop final : kv::TrayWatchPort {
    bool hidden = false;  // a window is hidden in the notification area
    bool area = true;     // the desktop has the area
    int backToTaskBar = 0;
    bool WindowsInTray() const override { return hidden; }
    bool TrayAvailable() const override { return area; }
    void WindowsBackToTaskBar() override
    {
        ++backToTaskBar;
        hidden = false;
    }
};

}  // namespace

TEST(TrayWatch, ChecksOnlyWhileWindowsAreHiddenAndBringsThemBackWhenTheAreaGoes)
{
    Desktop d;
    kv::TrayWatch w(d);
    EXPECT_EQ(w.Timer.Interval, 1000);
    w.WindowsShownOrHidden();
    EXPECT_FALSE(w.Timer.Enabled);

    d.hidden = true;
    w.WindowsShownOrHidden();
    EXPECT_TRUE(w.Timer.Enabled);
    w.Timer_Timer();
    EXPECT_EQ(d.backToTaskBar, 0) << "the area is still there";
    EXPECT_TRUE(w.Timer.Enabled);

    d.area = false;
    w.Timer_Timer();
    EXPECT_EQ(d.backToTaskBar, 1);
    EXPECT_FALSE(w.Timer.Enabled) << "checked with nothing hidden any more";
    w.Timer_Timer();  // a tick already on its way
    EXPECT_EQ(d.backToTaskBar, 1);
}
