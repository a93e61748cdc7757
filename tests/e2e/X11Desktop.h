#pragma once
// A desktop under X with a window manager, for the tests of what a window
// manager does with the club's windows: openbox started on the test's X
// server, the state it gives each window (ICCCM's WM_STATE), the restore a
// task bar asks of it, and the member's own mouse on the X server. Over the
// connection of Qt's own X11 platform; off X (the offscreen platform) there
// is none.
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

#include <cstring>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <csignal>
#include <memory>
#include <sys/types.h>
#include <sys/uio.h>
#include <vector>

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

// Where the window's top left corner stands on the screen, as the X server
// has it. While the window manager moves a window the client learns its
// place only when the move ends.
inline QPoint x11Place(const QWidget* w)
{
    xcb_connection_t* c = x11Connection();
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> reply(
        xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, xcb_window_t(w->winId()), x11Root(c), 0, 0), nullptr),
        &std::free);
    return reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint(-100000, -100000);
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

// A request about a window to the window manager, as other clients (a task
// bar) send it: a client message of the given type with two data fields, to
// the root window.
inline void askWindowManager(xcb_window_t w, const char* type, std::uint32_t data0, std::uint32_t data1)
{
    xcb_connection_t* c = x11Connection();
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = w;
    e.type = x11Atom(c, type);
    e.data.data32[0] = data0;
    e.data.data32[1] = data1;
    xcb_send_event(c, 0, x11Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&e));
    xcb_flush(c);
}

inline void askWindowManager(const QWidget* w, const char* type, std::uint32_t data0, std::uint32_t data1)
{
    askWindowManager(xcb_window_t(w->winId()), type, data0, data1);
}

// What a task bar does when the member clicks a window's entry: it asks the
// window manager to activate the window (EWMH _NET_ACTIVE_WINDOW, from a
// pager or task bar), which brings a minimised window back.
inline void activateFromTaskBar(xcb_window_t w)
{
    // Source 2: a pager or task bar.
    askWindowManager(w, "_NET_ACTIVE_WINDOW", 2, XCB_CURRENT_TIME);
}
inline void activateFromTaskBar(const QWidget* w) { activateFromTaskBar(xcb_window_t(w->winId())); }

// The activations of windows asked of the window manager (EWMH
// _NET_ACTIVE_WINDOW messages to the root window, from any client) from the
// object's making on, read on a connection of its own, which takes them as
// the window manager does. The window manager handles them in the order
// they came; a focus a client sets itself comes past them.
class ActivationRequests {
public:
    ActivationRequests() : c_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(c_))
            return;
        // Qt sends its requests for the root's structure events, a task bar
        // for its children's.
        const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, x11Root(c_), XCB_CW_EVENT_MASK, &events);
        // Its answer comes once the server has taken the selection too.
        type_ = x11Atom(c_, "_NET_ACTIVE_WINDOW");
    }
    ~ActivationRequests() { xcb_disconnect(c_); }
    ActivationRequests(const ActivationRequests&) = delete;
    ActivationRequests& operator=(const ActivationRequests&) = delete;

    // The windows whose activation was asked, in order: every request the
    // X server had taken at the call.
    const std::vector<xcb_window_t>& windows()
    {
        if (xcb_connection_has_error(c_))
            return windows_;
        // The server passes on what it took before it answers.
        std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
            const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e);
            if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE && m->type == type_)
                windows_.push_back(m->window);
            std::free(e);
        }
        return windows_;
    }

private:
    xcb_connection_t* c_;
    xcb_atom_t type_ = XCB_ATOM_NONE;
    std::vector<xcb_window_t> windows_;
};

// The member's mouse as the X server sees it (the XTEST extension's fake
// input, which the window manager takes for a real mouse, unlike the events
// a test sends to a widget): the pointer moved to a place of the screen, the
// left button pressed or released where it stands. Each returns false when
// the server refused it or has no XTEST.
namespace detail {
inline bool x11FakeInput(std::uint8_t type, std::uint8_t code, QPoint at)
{
    // XTEST's FakeInput request, which libxcb's core library can send
    // without the extension's own library.
    static xcb_extension_t xtest{"XTEST", 0};
    struct FakeInput {
        std::uint8_t majorOpcode;  // filled in by xcb
        std::uint8_t minorOpcode;
        std::uint16_t length;
        std::uint8_t type;
        std::uint8_t detail;
        std::uint8_t pad0[2];
        std::uint32_t time;
        std::uint32_t root;
        std::uint8_t pad1[8];
        std::int16_t rootX;
        std::int16_t rootY;
        std::uint8_t pad2[7];
        std::uint8_t deviceId;
    };
    static_assert(sizeof(FakeInput) == 36);
    xcb_connection_t* c = x11Connection();
    if (!c)
        return false;
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xtest);
    if (!ext || !ext->present)
        return false;
    FakeInput request{};
    request.type = type;
    request.detail = code;
    request.time = XCB_CURRENT_TIME;
    request.root = x11Root(c);
    request.rootX = std::int16_t(at.x());
    request.rootY = std::int16_t(at.y());
    iovec parts[4] = {};
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    const xcb_protocol_request_t protocol{2, &xtest, 2 /* FakeInput */, 1};
    const xcb_void_cookie_t cookie{xcb_send_request(c, XCB_REQUEST_CHECKED, parts + 2, &protocol)};
    std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(xcb_request_check(c, cookie), &std::free);
    return !error;
}
}  // namespace detail

