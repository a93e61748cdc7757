#pragma once
// Time as the program reads it, behind an interface that tests replace.
#include <QDateTime>

namespace kv {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since local midnight, with fractions (wraps at 86400).
    virtual double Timer() const = 0;
    virtual QDateTime now() const = 0;
    // Milliseconds of a clock that never goes back nor jumps at midnight.
    virtual qint64 MonotonicMs() const = 0;
};

// The real clock of the machine.
class SystemClock final : public Clock {
public:
    double Timer() const override;
    QDateTime now() const override;
    qint64 MonotonicMs() const override;
};

// A clock that stands still until a test moves it.
class ManualClock final : public Clock {
public:
    double Timer() const override { return seconds_; }
    QDateTime now() const override { return now_; }
    qint64 MonotonicMs() const override { return monotonicMs_; }
    void setTimer(double seconds) { seconds_ = seconds; }
    void setNow(const QDateTime& t) { now_ = t; }
    void setMonotonicMs(qint64 ms) { monotonicMs_ = ms; }

private:
    double seconds_ = 0;
    QDateTime now_;
    qint64 monotonicMs_ = 0;
};

}  // namespace kv
