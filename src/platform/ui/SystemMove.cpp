#include "platform/ui/SystemMove.h"

#include "platform/ui/X11Calls.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace kv {

namespace {

// Whether a window manager runs that moves windows for their programs
// (_NET_WM_MOVERESIZE among the root window's _NET_SUPPORTED). Without one
// the window follows the pointer itself on the program's own pointer events,
// which end with the release, so that no move can outlive the button.
bool windowManagerMoves(xcb_connection_t* c)
{
    return x11::ListHas(c, x11::Root(c), x11::Atom(c, "_NET_SUPPORTED", true),
                        x11::Atom(c, "_NET_WM_MOVERESIZE", true));
}

// Whether the left button is held now, as the X server has it when it reads
// this question (after every input it took before).
bool leftButtonHeld(xcb_connection_t* c, xcb_window_t window)
{
    std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, window), nullptr), &std::free);
    return reply && (reply->mask & XCB_BUTTON_MASK_1);
}

// The window manager's move of the window ends where it started (EWMH
// _NET_WM_MOVERESIZE with the action _NET_WM_MOVERESIZE_CANCEL).
void cancelWindowManagerMove(xcb_connection_t* c, xcb_window_t window)
{
    const xcb_atom_t moveResize = x11::Atom(c, "_NET_WM_MOVERESIZE", true);
    if (moveResize == XCB_ATOM_NONE)
        return;
    constexpr std::uint32_t kCancel = 11;
    constexpr std::uint32_t kFromApplication = 1;
    x11::AskWindowManager(c, window, moveResize, {0, 0, kCancel, XCB_BUTTON_INDEX_1, kFromApplication});
}

}  // namespace

SystemMove::~SystemMove() { watchRelease(false); }

SystemMove::Start SystemMove::startAt(const QPoint* to)
{
    QWindow* handle = window_.windowHandle();
    xcb_connection_t* c = x11::Connection();
    const auto id = xcb_window_t(window_.internalWinId());
    if (!handle || !c || !id || !windowManagerMoves(c)) {
        if (to)
            window_.move(*to);
        return handle && handle->startSystemMove() ? Start::Handed : Start::ByHand;
    }
    if (!leftButtonHeld(c, id))
        return Start::ButtonUp;
    if (to && *to != window_.pos()) {
        // A window without a frame: its place is that of its X window. On
        // Qt's own connection, so that the window manager has it before the
        // move.
        const std::uint32_t place[] = {std::uint32_t(to->x()), std::uint32_t(to->y())};
        xcb_configure_window(c, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
    }
    if (handle->startSystemMove()) {
        handed_ = true;
        watchRelease(true);
        return Start::Handed;
    }
    if (to)
        window_.move(*to);
    return Start::ByHand;
}

void SystemMove::watchRelease(bool on)
{
    if (!qGuiApp)
        return;
    if (on)
        qGuiApp->installEventFilter(this);
    else
        qGuiApp->removeEventFilter(this);
}

bool SystemMove::eventFilter(QObject* watched, QEvent* e)
{
    // The pointer's events reach the program's windows first (and its
    // widgets after): the release may come at any of them, the pointer
    // having moved since the press.
    if (!qobject_cast<QWindow*>(watched))
        return false;
    if (e->type() == QEvent::MouseButtonPress) {
        // A new press: the window manager took the last move's release.
        handed_ = false;
        watchRelease(false);
    } else if (e->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        // The release came before the window manager took the pointer: it
        // waits for a release that will not come.
        xcb_connection_t* c = x11::Connection();
        if (handed_ && c && window_.internalWinId())
            cancelWindowManagerMove(c, xcb_window_t(window_.internalWinId()));
        handed_ = false;
        watchRelease(false);
    }
    return false;
}

}  // namespace kv
