#pragma once
// A notification area of the test's own on the test's X server: the owner
// of the screen's tray selection, announced to the clients as a tray
// announces itself. It shows the icons docked in it (the system tray
// protocol, with XEmbed's notice that makes the icon map itself) in a small
// window at the screen's bottom right corner, where the member clicks them
// with the X server's own mouse. Closed, its window goes, as a tray's does
// when its task bar ends (or is restarted without its tray); the icons it
// held go back to the root window, unmapped.
#include "X11Desktop.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace kvtest {

class TestNotificationArea final : public QAbstractNativeEventFilter {
public:
    TestNotificationArea() : c_(x11Connection())
    {
        if (!c_)
            return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        opcode_ = x11Atom(c_, "_NET_SYSTEM_TRAY_OPCODE");
        xembed_ = x11Atom(c_, "_XEMBED");
        window_ = xcb_generate_id(c_);
        // Left alone by the window manager, as a task bar's tray is kept
        // out of the windows it manages.
        const std::uint32_t values[] = {screen->black_pixel, 1};
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root,
                          std::int16_t(screen->width_in_pixels - kSide), std::int16_t(screen->height_in_pixels - kSide),
                          kSide, kSide, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(c_, window_);
        // The icons ask to be docked once they learn of the area.
        QCoreApplication::instance()->installNativeEventFilter(this);
        const xcb_atom_t selection = x11Atom(c_, "_NET_SYSTEM_TRAY_S0");
        xcb_set_selection_owner(c_, window_, selection, XCB_CURRENT_TIME);
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = screen->root;
        e.type = x11Atom(c_, "MANAGER");
        e.data.data32[0] = XCB_CURRENT_TIME;
        e.data.data32[1] = selection;
        e.data.data32[2] = window_;
        xcb_send_event(c_, 0, screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&e));
        xcb_flush(c_);
    }
    ~TestNotificationArea() override { close(); }
    TestNotificationArea(const TestNotificationArea&) = delete;
    TestNotificationArea& operator=(const TestNotificationArea&) = delete;

    void close()
    {
        if (!window_)
            return;
        QCoreApplication::instance()->removeNativeEventFilter(this);
        // The icon, which its program may have closed already: an error
        // about a window that is gone is the test's, not its program's.
        if (icon_) {
            std::free(xcb_request_check(c_, xcb_unmap_window_checked(c_, icon_)));
            std::free(xcb_request_check(c_, xcb_reparent_window_checked(c_, icon_, x11Root(c_), 0, 0)));
        }
        xcb_destroy_window(c_, window_);
        xcb_flush(c_);
        window_ = 0;
        icon_ = 0;
    }

    // The icon docked last, on the screen in the area.
    bool iconShown() const { return window_ && icon_ && viewable(icon_); }
    xcb_window_t icon() const { return icon_; }

    // The member clicks the icon with the X server's own mouse. The area
    // comes up over the windows first, as a task bar stays over them.
    bool clickIcon()
    {
        if (!iconShown())
            return false;
        const std::uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(c_, window_, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
            xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, icon_, x11Root(c_), 0, 0), nullptr),
            &std::free);
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> size(
            xcb_get_geometry_reply(c_, xcb_get_geometry(c_, icon_), nullptr), &std::free);
        if (!at || !size)
            return false;
        const QPoint middle(at->dst_x + size->width / 2, at->dst_y + size->height / 2);
        return x11PointerTo(middle) && x11LeftButton(true) && x11LeftButton(false);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(event);
        // SYSTEM_TRAY_REQUEST_DOCK (0), with the icon's window.
        if (!window_ || m->window != window_ || m->type != opcode_ || m->format != 32 || m->data.data32[1] != 0)
            return false;
        dock(m->data.data32[2]);
        return true;
    }

private:
    static constexpr int kSide = 24;

    static bool viewable(xcb_window_t w)
    {
        xcb_connection_t* c = x11Connection();
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> reply(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr), &std::free);
        return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    void dock(xcb_window_t icon)
    {
        icon_ = icon;
        xcb_reparent_window(c_, icon, window_, 0, 0);
        // XEMBED_EMBEDDED_NOTIFY (0), with the embedder and the protocol's
        // version: the icon maps itself on it.
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = icon;
        e.type = xembed_;
        e.data.data32[0] = XCB_CURRENT_TIME;
        e.data.data32[1] = 0;
        e.data.data32[3] = window_;
        e.data.data32[4] = 0;
        xcb_send_event(c_, 0, icon, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
        xcb_flush(c_);
    }

    xcb_connection_t* c_;
    xcb_window_t window_ = 0;
    xcb_window_t icon_ = 0;
    xcb_atom_t opcode_ = XCB_ATOM_NONE;
    xcb_atom_t xembed_ = XCB_ATOM_NONE;
};

// The member clicks the client's icon in the notification area; the client
// has handled the click, and the window manager what the client asked of it
// then.
inline ::testing::AssertionResult iconClicked(TestNotificationArea& area, WindowManager& wm)
{
    // Counts the presses the icon takes.
    class Presses final : public QObject {
    public:
        explicit Presses(QWidget* w) { w->installEventFilter(this); }
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::MouseButtonPress)
                ++count;
            return false;
        }
    };
    QWidget* icon = QWidget::find(WId(area.icon()));
    if (!icon)
        return ::testing::AssertionFailure() << "the area shows no icon of the client";
    Presses presses(icon);
    if (!area.clickIcon())
        return ::testing::AssertionFailure() << "the X server took no click on the icon";
    if (!waitUntil([&] { return presses.count > 0; }))
        return ::testing::AssertionFailure() << "the icon took no press";
    settleEvents();
    if (!wm.sync())
        return ::testing::AssertionFailure() << "the window manager did not answer";
    return ::testing::AssertionSuccess();
}

}  // namespace kvtest
