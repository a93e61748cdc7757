#pragma once
// The drag of a window without a title bar by its top band. A left press on
// the band only arms it: a press and release without motion is a click and
// leaves the window where it is (nor can the window system take a quick
// click for the start of a move and leave the window on the pointer). The
// first motion of the held button starts the drag: the window first moves by
// what the pointer travelled since the press, so that it stands under the
// pointer as it stood at the press, and then the window system moves it while
// the button is held. Where the platform cannot move it (no window manager),
// the window follows the pointer itself until the button is up. A button
// already up when the motion comes (the press, the motion and the release
// read together) leaves the window where it is: see SystemMove.
#include "platform/ui/SystemMove.h"

#include <QPoint>

class QWidget;

namespace kv {

class BandDrag {
public:
    explicit BandDrag(QWidget& window) : window_(window), move_(window) {}

    // A press of a mouse button, at the pointer's place on the screen: the
    // drag is not armed until `arm`.
    void press(QPoint pressedAt);
    // The press was a left press on the band.
    void arm();
    // The button is up.
    void stop();
    // A move of the pointer, at its place on the screen, with the left
    // button held or not. True when the move belongs to the drag (the drag
    // waits for motion, starts, or the window follows the pointer), so that
    // the window takes it for nothing else.
    bool follow(QPoint at, bool leftHeld);

    // Whether a drag started since the last press.
    bool started() const { return started_; }

private:
    QWidget& window_;
    SystemMove move_;
    QPoint pressedAt_;
    bool armed_ = false;
    bool started_ = false;
    // While the window follows the pointer itself: the pointer's offset
    // from the window's top left corner.
    bool following_ = false;
    QPoint grip_;
};

}  // namespace kv
