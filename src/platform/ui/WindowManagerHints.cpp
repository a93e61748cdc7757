#include "platform/ui/WindowManagerHints.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace kv {

namespace {

// WM_HINTS (ICCCM 4.1.2.4): nine 32-bit fields, the flags first and the
// initial state third; the flag that says the state is given, and the states.
constexpr int kHintFields = 9;
constexpr int kFlags = 0;
constexpr int kInitialState = 2;
constexpr std::uint32_t kStateHint = 1u << 1;
constexpr std::uint32_t kNormalState = 1;
constexpr std::uint32_t kIconicState = 3;

}  // namespace

void AskToComeUpAsItStands(QWidget& window)
{
    if (!window.isWindow() || (window.windowState() & Qt::WindowMinimized) || !window.internalWinId())
        return;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    const auto id = xcb_window_t(window.internalWinId());
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(
            c, xcb_get_property(c, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, kHintFields), nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return;
    const int fields = std::min(kHintFields, xcb_get_property_value_length(reply.get()) / 4);
    if (fields <= kInitialState)
        return;
    std::array<std::uint32_t, kHintFields> hints{};
    std::memcpy(hints.data(), xcb_get_property_value(reply.get()), std::size_t(fields) * 4);
    if (!(hints[kFlags] & kStateHint) || hints[kInitialState] != kIconicState)
        return;
    hints[kInitialState] = kNormalState;
    // On Qt's own connection, so that the window's mapping, which follows,
    // reaches the X server after it.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, std::uint32_t(fields),
                        hints.data());
    xcb_flush(c);
}

}  // namespace kv
