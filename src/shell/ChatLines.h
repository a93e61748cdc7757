#pragma once
// Chat panes keep their latest lines only, so that a long stream of messages
// cannot grow the client's memory or the time to lay a pane out.
#include <QString>

namespace kv {

inline constexpr int kChatPaneMaxLines = 500;

// Drops the oldest lines of a text of "\n"-separated lines beyond `maxLines`.
void KeepLastLines(QString& text, int maxLines = kChatPaneMaxLines);

// The text as a pane shows it: a zero-width space after every `run`
// characters without a blank, so that a line breaks anywhere in a long
// word. Laying out one unbroken line grows with the square of its length
// (a megabyte took minutes); with break chances it grows with the length.
inline constexpr QChar kZeroWidthSpace = QChar(0x200B);
QString BreakableText(const QString& text, int run = 24);

}  // namespace kv
