/*
 * Keeps three QTimers in step with the model's timer states. Each timeout runs its event handler,
 * then sync(), because the handler may enable, disable or re-time any timer, and then afterTick.
 * bind() lets the binding resync one timer at a time.
 */
#include "table/ui/TableTimerDriver.h"

#include "engine/TableEngine.h"
#include "shell/ui/ControlBinding.h"
#include "table/ui/TableDrawing.h"
#include "table/TableEvents.h"

#include <QTimer>

namespace kv {

namespace {

void Follow(QTimer* timer, const TimerState& model, int fallbackMs)
{
    // A zero or negative model interval falls back: TimerV with interval 0 runs every 1000 ms.
    FollowTimer(*timer, model.Enabled, model.Interval > 0 ? model.Interval : fallbackMs);
}

}  // namespace

TableTimerDriver::TableTimerDriver(TableEngine& table, TableEvents& events, QObject* parent)
    : QObject(parent), t_(table), ev_(events), pause_(new QTimer(this)), leave_(new QTimer(this)),
      countdown_(new QTimer(this))
{
    // A generic lambda, so each step's own lambda type is captured by value.
    auto tick = [this](QTimer* timer, auto step) {
        connect(timer, &QTimer::timeout, this, [this, step] {
            step();
            sync();
            if (afterTick)
                afterTick();
        });
    };
    tick(pause_, [this] { ev_.TimerV_Timer(); });
    tick(leave_, [this] { ev_.TimerKraj_Timer(); });
    tick(countdown_, [this] { ev_.timerOdbrojava_Timer(); });
}

void TableTimerDriver::sync()
{
    Follow(pause_, t_.TimerV, 1000);
    Follow(leave_, t_.TimerKraj, 500);
    Follow(countdown_, t_.timerOdbrojava, 1000);
}

void TableTimerDriver::bind(ControlBinding& b)
{
    b.bind(QStringLiteral("TimerV"), {pause_}, [this] { Follow(pause_, t_.TimerV, 1000); });
    b.bind(QStringLiteral("TimerKraj"), {leave_}, [this] { Follow(leave_, t_.TimerKraj, 500); });
    b.bind(QStringLiteral("timerOdbrojava"), {countdown_}, [this] { Follow(countdown_, t_.timerOdbrojava, 1000); });
}

}  // namespace kv
