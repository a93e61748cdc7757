#pragma once
// A chat pane as every window shows one: a word longer than the pane wraps
// anywhere (laying out one unbroken line of a huge message grows with the
// square of its length), and the pane keeps its latest kChatPaneMaxLines
// lines.
class QTextEdit;

namespace kv {

void SetUpChatPane(QTextEdit* pane);

}  // namespace kv
