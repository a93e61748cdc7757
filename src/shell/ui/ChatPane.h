#pragma once
// A chat pane as every window shows one: a word longer than the pane wraps
// anywhere (the text goes in through BreakableText), and the pane keeps its
// latest kChatPaneMaxLines lines.
class QTextEdit;

namespace kv {

void SetUpChatPane(QTextEdit* pane);

}  // namespace kv
