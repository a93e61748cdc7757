#pragma once
// What a member sees of the client's windows on a desktop with a window
// manager (X11Desktop.h), and what he does there with the X server's own
// keyboard and mouse: a window shown normal or held minimised, which window
// stands over which and which is active, a free point of a window to click,
// the clicks a window takes, and the letters he types.
#include "X11Desktop.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace kvtest {

// The window stands on the screen as the window manager shows it, and
// the client knows it so. (On the way the window manager may report a
// state or two it passes through.)
inline ::testing::AssertionResult shownNormal(const QWidget* w)
{
    if (kvtest::waitUntil([w] { return wmState(w) == WmState::Normal && viewable(w) && !w->isMinimized(); }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << w->metaObject()->className() << " stayed "
                                         << wmStateName(wmState(w)) << (viewable(w) ? "" : ", not on the screen")
                                         << (w->isMinimized() ? ", minimised for the client" : "");
}

// The window manager holds the window minimised: the member sees it so.
inline bool iconic(const QWidget* w) { return wmState(w) == WmState::Iconic && !viewable(w); }

// The atoms of a window's list property (as _NET_WM_STATE).
inline std::vector<xcb_atom_t> x11Atoms(xcb_window_t w, const char* property)
{
    xcb_connection_t* c = x11Connection();
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, x11Atom(c, property), XCB_ATOM_ATOM, 0, 64), nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return {};
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    return {atoms, atoms + xcb_get_property_value_length(reply.get()) / 4};
}

// Whether the window stands over `other` on the screen: the window
// manager's frames (the root window's children) in their stacking order.
inline bool stacksAbove(xcb_window_t w, xcb_window_t other)
{
    xcb_connection_t* c = x11Connection();
    const xcb_window_t root = x11Root(c);
    const auto frameOf = [&](xcb_window_t id) {
        for (;;) {
            std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
                xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr), &std::free);
            if (!tree || tree->parent == root || tree->parent == XCB_WINDOW_NONE)
                return id;
            id = tree->parent;
        }
    };
    const xcb_window_t upper = frameOf(w);
    const xcb_window_t lower = frameOf(other);
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr), &std::free);
    if (!tree)
        return false;
    // Bottom first.
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int n = xcb_query_tree_children_length(tree.get());
    const auto at = [&](xcb_window_t id) { return std::find(children, children + n, id) - children; };
    return at(upper) < n && at(lower) < n && at(upper) > at(lower);
}
inline bool stacksAbove(const QWidget* w, const QWidget* other)
{
    return stacksAbove(xcb_window_t(w->winId()), xcb_window_t(other->winId()));
}

// The window the window manager holds active (EWMH), or none (0).
inline xcb_window_t activeWindow()
{
    const long w = x11Cardinal(x11Root(x11Connection()), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    return w > 0 ? xcb_window_t(w) : xcb_window_t(XCB_WINDOW_NONE);
}

// The window that has the X server's keyboard focus (none: 0).
inline xcb_window_t inputFocus()
{
    xcb_connection_t* c = x11Connection();
    std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr), &std::free);
    return reply ? reply->focus : xcb_window_t(XCB_WINDOW_NONE);
}

// Whether `w` has the member's keys: the window Qt, the window manager and
// the X server each hold active.
inline bool holdsTheKeys(const QWidget* w)
{
    const auto id = xcb_window_t(w->winId());
    return w->isActiveWindow() && activeWindow() == id && inputFocus() == id;
}

// The member clicks the middle of `w` with the X server's own mouse.
inline ::testing::AssertionResult x11Click(const QWidget* w)
{
    const QWidget* top = w->window();
    if (!x11PointerTo(x11Place(top) + w->mapTo(top, w->rect().center())) || !x11LeftButton(true)
        || !x11LeftButton(false))
        return ::testing::AssertionFailure() << "the X server took no fake input";
    return ::testing::AssertionSuccess();
}

// Whether a task bar shows the window as an entry of its own, minimised:
// the window manager holds it minimised, lists it among its windows, and
// the window does not ask to be left out of the task bars.
inline bool minimisedInTaskBar(const QWidget* w)
{
    const std::vector<xcb_atom_t> states = x11Atoms(xcb_window_t(w->winId()), "_NET_WM_STATE");
    const xcb_atom_t skip = x11Atom(x11Connection(), "_NET_WM_STATE_SKIP_TASKBAR");
    return iconic(w) && inTaskBar(w) && std::find(states.begin(), states.end(), skip) == states.end();
}

// The member types `text` (small letters) on the X server's keyboard.
inline ::testing::AssertionResult x11Type(const QString& text)
{
    xcb_connection_t* c = x11Connection();
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> map(
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, std::uint8_t(count)),
                                       nullptr),
        &std::free);
    if (!map)
        return ::testing::AssertionFailure() << "no keyboard mapping";
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
    for (const QChar ch : text) {
        // A small Latin letter's keysym is its code, the first of its key.
        std::uint8_t code = 0;
        for (int k = 0; k < count && !code; ++k)
            if (syms[k * map->keysyms_per_keycode] == xcb_keysym_t(ch.unicode()))
                code = std::uint8_t(setup->min_keycode + k);
        if (!code)
            return ::testing::AssertionFailure() << "no key for " << ch.toLatin1();
        if (!detail::x11FakeInput(XCB_KEY_PRESS, code, QPoint()) || !detail::x11FakeInput(XCB_KEY_RELEASE, code, QPoint()))
            return ::testing::AssertionFailure() << "the X server took no fake input";
    }
    return ::testing::AssertionSuccess();
}

// A point of `area` of the window on the window's own background (no
// control under it), inside its outline and under none of the client's
// other windows; (-1, -1) where there is none.
inline QPoint backgroundPoint(const QWidget* w, const QRect& area)
{
    const QRegion drawn = w->mask().isEmpty() ? QRegion(w->rect()) : w->mask();
    const auto covered = [w](QPoint at) {
        for (const QWidget* other : QApplication::topLevelWidgets())
            if (other != w && other->isVisible() && other->frameGeometry().contains(w->mapToGlobal(at)))
                return true;
        return false;
    };
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); x += 3)
            if (drawn.contains(QPoint(x, y)) && !w->childAt(QPoint(x, y)) && !covered(QPoint(x, y)))
                return {x, y};
    return {-1, -1};
}

// Counts the mouse button releases a window takes.
class ReleaseCounter : public QObject {
public:
    explicit ReleaseCounter(QWidget* w) : w_(w) { w->installEventFilter(this); }
    ~ReleaseCounter() override { w_->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == w_ && e->type() == QEvent::MouseButtonRelease)
            ++count;
        return false;
    }

private:
    QWidget* w_;
};

}  // namespace kvtest
