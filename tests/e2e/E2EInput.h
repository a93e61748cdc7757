#pragma once
// A member's keyboard and mouse on the real widgets of the end-to-end tests.
#include <QCoreApplication>
#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWidget>

namespace kvtest {

// Types the text into the field, one key press per character.
inline void type(QWidget* field, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field, &press);
    }
}

// A press and a release of the mouse button at a point of the widget.
inline void clickAt(QWidget* w, QPointF at, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

// A press of the left button at a point of the widget, the pointer moved by
// `by` in a few steps with the button held, and the release there. The
// widget may move under the pointer (a window dragged by its band): the
// pointer's points are kept on the screen.
inline void dragBy(QWidget* w, QPoint at, QPoint by)
{
    const QPoint start = w->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(start), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    for (int step = 1; step <= 4; ++step) {
        const QPoint global = start + by * step / 4;
        QMouseEvent move(QEvent::MouseMove, QPointF(w->mapFromGlobal(global)), QPointF(global), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &move);
    }
    const QPoint end = start + by;
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(w->mapFromGlobal(end)), QPointF(end), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

// A press and a release of the mouse button in the middle of the widget.
inline void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton)
{
    clickAt(w, QPointF(w->width() / 2.0, w->height() / 2.0), button);
}

// Chooses the item `caption` of an open pop-up menu with the mouse; false
// when the menu has no such item or it is not on offer.
inline bool choose(QMenu* menu, const QString& caption)
{
    if (!menu || !menu->isVisible())
        return false;
    for (QAction* a : menu->actions()) {
        if (a->text() != caption || !a->isVisible() || !a->isEnabled())
            continue;
        const QPointF at = menu->actionGeometry(a).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, menu->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, menu->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &release);
        return true;
    }
    return false;
}

}  // namespace kvtest
