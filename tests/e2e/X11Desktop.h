#pragma once
// A desktop under X with a window manager, for the tests of what a window
// manager does with the club's windows: openbox started on the test's X
// server, the state it gives each window (ICCCM's WM_STATE), and the restore
// a task bar asks of it. Over the connection of Qt's own X11 platform; off X
// (the offscreen platform) there is none.
#include "support/TestSupport.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

#include <cstring>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace kvtest {

// The X server's connection that Qt's X11 platform holds; null off X.
inline xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

inline xcb_atom_t x11Atom(xcb_connection_t* c, const char* name)
{
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

inline xcb_window_t x11Root(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// A 32-bit value of a window's property, or -1 when it has none.
inline long x11Cardinal(xcb_window_t w, const char* property, xcb_atom_t type)
{
    xcb_connection_t* c = x11Connection();
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, x11Atom(c, property), type, 0, 1), nullptr), &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return -1;
    return long(*static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())));
}

// The state the window manager gives a window: ICCCM's WM_STATE.
enum class WmState { None = -1, Withdrawn = 0, Normal = 1, Iconic = 3 };
inline WmState wmState(const QWidget* w)
{
    xcb_connection_t* c = x11Connection();
    return WmState(x11Cardinal(xcb_window_t(w->winId()), "WM_STATE", x11Atom(c, "WM_STATE")));
}
inline const char* wmStateName(WmState s)
{
    switch (s) {
    case WmState::Normal: return "normal";
    case WmState::Iconic: return "iconic";
    case WmState::Withdrawn: return "withdrawn";
    case WmState::None: break;
    }
    return "none";
}

// Whether the window's pixels are on the screen (mapped, its frame too).
inline bool viewable(const QWidget* w)
{
    xcb_connection_t* c = x11Connection();
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> reply(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, xcb_window_t(w->winId())), nullptr),
        &std::free);
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

// What a task bar does when the member clicks a window's entry: it asks the
// window manager to activate the window (EWMH _NET_ACTIVE_WINDOW, from a
// pager or task bar), which brings a minimised window back.
inline void activateFromTaskBar(const QWidget* w)
{
    xcb_connection_t* c = x11Connection();
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = xcb_window_t(w->winId());
    e.type = x11Atom(c, "_NET_ACTIVE_WINDOW");
    e.data.data32[0] = 2;
    e.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, x11Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&e));
    xcb_flush(c);
}

// What a task bar does when the member clicks the entry of the window in
// front: it asks the window manager to minimise the window (ICCCM's
// WM_CHANGE_STATE to the iconic state).
inline void minimiseFromTaskBar(const QWidget* w)
{
    xcb_connection_t* c = x11Connection();
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = xcb_window_t(w->winId());
    e.type = x11Atom(c, "WM_CHANGE_STATE");
    e.data.data32[0] = std::uint32_t(WmState::Iconic);
    xcb_send_event(c, 0, x11Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&e));
    xcb_flush(c);
}

// Whether a task bar shows an entry for the window: the window manager
// lists it among the windows it manages (EWMH _NET_CLIENT_LIST).
inline bool inTaskBar(const QWidget* w)
{
    xcb_connection_t* c = x11Connection();
    const xcb_atom_t list = x11Atom(c, "_NET_CLIENT_LIST");
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, x11Root(c), list, XCB_ATOM_WINDOW, 0, 1024), nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return false;
    const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    const int n = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(ids, ids + n, xcb_window_t(w->winId())) != ids + n;
}

// openbox on the test's X server for as long as the object lives. `running()`
// is false off X or where openbox is not installed (`why()` says which).
class WindowManager {
public:
    WindowManager()
    {
        xcb_connection_t* c = x11Connection();
        if (!c) {
            why_ = "not under X (the offscreen platform has no window manager)";
            return;
        }
        const QString program = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (program.isEmpty()) {
            why_ = "openbox is not installed (scripts/setup.sh installs it)";
            return;
        }
        const xcb_window_t root = x11Root(c);
        if (managed(root)) {
            why_ = "another window manager runs on this X server";
            return;
        }
        process_.setProgram(program);
        process_.setArguments({QStringLiteral("--sm-disable")});
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        // The window manager is at work once it names its check window.
        if (!process_.waitForStarted()
            || !waitUntil([&] { return managed(root); }, 20000)) {
            why_ = "openbox did not start";
            stop();
            return;
        }
        running_ = true;
    }
    ~WindowManager() { stop(); }

    bool running() const { return running_; }
    const char* why() const { return why_; }

private:
    // A window manager is at work: the check window it names on the root
    // window names itself (EWMH); one that ended leaves the root's name of
    // a window that is gone.
    static bool managed(xcb_window_t root)
    {
        const long check = x11Cardinal(root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
        return check > 0 && x11Cardinal(xcb_window_t(check), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW) == check;
    }

    void stop()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(10000))
            process_.kill();
        process_.waitForFinished();
    }

    QProcess process_;
    bool running_ = false;
    const char* why_ = "";
};

}  // namespace kvtest
