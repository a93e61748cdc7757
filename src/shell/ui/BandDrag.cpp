#include "shell/ui/BandDrag.h"

#include <QWidget>

namespace kv {

void BandDrag::press(QPoint pressedAt)
{
    pressedAt_ = pressedAt;
    armed_ = false;
    started_ = false;
    following_ = false;
}

void BandDrag::arm() { armed_ = true; }

void BandDrag::stop()
{
    armed_ = false;
    following_ = false;
}

bool BandDrag::follow(QPoint at, bool leftHeld)
{
    if (!leftHeld) {
        stop();
        return false;
    }
    if (armed_ && at != pressedAt_) {
        armed_ = false;
        // Catch up with the pointer first: the window system's move keeps the
        // window where it stands relative to the pointer when it takes over.
        grip_ = pressedAt_ - window_.pos();
        const SystemMove::Start start = move_.start(at - grip_);
        if (start == SystemMove::Start::ButtonUp)
            return false;
        started_ = true;
        following_ = start == SystemMove::Start::ByHand;
        return true;
    }
    if (following_)
        window_.move(at - grip_);
    return armed_ || following_;
}

}  // namespace kv
