#include "platform/ui/SystemMove.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>

namespace kv {

bool MoveAndHandToWindowSystem(QWidget& window, QPoint to)
{
    QWindow* handle = window.windowHandle();
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!handle || !c || !window.internalWinId()) {
        window.move(to);
        return handle && handle->startSystemMove();
    }
    // A window without a frame: its place is that of its X window. On Qt's
    // own connection, so that the window manager has it before the move.
    const std::uint32_t place[] = {std::uint32_t(to.x()), std::uint32_t(to.y())};
    xcb_configure_window(c, xcb_window_t(window.internalWinId()), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
    if (handle->startSystemMove())
        return true;
    window.move(to);
    return false;
}

}  // namespace kv
