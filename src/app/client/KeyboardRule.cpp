#include "app/client/KeyboardRule.h"

#include "platform/ui/WindowManagerState.h"

#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace kv {

namespace {

// Qt's property of a native window that maps it without activating it. The
// widget attribute of the same meaning is copied to the native window only
// when that is made, so a window made already takes the property itself.
constexpr char kShowWithoutActivating[] = "_q_showWithoutActivating";

}  // namespace

KeyboardRule::Step::Step(KeyboardRule& rule, std::optional<bool> answer) : rule_(rule), outer_(!rule.answer_)
{
    if (outer_)
        rule_.answer_ = answer ? *answer : rule_.wm_.programActive();
}

KeyboardRule::Step::~Step()
{
    if (outer_)
        rule_.answer_.reset();
}

bool KeyboardRule::takesKeyboard() const { return answer_ ? *answer_ : wm_.programActive(); }

KeyboardRule::Showing::Showing(const KeyboardRule& rule, QWidget& window)
{
    if (rule.takesKeyboard())
        return;
    // The native window, made now where the window has none yet.
    window.winId();
    native_ = window.windowHandle();
    if (native_)
        native_->setProperty(kShowWithoutActivating, true);
}

KeyboardRule::Showing::~Showing()
{
    if (native_)
        native_->setProperty(kShowWithoutActivating, QVariant());
}

void KeyboardRule::activate(QWidget& window) const
{
    if (takesKeyboard())
        window.activateWindow();
}

}  // namespace kv
