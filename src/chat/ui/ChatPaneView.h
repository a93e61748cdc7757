#pragma once
// The chat pane widget of every window: a read-only plain-text view that
// keeps its latest kChatPaneMaxLines lines and wraps a long word anywhere
// (the text goes in through BreakableText). Its document is laid out line
// by line, only where it is shown, so that dropping the oldest line of a
// full pane does not lay the rest out again: an append costs the same with
// one line in the pane or at its bound. Chat runs keep their formats, the
// smiley pictures stand inline (image resources of the document, drawn by
// the pane's layout), and links are anchors found by anchorAt.
#include <QPlainTextEdit>
#include <QPoint>
#include <QString>

namespace kv {

class ChatPaneView final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ChatPaneView(QWidget* parent = nullptr);

    // The address of the link under a viewport point; empty off a link
    // (also beside the end of a line or below the last one).
    QString anchorAt(QPoint viewportPoint) const;
    // Shows the last line at the bottom of the pane.
    void scrollToEnd();
};

}  // namespace kv
