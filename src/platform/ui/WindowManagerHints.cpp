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

// The atom of `name`.
xcb_atom_t atomNamed(xcb_connection_t* c, const char* name)
{
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr), &std::free);
    return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
}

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

void StayOutOfTaskBar(QWidget& window)
{
    xcb_connection_t* c = connectionOf(window);
    if (!c)
        return;
    const xcb_atom_t states = atomNamed(c, "_NET_WM_STATE");
    const xcb_atom_t skip = atomNamed(c, "_NET_WM_STATE_SKIP_TASKBAR");
    if (states == XCB_ATOM_NONE || skip == XCB_ATOM_NONE)
        return;
    const auto id = xcb_window_t(window.internalWinId());
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, states, XCB_ATOM_ATOM, 0, 64), nullptr), &std::free);
    bool asked = false;
    if (reply && reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        const int n = xcb_get_property_value_length(reply.get()) / 4;
        asked = std::find(atoms, atoms + n, skip) != atoms + n;
    }
    // Added to the states the window asks for as it is mapped (Qt keeps the
    // states it finds as it maps the window); on Qt's own connection, so
    // that the mapping reaches the X server after it.
    if (!asked)
        xcb_change_property(c, XCB_PROP_MODE_APPEND, id, states, XCB_ATOM_ATOM, 32, 1, &skip);
    // Qt maps a window it held minimised as soon as it is asked for its
    // normal state, before the show: the window manager, which has read the
    // states then, is asked as EWMH has it for a mapped window.
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = id;
    e.type = states;
    e.data.data32[0] = 1;  // add
    e.data.data32[1] = skip;
    e.data.data32[3] = 1;  // asked by the application
    xcb_send_event(c, 0, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&e));
    xcb_flush(c);
}

}  // namespace kv
