#pragma once
// The client's side of the notification area's check (TrayWatch): the
// windows that go into the notification area, watched as they are hidden
// and shown; the timer that ticks once a second while one is hidden there;
// and their way back to the task bar, the one their "_" takes on a desktop
// without a notification area.
#include "app/client/TrayWatch.h"

#include <QObject>
#include <QTimer>

class QWidget;

namespace kv {

class Client;

class ClientTrayWatch final : public QObject, private TrayWatchPort {
public:
    explicit ClientTrayWatch(Client& client);

    // Watches a window that can be hidden into the notification area.
    void watch(QWidget& window);
    // A window was hidden or shown (told once the event has done its work).
    void WindowsShownOrHidden();
    // Whether the check runs: its timer is on.
    bool checking() const { return timer_.isActive(); }
    int intervalMs() const { return timer_.interval(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool WindowsInTray() const override;
    bool TrayAvailable() const override;
    void WindowsBackToTaskBar() override;
    // The timer follows the model's.
    void followModel();

    Client& client_;
    TrayWatch model_{*this};
    QTimer timer_;
};

}  // namespace kv
