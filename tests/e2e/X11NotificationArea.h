#pragma once
// A notification area of the test's own on the test's X server: the owner
// of the screen's tray selection, announced to the clients as a tray
// announces itself. It embeds nothing; closed, its window goes, as a tray's
// does when its task bar ends (or is restarted without its tray).
#include "X11Desktop.h"

namespace kvtest {

class TestNotificationArea {
public:
    TestNotificationArea() : c_(x11Connection())
    {
        if (!c_)
            return;
        const xcb_window_t root = x11Root(c_);
        window_ = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        const xcb_atom_t selection = x11Atom(c_, "_NET_SYSTEM_TRAY_S0");
        xcb_set_selection_owner(c_, window_, selection, XCB_CURRENT_TIME);
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = root;
        e.type = x11Atom(c_, "MANAGER");
        e.data.data32[0] = XCB_CURRENT_TIME;
        e.data.data32[1] = selection;
        e.data.data32[2] = window_;
        xcb_send_event(c_, 0, root, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&e));
        xcb_flush(c_);
    }
    ~TestNotificationArea() { close(); }
    TestNotificationArea(const TestNotificationArea&) = delete;
    TestNotificationArea& operator=(const TestNotificationArea&) = delete;

    void close()
    {
        if (!window_)
            return;
        xcb_destroy_window(c_, window_);
        xcb_flush(c_);
        window_ = 0;
    }

private:
    xcb_connection_t* c_;
    xcb_window_t window_ = 0;
};

}  // namespace kvtest
