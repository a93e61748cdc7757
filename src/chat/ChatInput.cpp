/*
 * Applies the chat inputs' text rules without a widget: shortcut rewriting, a ten-line history,
 * the lobby key filter with a rate-limited typing notice, and the cleanup of a line on Enter. The
 * history keeps its cursor pos_ one past the newest line after each add, so the first Up shows the
 * newest line.
 */
#include "chat/ChatInput.h"

#include "chat/ChatText.h"
#include "platform/Text.h"

#include <cmath>

namespace kv {

bool ApplyTypingShortcuts(QString& text, bool table)
{
    bool slash = false;
    // For example, "ok  " becomes "ok/".
    if (text.endsWith(QStringLiteral("  "))) {
        text = text.left(text.size() - 2) + QLatin1Char('/');
        slash = true;
        // At the table, replacing the two blanks ends the rules here, so the "a." rule is skipped.
        if (table)
            return true;
    }
    if (text.startsWith(QStringLiteral("a.")))
        text = QStringLiteral("/Admin/");
    return slash;
}

void ChatInputHistory::add(const QString& line)
{
    if (line.isEmpty() || line.left(7).toLower() == QStringLiteral("/admin/"))
        return;
    if (count_ < 10) {
        lines_[count_++] = line;
    } else {
        // Once the history is full, every line shifts one place toward the oldest and the new line
        // goes into the last slot, so the oldest line is dropped.
        for (int i = 0; i < 9; ++i)
            lines_[i] = lines_[i + 1];
        lines_[9] = line;
    }
    pos_ = count_;
}

QString ChatInputHistory::up()
{
    if (pos_ > 0)
        --pos_;
    return pos_ < count_ ? lines_[pos_] : QString();
}

QString ChatInputHistory::down()
{
    // Down never moves past the newest line, and right after add it returns an empty string
    // because pos_ equals count_.
    if (pos_ < count_ - 1 && pos_ < 9)
        ++pos_;
    return pos_ < count_ ? lines_[pos_] : QString();
}

LobbyKeyResult LobbyKeyPress(int code, int myStatus, const QString& targetCaption, double timer, double& lastNotice)
{
    LobbyKeyResult r;
    r.discard = code == 255 || (code < 32 && code != 8 && code != 13);
    if (myStatus == 4) {
        r.enterBlocked = code == 13;
        return r;
    }
    // A notice is sent only when the caption's 22nd character is ":", the key is not Backspace,
    // and more than 2 seconds have passed. Taking the absolute difference means a timer that
    // restarted at midnight also passes the check.
    if (Mid(targetCaption, 21, 1) == QStringLiteral(":") && code != 8 && std::fabs(timer - lastNotice) > 2) {
        lastNotice = timer;
        r.typingNoticeTo = targetCaption.mid(22).trimmed();
    }
    return r;
}

QString PrepareEnteredLine(const QString& text) { return CleanTypedText(text.trimmed()); }

}  // namespace kv
