/*
 * Slides card labels in straight lines over time, driven by one shared timer that ticks every
 * frame while any slide is running. A slide's place comes from its clock rather than a frame
 * count, so a late tick still lands each label at the right spot. The window can also call step
 * itself.
 */
#include "table/ui/CardAnimator.h"

#include <QLabel>
#include <QTimer>

namespace kv {

namespace {
constexpr int kFrameMs = 15;
}

CardAnimator::CardAnimator(QObject* parent) : QObject(parent), timer_(new QTimer(this))
{
    timer_->setInterval(kFrameMs);
    connect(timer_, &QTimer::timeout, this, &CardAnimator::step);
}

void CardAnimator::slide(QLabel* label, QPoint from, QPoint to, int ms, bool dispose)
{
    if (!label)
        return;
    // A label has at most one slide: a new one replaces any it already had.
    for (int i = 0; i < slides_.size(); ++i) {
        if (slides_[i].label == label) {
            slides_.removeAt(i);
            break;
        }
    }
    Slide s;
    s.label = label;
    s.from = from;
    s.to = to;
    // Keeps the division in step from being by zero.
    s.ms = ms > 0 ? ms : 1;
    s.dispose = dispose;
    s.clock.start();
    label->move(from);
    slides_.append(s);
    if (!timer_->isActive())
        timer_->start();
}

bool CardAnimator::isSliding(const QLabel* label) const
{
    for (const Slide& s : slides_)
        if (s.label == label)
            return true;
    return false;
}

void CardAnimator::end(Slide& s)
{
    if (!s.label)
        return;
    s.label->move(s.to);
    if (s.dispose)
        s.label->deleteLater();
}

void CardAnimator::step()
{
    for (int i = 0; i < slides_.size();) {
        Slide& s = slides_[i];
        // For a slide from (0,0) to (100,0) over 200 ms, 50 ms elapsed gives 0.25 and a place of
        // (25,0).
        const double f = double(s.clock.elapsed()) / s.ms;
        // The QPointer is empty once the label is deleted, so such a slide ends without touching
        // it.
        if (!s.label || f >= 1.0) {
            end(s);
            slides_.removeAt(i);
            continue;
        }
        s.label->move(s.from + (s.to - s.from) * f);
        ++i;
    }
    if (slides_.isEmpty())
        timer_->stop();
}

void CardAnimator::finishAll()
{
    // Each label lands at its end place, and disposable ones are deleted.
    for (Slide& s : slides_)
        end(s);
    slides_.clear();
    timer_->stop();
}

}  // namespace kv
