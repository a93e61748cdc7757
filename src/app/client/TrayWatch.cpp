/*
 * Runs the once-a-second check only while windows are hidden in the tray, and brings them back
 * when it goes.
 */
#include "app/client/TrayWatch.h"

namespace kv {

void TrayWatch::WindowsShownOrHidden() { Timer.Enabled = port_.WindowsInTray(); }

void TrayWatch::Timer_Timer()
{
    if (port_.WindowsInTray() && !port_.TrayAvailable())
        port_.WindowsBackToTaskBar();
    WindowsShownOrHidden();
}

}  // namespace kv
