#pragma once
// Chat panes keep their latest lines only, so that a long stream of messages
// cannot grow the client's memory or the time to lay a pane out.
#include <QString>

namespace kv {

inline constexpr int kChatPaneMaxLines = 500;

// Drops the oldest lines of a text of "\n"-separated lines beyond `maxLines`.
void KeepLastLines(QString& text, int maxLines = kChatPaneMaxLines);

}  // namespace kv
