#pragma once
// Runs the table session's timers: while the model's TimerV, TimerKraj or
// timerOdbrojava is enabled a window timer of its interval calls its tick,
// and `afterTick` lets the window draw the model again.
#include <QObject>
#include <functional>

class QTimer;

namespace kv {

class ControlBinding;
class TableEngine;
class TableEvents;

class TableTimerDriver final : public QObject {
    Q_OBJECT
public:
    TableTimerDriver(TableEngine& table, TableEvents& events, QObject* parent = nullptr);
    // Starts or stops each window timer as its model timer says.
    void sync();
    // Binds the three model timers to the window's binding.
    void bind(ControlBinding& binding);
    std::function<void()> afterTick;

private:
    TableEngine& t_;
    TableEvents& ev_;
    QTimer* pause_;
    QTimer* leave_;
    QTimer* countdown_;
};

}  // namespace kv
