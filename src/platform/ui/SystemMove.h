#pragma once
// The move of a window without a title bar handed to the window system, as
// the press of a title bar hands it: by the start window, the dialogs and
// the photo windows at the press, by the table and the lobby at the first
// motion of the held button on their band (BandDrag).
//
// The window manager, once it has the move, moves the window until it sees
// the button come up. A release that came before it took the pointer (a
// touchpad tap, or a busy client that reads the press, the motion and the
// release together) never reaches it, and the window stays glued to the
// pointer with the button up until the next click. So the move is handed
// over only while the button is held as the X server has it at that moment
// (the queued events tell what was). A release that still reaches the
// window after the hand-over, which the window manager then missed, ends
// the move all the same: Qt's X11 platform cancels the window manager's move
// at the first release it reads after it handed one over.
//
// Under X11 the window system's move starts from the pointer's place that Qt
// reports: the last pointer event's place in the window, mapped to the screen
// by the window's place as Qt knows it. A window Qt had just moved would give
// the pointer's place off by that move, and the window would trail the
// pointer by as much for the whole move. So a first move goes to the X server
// alone, and Qt learns the window's new place from it.
#include <QPoint>

class QWidget;

namespace kv {

class SystemMove {
public:
    enum class Start {
        // The window system moves the window until the button is up.
        Handed,
        // It cannot (no window manager, or a platform without one): the
        // window follows the pointer itself while the button is held.
        ByHand,
        // The button is already up: the press was a click, and the window
        // stays where it is.
        ButtonUp,
    };

    explicit SystemMove(QWidget& window) : window_(window) {}

    // The move from where the window stands.
    Start start() { return startAt(nullptr); }
    // The window first goes to `to` (where it stands under the pointer as it
    // stood at the press), unless the button is already up.
    Start start(QPoint to) { return startAt(&to); }

private:
    Start startAt(const QPoint* to);

    QWidget& window_;
};

}  // namespace kv
