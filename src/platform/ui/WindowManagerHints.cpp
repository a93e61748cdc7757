#include "platform/ui/WindowManagerHints.h"

#include "platform/ui/X11Calls.h"

#include <QGuiApplication>
#include <QSet>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace kv {

namespace {

// The X connection of Qt's X11 platform, where the window has its native
// window; none otherwise (off X11, or before the window has one).
xcb_connection_t* connectionOf(const QWidget& window)
{
    return window.isWindow() && window.internalWinId() ? x11::Connection() : nullptr;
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
    if (!c)
        return;
    const bool minimised = window.windowState() & Qt::WindowMinimized;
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
    // Where the window names no state the window manager decides (a window
    // that names none comes up normal): a minimised one names its own.
    const bool asksIconic = (hints[kFlags] & kStateHint) && hints[kInitialState] == kIconicState;
    if (asksIconic == minimised)
        return;
    hints[kFlags] |= kStateHint;
    hints[kInitialState] = minimised ? kIconicState : kNormalState;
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
    const xcb_atom_t wmState = x11::Atom(c, "WM_STATE", true);
    if (wmState == XCB_ATOM_NONE)
        return false;
    // WM_STATE (ICCCM 4.1.3.1): the state first, then the icon window.
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(
            c, xcb_get_property(c, 0, xcb_window_t(window.internalWinId()), wmState, wmState, 0, 1), nullptr),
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

std::optional<bool> ProgramHoldsKeyboardFocus()
{
    xcb_connection_t* c = x11::Connection();
    if (!c)
        return std::nullopt;
    std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr), &std::free);
    if (!focus)
        return std::nullopt;
    // No window, or the window under the pointer (a desktop without a
    // window manager that gives the focus): none of the program's.
    if (focus->focus == XCB_WINDOW_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        return false;
    // The program's windows that have a native window (asking the others
    // for theirs would make one).
    QSet<xcb_window_t> own;
    for (const QWindow* w : QGuiApplication::allWindows())
        if (w->handle())
            own.insert(xcb_window_t(w->winId()));
    const xcb_window_t root = x11::Root(c);
    const auto parentOf = [c](xcb_window_t w) {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr), &std::free);
        return tree ? tree->parent : xcb_window_t(XCB_WINDOW_NONE);
    };
    // The focus on one of the program's windows, or within one (Qt's own
    // pop-ups leave it on their top-level window).
    for (xcb_window_t w = focus->focus; w != XCB_WINDOW_NONE && w != root; w = parentOf(w))
        if (own.contains(w))
            return true;
    // A window manager may hold the focus on a frame of its own around the
    // window it made active: the program's window it names active (EWMH),
    // where the focus is on that window's frame.
    const xcb_atom_t netActive = x11::Atom(c, "_NET_ACTIVE_WINDOW", true);
    if (netActive == XCB_ATOM_NONE)
        return false;
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> active(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, netActive, XCB_ATOM_WINDOW, 0, 1), nullptr), &std::free);
    if (!active || active->format != 32 || xcb_get_property_value_length(active.get()) < 4)
        return false;
    const auto named = *static_cast<const xcb_window_t*>(xcb_get_property_value(active.get()));
    if (!own.contains(named))
        return false;
    for (xcb_window_t w = parentOf(named); w != XCB_WINDOW_NONE && w != root; w = parentOf(w))
        if (w == focus->focus)
            return true;
    return false;
}

void StayOutOfTaskBar(QWidget& window)
{
    xcb_connection_t* c = connectionOf(window);
    if (!c)
        return;
    const xcb_atom_t states = x11::Atom(c, "_NET_WM_STATE");
    const xcb_atom_t skip = x11::Atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    if (states == XCB_ATOM_NONE || skip == XCB_ATOM_NONE)
        return;
    const auto id = xcb_window_t(window.internalWinId());
    // Added to the states the window asks for as it is mapped (Qt keeps the
    // states it finds as it maps the window); on Qt's own connection, so
    // that the mapping reaches the X server after it.
    if (!x11::ListHas(c, id, states, skip))
        xcb_change_property(c, XCB_PROP_MODE_APPEND, id, states, XCB_ATOM_ATOM, 32, 1, &skip);
    // Qt maps a window it held minimised as soon as it is asked for its
    // normal state, before the show: the window manager, which has read the
    // states then, is asked as EWMH has it for a mapped window.
    constexpr std::uint32_t kAdd = 1;
    constexpr std::uint32_t kFromApplication = 1;
    x11::AskWindowManager(c, id, states, {kAdd, skip, 0, kFromApplication, 0});
}

}  // namespace kv
