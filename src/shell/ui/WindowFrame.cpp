/*
 * Paces a window's frames: schedule() starts a single-shot precise timer that fires one refresh
 * period after the last drawn frame, so many reads in between still give one frame. When the timer
 * fires, a shown window is drawn whole; an unseen one gets only renderUnseen() and is marked
 * stale. The event filter draws a stale window as soon as it shows again. drawn() stops the timer,
 * clears stale and restarts the clock that the next delay counts from.
 */
#include "shell/ui/WindowFrame.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace kv {

WindowFrame::WindowFrame(FramePainter& painter) : painter_(painter)
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { frame(); });
}

WindowFrame::~WindowFrame()
{
    if (window_)
        window_->removeEventFilter(this);
}

void WindowFrame::watch(QWidget* window)
{
    if (window_ == window)
        return;
    if (window_)
        window_->removeEventFilter(this);
    window_ = window;
    if (window)
        window->installEventFilter(this);
}

int WindowFrame::periodMs() const
{
    const QScreen* screen = window_ ? window_->screen() : nullptr;
    // At 144 Hz the period is 1000 / 144 = 6 ms; a rate below 1 Hz counts as 60 Hz, and the result
    // is held to 1..100 ms.
    const qreal hz = screen ? screen->refreshRate() : 0;
    // A screen that tells no rate refreshes sixty times a second.
    return std::clamp(int(1000 / (hz >= 1 ? hz : 60.0)), 1, 100);
}

bool WindowFrame::seen() const { return window_ && window_->isVisible() && !window_->isMinimized(); }

void WindowFrame::schedule()
{
    // A running timer already holds the next frame, so later reads add none.
    if (!window_ || timer_.isActive())
        return;
    // The first frame after a quiet spell comes at once; the next one waits
    // for the screen's next refresh.
    const qint64 since = last_.isValid() ? last_.elapsed() : periodMs();
    // At 60 Hz (16 ms), 5 ms after the last frame the timer waits 11 ms; after 40 ms it waits 0.
    timer_.start(int(std::max<qint64>(0, periodMs() - since)));
}

void WindowFrame::drawn()
{
    timer_.stop();
    stale_ = false;
    last_.start();
}

void WindowFrame::frame()
{
    if (seen()) {
        painter_.renderFrame();
        return;
    }
    stale_ = true;
    painter_.renderUnseen();
}

bool WindowFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && stale_ && (event->type() == QEvent::Show || event->type() == QEvent::WindowStateChange)
        && seen())
        painter_.renderFrame();
    return QObject::eventFilter(watched, event);
}

}  // namespace kv
