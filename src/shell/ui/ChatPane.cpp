/*
 * Sets a chat pane to wrap at its width, even inside long words, and to drop its oldest blocks
 * past kChatPaneMaxLines.
 */
#include "shell/ui/ChatPane.h"

#include "shell/ChatLines.h"

#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>

namespace kv {

void SetUpChatPane(QTextEdit* pane)
{
    pane->setLineWrapMode(QTextEdit::WidgetWidth);
    pane->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    pane->document()->setMaximumBlockCount(kChatPaneMaxLines);
}

}  // namespace kv
