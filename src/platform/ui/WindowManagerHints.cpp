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

// The X connection of Qt's X11 platform and the window's native window, or
// none (off X11, or before the window has its native window).
xcb_connection_t* connectionOf(const QWidget& window)
{
    if (!window.isWindow() || !window.internalWinId())
        return nullptr;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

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
    xcb_connection_t* c = connectionOf(window);
    if (!c || (window.windowState() & Qt::WindowMinimized))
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

bool HeldIconic(const QWidget& window)
{
    xcb_connection_t* c = connectionOf(window);
    if (!c)
        return false;
    static constexpr char kName[] = "WM_STATE";
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof kName - 1, kName), nullptr), &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false;
    // WM_STATE (ICCCM 4.1.3.1): the state first, then the icon window.
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(
            c, xcb_get_property(c, 0, xcb_window_t(window.internalWinId()), atom->atom, atom->atom, 0, 1), nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return false;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())) == kIconicState;
}

void AskToComeBack(QWidget& window)
{
    xcb_connection_t* c = connectionOf(window);
    if (!c)
        return;
    // The window manager, asked to map a window it holds minimised, brings
    // it back (ICCCM 4.1.4); a window on the screen stays as it is.
    xcb_map_window(c, xcb_window_t(window.internalWinId()));
    xcb_flush(c);
}

}  // namespace kv
