#include "platform/ui/WindowManagerState.h"

#include "platform/ui/WindowManagerHints.h"

#include <QApplication>
#include <QWidget>

#include <optional>

namespace kv {

bool X11WindowManagerState::heldIconic(const QWidget& window) const { return HeldIconic(window); }

void X11WindowManagerState::askToComeBack(QWidget& window) { AskToComeBack(window); }

bool X11WindowManagerState::programActive() const
{
    if (const std::optional<bool> x11 = ProgramHoldsKeyboardFocus())
        return *x11;
    return QApplication::activeWindow() != nullptr;
}

bool SeenMinimised(const QWidget& window, const WindowManagerState& wm)
{
    return window.isMinimized() || (window.isVisible() && wm.heldIconic(window));
}

void ShowNormal(QWidget& window, WindowManagerState& wm)
{
    const bool missed =
        !(window.windowState() & Qt::WindowMinimized) && window.isVisible() && wm.heldIconic(window);
    window.setWindowState(window.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    if (missed)
        wm.askToComeBack(window);
}

}  // namespace kv
