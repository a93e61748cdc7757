#pragma once
// The chat pane widget of every window: a read-only plain-text view that
// keeps its latest kChatPaneMaxLines lines and wraps a long word anywhere
// (the text goes in through BreakableText). Its document is laid out line
// by line, only where it is shown, so that dropping the oldest line of a
// full pane does not lay the rest out again: an append costs the same with
// one line in the pane or at its bound. Chat runs keep their formats, the
// smiley pictures stand inline (image resources of the document, drawn by
// the pane's layout), and links are anchors found by anchorAt. At its bound,
// a line in moves the lines shown up, as the window copies them, and draws
// the new line alone. When its window is exposed (raised over another window,
// or another taken off it) it draws itself whole from its lines: the
// window's stored pixels are not trusted to hold the pane.
#include <QPlainTextEdit>
#include <QPoint>
#include <QPointer>
#include <QString>

class QWindow;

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

    // The document dropped its `dropped` first lines (the pane's bound): when
    // they lay above the lines in view, the view's first line now names the
    // line that came after the one shown, so the pane moves what it shows up
    // by the lines it passed, which the window copies, and draws only what
    // comes into view at its bottom. False (nothing done) where that would not
    // show what a whole drawing shows: the pane draws anew.
    bool followDroppedLines(int dropped);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Follows the exposures of the window the pane stands in.
    void watchWindow();

    QPointer<QWindow> window_;
};

}  // namespace kv
