#pragma once
// Whether a window the client shows or brings forward takes the keyboard:
// the one rule of the client.
//
// A window the member's own click leads to is the window he works in next:
// it takes the keyboard, as the window manager gives it. One that a server's
// message or a timer shows or brings forward takes it only while the member
// works in the program, one of its windows active when the step began: a
// member who works in another program keeps his keys there, and the window
// comes up without the keyboard (brought to the front, it is raised alone).
// A click in one of the program's windows makes the program active before
// its step begins; a click outside them (the notification-area icon or its
// menu, a task-bar entry) is the member's all the same, and its step says
// so.
#include <optional>

class QWidget;
class QWindow;

namespace kv {

class WindowManagerState;

class KeyboardRule {
public:
    explicit KeyboardRule(const WindowManagerState& wm) : wm_(wm) {}
    KeyboardRule(const KeyboardRule&) = delete;
    KeyboardRule& operator=(const KeyboardRule&) = delete;

    // A step of the client that may show more than one window (the way back
    // to the lobby shows the table a moment and then the lobby, which changes
    // the program's active window): the answer is asked once, at its start,
    // and its windows follow it. A step within a running one follows the
    // running one's answer.
    class Step {
    public:
        explicit Step(KeyboardRule& rule) : Step(rule, std::nullopt) {}
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    protected:
        // `answer`: the step's own; none asks the window manager.
        Step(KeyboardRule& rule, std::optional<bool> answer);

    private:
        KeyboardRule& rule_;
        bool outer_;
    };

    // The step of a member's own click outside the program's windows (the
    // notification area's icon or its menu, a task-bar entry): its windows
    // take the keyboard though none of the program's was active. Within a
    // running step (the client's own way back to the lobby restores the
    // table it hides) it follows that step.
    class MembersClick final : public Step {
    public:
        explicit MembersClick(KeyboardRule& rule) : Step(rule, true) {}
    };

    // Whether the windows of the running step take the keyboard: its answer,
    // or, outside a step, whether one of the program's windows is active now.
    bool takesKeyboard() const;
    // While it lives, `window` shows the way the rule says: held by the step
    // that shows the window (by whatever show the window has), a window that
    // takes no keyboard is shown without activating (Qt's property of the
    // native window, which Qt under X11 reads as it maps the window and which
    // the window manager honours by leaving the focus where it is). Only that
    // showing: a later one that takes the keyboard maps the window as usual.
    class Showing {
    public:
        Showing(const KeyboardRule& rule, QWidget& window);
        ~Showing();
        Showing(const Showing&) = delete;
        Showing& operator=(const Showing&) = delete;

    private:
        QWindow* native_ = nullptr;
    };

    // Makes `window` the active window, where it takes the keyboard.
    void activate(QWidget& window) const;

private:
    const WindowManagerState& wm_;
    // The running step's answer.
    std::optional<bool> answer_;
};

}  // namespace kv
