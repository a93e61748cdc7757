#pragma once
// The chat inputs' own behaviour, without the text box: the typing shortcuts,
// the history of the last ten lines, the lobby's character filter and typing
// notice, and the preparation of a line on Enter.
#include <QString>

#include <array>

namespace kv {

// Two blanks at the end become "/"; then (lobby, or table without the first
// change) a text beginning "a." becomes "/Admin/". Returns true when the two
// blanks were replaced.
bool ApplyTypingShortcuts(QString& text, bool table);

// The last ten lines entered, oldest first; Up and Down browse them.
class ChatInputHistory {
public:
    // Empty lines and lines beginning "/admin/" (any case) are not kept.
    void add(const QString& line);
    QString up();
    QString down();
    int count() const { return count_; }
    int position() const { return pos_; }

private:
    std::array<QString, 10> lines_;
    int count_ = 0;
    int pos_ = 0;
};

struct LobbyKeyResult {
    // The key press is cancelled (Chr(255), control characters).
    bool discard = false;
    // Enter with MyStatus 4: nothing is sent and the text stays.
    bool enterBlocked = false;
    // A typing notice for this member: send "R" + name.
    QString typingNoticeTo;
};

// The key press of the lobby input: `code` the character's code (8
// Backspace, 13 Enter), `timer` the system timer in seconds since midnight;
// `lastNotice` is the time of the last typing notice (LastLobbyChatTime).
LobbyKeyResult LobbyKeyPress(int code, int myStatus, const QString& targetCaption, double timer, double& lastNotice);

// The line of an entered text: blanks trimmed, Chr(255) and Chr(0) made "?".
// Empty when there is nothing to send.
QString PrepareEnteredLine(const QString& text);

}  // namespace kv
