#include "platform/ui/SystemMove.h"

#include "platform/ui/X11Calls.h"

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

}  // namespace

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
    if (handle->startSystemMove())
        return Start::Handed;
    if (to)
        window_.move(*to);
    return Start::ByHand;
}

}  // namespace kv
