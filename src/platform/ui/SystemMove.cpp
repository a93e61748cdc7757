#include "platform/ui/SystemMove.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace kv {

namespace {

xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The atom of the name, or none where no client has named it yet.
xcb_atom_t existingAtom(xcb_connection_t* c, const char* name)
{
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, std::uint16_t(std::strlen(name)), name), nullptr), &std::free);
    return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Whether a window manager runs that moves windows for their programs
// (_NET_WM_MOVERESIZE among the root window's _NET_SUPPORTED). Without one
// the window follows the pointer itself on the program's own pointer events,
// which end with the release, so that no move can outlive the button.
bool windowManagerMoves(xcb_connection_t* c)
{
    const xcb_atom_t supported = existingAtom(c, "_NET_SUPPORTED");
    const xcb_atom_t moveResize = existingAtom(c, "_NET_WM_MOVERESIZE");
    if (supported == XCB_ATOM_NONE || moveResize == XCB_ATOM_NONE)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, moveResize) != atoms + count;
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
    const xcb_atom_t moveResize = existingAtom(c, "_NET_WM_MOVERESIZE");
    if (moveResize == XCB_ATOM_NONE)
        return;
    constexpr std::uint32_t kCancel = 11;
    constexpr std::uint32_t kFromApplication = 1;
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = window;
    e.type = moveResize;
    e.data.data32[2] = kCancel;
    e.data.data32[3] = XCB_BUTTON_INDEX_1;
    e.data.data32[4] = kFromApplication;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&e));
    xcb_flush(c);
}

}  // namespace

SystemMove::~SystemMove() { watchRelease(false); }

SystemMove::Start SystemMove::startAt(const QPoint* to)
{
    QWindow* handle = window_.windowHandle();
    xcb_connection_t* c = x11Connection();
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
        xcb_connection_t* c = x11Connection();
        if (handed_ && c && window_.internalWinId())
            cancelWindowManagerMove(c, xcb_window_t(window_.internalWinId()));
        handed_ = false;
        watchRelease(false);
    }
    return false;
}

}  // namespace kv
