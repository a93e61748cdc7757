#pragma once
// Whether the member sees a window minimised, and its way back: the one
// answer every part of the client asks.
//
// The member sees what the window manager holds. Qt's own idea of a window's
// state follows the window manager's reports and can miss one under load:
// the window manager then holds the window minimised while Qt reports it
// normal, and a change of state asked of Qt, which goes to the window
// manager only when Qt believes it a change, sends nothing.
class QWidget;

namespace kv {

// What the window manager holds of a top-level window, and the one request
// the client makes of it past Qt. The desktop's own in the program; tests
// that run where no window manager does hold windows minimised through it.
class WindowManagerState {
public:
    virtual ~WindowManagerState() = default;
    // Whether the window manager holds the window minimised (iconic),
    // whatever Qt believes.
    virtual bool heldIconic(const QWidget& window) const = 0;
    // Asks the window manager to bring back a window it holds minimised.
    virtual void askToComeBack(QWidget& window) = 0;
    // Whether one of the program's windows is the active one (the window
    // manager gave it the keyboard focus): the member works in the program,
    // not in another one.
    virtual bool programActive() const = 0;
};

// The desktop's window manager under X11 (the window's WM_STATE, and its
// map); off X11 no window is held minimised. Whether the program is active
// is the X server's keyboard focus at the asking, which the window manager
// gives: Qt's active window follows it only some time after a switch to
// another program. Off X11 it is Qt's active window.
class X11WindowManagerState final : public WindowManagerState {
public:
    bool heldIconic(const QWidget& window) const override;
    void askToComeBack(QWidget& window) override;
    bool programActive() const override;
};

// Whether the member sees the window minimised: Qt minimised it, or the
// window manager holds the shown window so. (A window the client hid into
// the notification area is the client's own state: the callers add it.)
bool SeenMinimised(const QWidget& window, const WindowManagerState& wm);

// The window brought back from minimised or maximised, however it got
// there: held minimised by the window manager while Qt counts it normal, the
// window would get nothing from Qt, and the client asks for it itself.
void ShowNormal(QWidget& window, WindowManagerState& wm);

// The window brought back from minimised or maximised with nothing of it put
// on the screen: it is left hidden, for a show of the caller's. Qt under X11
// maps a window it holds minimised (after a minimise by the window manager
// too) as soon as its state turns normal, before any show and with no word
// of whether it may take the keyboard, and the window manager activates a
// minimised window that is mapped. So the window is withdrawn (hidden), and
// where Qt holds it minimised its native window is released and a new one,
// of no state, is made; the show that follows maps that one as a new window,
// which takes the keyboard only as the show asks. The widget and its Qt
// window stay the same objects (so do their event filters, properties,
// mask, place and the windows transient for them, which name the new
// native window as they next show); the native window's id changes.
void ShowNormalWithdrawn(QWidget& window);

}  // namespace kv
