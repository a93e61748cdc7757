#include "chat/ui/LobbyChatInput.h"

#include "chat/ui/ChatInputKeys.h"
#include "platform/Text.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace kv {

LobbyChatInput::LobbyChatInput(QLineEdit& input, Hooks hooks) : QObject(&input), input_(input), hooks_(std::move(hooks))
{
    input_.setMaxLength(250);
    input_.installEventFilter(this);
    new ChatInputKeys(input_, history_);
    connect(&input_, &QLineEdit::textEdited, this, [this] {
        QString text = input_.text();
        ApplyTypingShortcuts(text, false);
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
    const LobbyChatContext context = hooks_.context ? hooks_.context() : LobbyChatContext();
    const LobbyKeyResult r = LobbyKeyPress(code, context.myStatus, context.targetCaption,
                                           hooks_.timer ? hooks_.timer() : 0.0, lastNotice_);
    if (!r.typingNoticeTo.isEmpty() && hooks_.saljiS)
        hooks_.saljiS(QStringLiteral("R") + r.typingNoticeTo);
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
    if (hooks_.activity)
        hooks_.activity();
    const ChatOutcome out = DispatchLobbyLine(typed, line, hooks_.context ? hooks_.context() : LobbyChatContext());
    if (out.clearInput)
        input_.clear();
    if (hooks_.apply)
        hooks_.apply(out);
}

}  // namespace kv