inline bool x11PointerTo(QPoint at) { return detail::x11FakeInput(XCB_MOTION_NOTIFY, 0, at); }
inline bool x11LeftButton(bool down)
{
    return detail::x11FakeInput(down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, XCB_BUTTON_INDEX_1, QPoint());
}

// What a task bar does when the member clicks the entry of the window in
// front: it asks the window manager to minimise the window (ICCCM's
// WM_CHANGE_STATE to the iconic state).
inline void minimiseFromTaskBar(const QWidget* w)
{
    askWindowManager(w, "WM_CHANGE_STATE", std::uint32_t(WmState::Iconic), 0);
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

    // Holds the window manager still, as a busy one is for a moment: it
    // reads nothing of what the X server passes it from the return until
    // `hold(false)`.
    bool hold(bool still)
    {
        const auto pid = pid_t(process_.processId());
        if (!running_ || ::kill(pid, still ? SIGSTOP : SIGCONT) != 0)
            return false;
        held_ = still;
        // The signal takes effect on the process's own time: the call
        // returns once the system reports it stopped, or running again.
        const QString stat = QStringLiteral("/proc/%1/stat").arg(pid);
        return waitUntil([&] {
            QFile f(stat);
            if (!f.open(QIODevice::ReadOnly))
                return false;
            // "pid (name) S ...": the state follows the name's parenthesis.
            const QByteArray line = f.readAll();
            const qsizetype at = line.lastIndexOf(") ");
            return at >= 0 && at + 2 < line.size() && (line[at + 2] == 'T') == still;
        });
    }

    // Waits until the window manager has handled what the X server passed it
    // before the call (a window's move, or the start of a move the client
    // asked for, which grabs the pointer for the window manager). It handles
    // its messages in order, so its answer to a later one tells: the frame
    // extents it gives a window of the test's own that it does not manage.
    bool sync()
    {
        xcb_connection_t* c = x11Connection();
        if (!running_ || !c)
            return false;
        if (probe_ == XCB_WINDOW_NONE) {
            probe_ = xcb_generate_id(c);
            xcb_create_window(c, XCB_COPY_FROM_PARENT, probe_, x11Root(c), 0, 0, 1, 1, 0,
                              XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        }
        const xcb_atom_t extents = x11Atom(c, "_NET_FRAME_EXTENTS");
        xcb_delete_property(c, probe_, extents);
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = probe_;
        e.type = x11Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
        const auto ask = [&] {
            xcb_send_event(c, 0, x11Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                           reinterpret_cast<const char*>(&e));
            xcb_flush(c);
        };
        ask();
        // Just started, openbox left the first question unanswered (and a
        // window's map before it unread) until another message came: it is
        // asked again while no answer comes. An answer to a later question
        // tells as much.
        QElapsedTimer asked;
        asked.start();
        return waitUntil([&] {
            if (x11Cardinal(probe_, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL) >= 0)
                return true;
            if (asked.elapsed() >= 250) {
                ask();
                asked.restart();
            }
            return false;
        });
    }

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
        if (probe_ != XCB_WINDOW_NONE && x11Connection())
            xcb_destroy_window(x11Connection(), probe_);
        probe_ = XCB_WINDOW_NONE;
        if (process_.state() == QProcess::NotRunning)
            return;
        if (held_)
            hold(false);
        process_.terminate();
        if (!process_.waitForFinished(10000))
            process_.kill();
        process_.waitForFinished();
    }

    QProcess process_;
    bool running_ = false;
    bool held_ = false;
    xcb_window_t probe_ = XCB_WINDOW_NONE;
    const char* why_ = "";
};

}  // namespace kvtest
