#include "platform/ui/WindowManagerState.h"

#include "platform/ui/WindowManagerHints.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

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

void ShowNormalWithdrawn(QWidget& window)
{
    window.hide();
    const Qt::WindowStates state = window.windowState();
    const Qt::WindowStates normal = state & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == normal)
        return;
    QWindow* native = window.windowHandle();
    if ((state & Qt::WindowMinimized) && native && native->handle()) {
        // Released, the widget counts as not created, and its change of
        // state below makes the new native window. That one starts with the
        // Qt window's state, cleared first: a new native window made
        // minimised would be mapped by the change as the old one was.
        native->destroy();
        native->setWindowStates(normal & ~Qt::WindowActive);
    }
    window.setWindowState(normal);
}

}  // namespace kv
