#pragma once
// The notification area as the client counts on it while windows are hidden
// in it. A desktop can lose its notification area at any time (a task bar
// restarted without its tray): the windows hidden there would have no
// task-bar entry, no icon and no key to come back by. While any window is
// hidden in the area, a check once a second asks whether the desktop still
// has one; when it has gone, each hidden window goes back to the task bar,
// minimised, as the windows' "_" leaves them on a desktop without one. While
// nothing is hidden there nothing is checked.
#include "state/Controls.h"

namespace kv {

// What the check asks of the client.
class TrayWatchPort {
public:
    virtual ~TrayWatchPort() = default;
    // Whether a window of the client is hidden in the notification area.
    virtual bool WindowsInTray() const = 0;
    // Whether the desktop still shows the icon that brings them back.
    virtual bool TrayAvailable() const = 0;
    // Each window hidden in the notification area goes to the task bar,
    // minimised; nothing is told to the server.
    virtual void WindowsBackToTaskBar() = 0;
};

class TrayWatch {
public:
    static constexpr int kIntervalMs = 1000;

    explicit TrayWatch(TrayWatchPort& port) : port_(port) {}

    // A window was hidden or shown: the check runs while any window is
    // hidden in the notification area.
    void WindowsShownOrHidden();
    // The timer's tick.
    void Timer_Timer();

    // The once-a-second check, as the client's timer follows it.
    TimerState Timer{false, kIntervalMs, {}};

private:
    TrayWatchPort& port_;
};

}  // namespace kv
