/*
 * Attaches lobby chat behaviour to a QLineEdit: the constructor caps it at 250 characters, filters
 * its key presses, adds ChatInputKeys on the history and rewrites edited text through the typing
 * shortcuts. Each key press becomes a character code for LobbyKeyPress, whose result may send a
 * typing notice, swallow the key, or on Enter pass the line through PrepareEnteredLine and
 * DispatchLobbyLine to the port.
 */
#include "chat/ui/LobbyChatInput.h"

#include "chat/ui/ChatInputKeys.h"
#include "platform/Text.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace kv {

LobbyChatInput::LobbyChatInput(QLineEdit& input, LobbyChatInputPort& port) : QObject(&input), input_(input), port_(port)
{
    input_.setMaxLength(250);
    input_.installEventFilter(this);
    new ChatInputKeys(input_, history_);
    connect(&input_, &QLineEdit::textEdited, this, [this] {
        QString text = input_.text();
        ApplyTypingShortcuts(text, false);
        // The text is set only when a shortcut changed it, so ordinary typing keeps its cursor.
        if (text != input_.text()) {
            input_.setText(text);
            input_.end(false);
        }
    });
}

bool LobbyChatInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &input_ || event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    int code = -1;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        code = 13;
    else if (key->key() == Qt::Key_Backspace)
        code = 8;
    else if (!key->text().isEmpty())
        code = Asc(key->text().at(0));
    if (code < 0)
        return false;  // keys without a character (arrows, F keys)
    const LobbyKeyResult r =
        LobbyKeyPress(code, port_.Context().myStatus, port_.Target().caption, port_.Timer(), lastNotice_);
    if (!r.typingNoticeTo.isEmpty())
        port_.SaljiS(QStringLiteral("R") + r.typingNoticeTo);
    // A discarded key is swallowed, but Enter always goes on and is consumed, entering the line
    // unless blocked.
    if (r.discard && code != 13)
        return true;
    if (code != 13)
        return false;
    if (!r.enterBlocked)
        enter();
    return true;
}

void LobbyChatInput::enter()
{
    const QString typed = input_.text();
    history_.add(typed);
    const QString line = PrepareEnteredLine(typed);
    if (line.isEmpty())
        return;
    port_.Activity();
    const ChatOutcome out = DispatchLobbyLine(typed, line, port_.Context(), port_.Target());
    if (out.clearInput)
        input_.clear();
    port_.Apply(out);
}

}  // namespace kv
