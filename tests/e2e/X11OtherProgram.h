#pragma once
// Another program on the test's X server, as the member has one open beside
// the club (a message window, an editor): a plain window of a client of its
// own, on its own connection to the X server, that takes the keyboard the
// window manager gives it. Not a window of the test's own Qt, which the
// club's client would count as one of its program's.
#include "X11Member.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace kvtest {

// The client's Qt counts none of its windows active, as the X server has
// the focus elsewhere. Qt learns a change of the focus from the events that
// follow it and may count a window active a while longer (more than 100 ms,
// longer on a busy machine), however the focus moved: it comes to it.
inline bool qtSeesNoActiveWindow()
{
    return waitUntil([] { return !QApplication::activeWindow(); });
}

class OtherProgram {
public:
    OtherProgram() : c_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(c_))
            return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        window_ = xcb_generate_id(c_);
        const std::uint32_t background = screen->white_pixel;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 600, 500, 320, 160, 1,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, &background);
        const char name[] = "xmessage";
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            std::uint32_t(std::strlen(name)), name);
        // ICCCM's WM_HINTS: it takes the keyboard when given it (the input
        // hint), as a plain program does.
        const std::uint32_t hints[9] = {1 /* InputHint */, 1, 0, 0, 0, 0, 0, 0, 0};
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, hints);
        xcb_map_window(c_, window_);
        xcb_flush(c_);
    }
    ~OtherProgram() { xcb_disconnect(c_); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    xcb_window_t window() const { return window_; }

    // The member switches to it (from the task bar), and it has the keyboard:
    // the window manager holds it active, the X server's focus is on it, and
    // the club's client knows none of its windows is the active one.
    ::testing::AssertionResult takeKeyboard() const
    {
        if (::testing::AssertionResult switched = switchTo(); !switched)
            return switched;
        if (qtSeesNoActiveWindow())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the club's client still counts a window of its own active"
                                             << describe();
    }

    // The member switches to it, and the window manager has given it the
    // keyboard: the return comes as soon as the X server has it so, while
    // the club's client may still count one of its windows active (Qt
    // learns it a moment later).
    ::testing::AssertionResult switchTo() const
    {
        if (!window_)
            return ::testing::AssertionFailure() << "no connection to the X server of its own";
        activateFromTaskBar(window_);
        if (waitUntil([this] { return hasKeyboard(); }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the other program did not get the keyboard" << describe();
    }

    // It has the keyboard: the window manager holds it active and the X
    // server's keyboard focus is on it.
    bool hasKeyboard() const { return window_ && activeWindow() == window_ && inputFocus() == window_; }

    // Where the keyboard is, for a failure's message.
    std::string describe() const
    {
        const QWidget* active = QApplication::activeWindow();
        return " (the window manager's active window " + std::to_string(activeWindow()) + ", the X focus "
               + std::to_string(inputFocus()) + ", the other program's " + std::to_string(window_)
               + ", the client's active window "
               + (active ? std::string(active->metaObject()->className()) : std::string("none")) + ")";
    }

private:
    xcb_connection_t* c_;
    xcb_window_t window_ = 0;
};

}  // namespace kvtest
