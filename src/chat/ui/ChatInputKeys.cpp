/*
 * Intercepts key presses on a chat input before the line edit handles them, to apply the shortcut
 * keys and browse the input's history.
 */
#include "chat/ui/ChatInputKeys.h"

#include "platform/Text.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace kv {

// The filter is parented to the input, so it is deleted along with it.
ChatInputKeys::ChatInputKeys(QLineEdit& input, ChatInputHistory& history)
    : QObject(&input), input_(input), history_(history)
{
    input_.installEventFilter(this);
}

void ChatInputKeys::show(const QString& text)
{
    input_.setText(text);
    QPointer<QLineEdit> input(&input_);
    // The caret waits 30 ms; the QPointer and the `this` context drop the call if the input or the
    // filter is gone by then.
    QTimer::singleShot(30, this, [input] {
        if (input)
            input->end(false);
    });
}

bool ChatInputKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &input_ || event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // This test comes before the modifier test, so the character is dropped whatever modifiers are
    // held.
    if (key->text() == QString(Chr(255)))
        return true;
    if ((key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0)
        return false;
    switch (key->key()) {
    case Qt::Key_F7:
        input_.setText(QStringLiteral("/Admin/"));
        input_.end(false);
        return true;
    case Qt::Key_F3: return true;
    case Qt::Key_Up: show(history_.up()); return true;
    case Qt::Key_Down: show(history_.down()); return true;
    default: return false;
    }
}

}  // namespace kv
