#include "chat/ui/ChatPaneView.h"

#include "shell/ChatLines.h"
#include "shell/ui/OpaqueViewport.h"
#include "shell/ui/PaneScrollBar.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextInlineObject>
#include <QTextLayout>
#include <QUrl>
#include <QWindow>

#include <cmath>
#include <utility>

namespace kv {

namespace {

// The plain-text layout with the inline pictures a rich-text layout would
// draw: an image format's resource at its own size, centred on the text's
// middle.
class ChatPaneLayout final : public QPlainTextDocumentLayout {
public:
    ChatPaneLayout(QTextDocument* document, ChatPaneView& pane)
        : QPlainTextDocumentLayout(document), pane_(pane), blocks_(document->blockCount())
    {
    }

    // Lines dropped from the top at the bound: the plain layout would ask
    // the pane to draw all it shows again, for every line in. A line added
    // at the end begins with the break that ends the line before it, which
    // the plain layout counts as a change of that line: it would lay it out
    // and draw it again, unchanged.
    void documentChanged(int from, int charsRemoved, int charsAdded) override
    {
        const int before = std::exchange(blocks_, document()->blockCount());
        if (blocks_ > before && charsRemoved == 0 && charsAdded > 1 && endsLine(from, before - 1)) {
            QPlainTextDocumentLayout::documentChanged(from + 1, 0, charsAdded - 1);
            return;
        }
        if (from != 0 || blocks_ >= before) {
            QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
            return;
        }
        {
            const QSignalBlocker quiet(this);
            QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
        }
        const bool followed = pane_.followDroppedLines(before - blocks_);
        emit documentSizeChanged(documentSize());
        if (!followed)
            emit update(QRectF(0., -document()->documentMargin(), 1000000000., 1000000000.));
    }

protected:
    void resizeInlineObject(QTextInlineObject item, int, const QTextFormat& format) override
    {
        const QSizeF size = imageOf(format).size();
        const qreal halfX = QFontMetricsF(format.toCharFormat().font()).xHeight() / 2;
        item.setWidth(size.width());
        item.setAscent(size.height() / 2 + halfX);
        item.setDescent(std::max<qreal>(0, size.height() / 2 - halfX));
    }

    void drawInlineObject(QPainter* painter, const QRectF& rect, QTextInlineObject, int,
                          const QTextFormat& format) override
    {
        const QImage image = imageOf(format);
        if (!image.isNull())
            painter->drawImage(rect, image);
    }

private:
    // Whether `position` holds the break that ends line `line`, the next
    // line starting after it.
    bool endsLine(int position, int line) const
    {
        const QTextBlock block = document()->findBlockByNumber(line);
        return block.isValid() && block.position() + block.length() - 1 == position
               && block.next().isValid() && block.next().position() == position + 1;
    }

    QImage imageOf(const QTextFormat& format) const
    {
        if (!format.isImageFormat())
            return QImage();
        return document()->resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name())).value<QImage>();
    }

    ChatPaneView& pane_;
    int blocks_;
};

}  // namespace

ChatPaneView::ChatPaneView(QWidget* parent) : QPlainTextEdit(parent)
{
    auto* doc = new QTextDocument(this);
    doc->setDocumentLayout(new ChatPaneLayout(doc, *this));
    doc->setUndoRedoEnabled(false);  // an undo history would grow with every line
    doc->setMaximumBlockCount(kChatPaneMaxLines);
    setDocument(doc);
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    PaneScrollBar::install(*this);
    OpaqueViewport::install(*this);
}

QString ChatPaneView::anchorAt(QPoint viewportPoint) const
{
    const QTextBlock block = cursorForPosition(viewportPoint).block();
    const QTextLayout* layout = block.isValid() ? block.layout() : nullptr;
    if (!layout)
        return QString();
    const QPointF at = QPointF(viewportPoint) - blockBoundingGeometry(block).translated(contentOffset()).topLeft()
                       - layout->position();
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        if (at.y() < line.y() || at.y() >= line.y() + line.height())
            continue;
        if (at.x() < line.x() || at.x() >= line.x() + line.naturalTextWidth())
            return QString();
        const int position = block.position() + line.xToCursor(at.x(), QTextLine::CursorOnCharacter);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.contains(position))
                return fragment.charFormat().isAnchor() ? fragment.charFormat().anchorHref() : QString();
        }
        return QString();
    }
    return QString();
}

bool ChatPaneView::followDroppedLines(int dropped)
{
    QWidget* shown = viewport();
    if (!shown->isVisible() || !shown->updatesEnabled() || contentOffset() != QPointF(0, 0))
        return false;
    QTextBlock line = firstVisibleBlock();
    if (!line.isValid() || line.blockNumber() < dropped)
        return false;
    // What came into the first line's place: the lines passed. The line
    // shown first was shown whole: a line of one row cannot have been shown
    // from a later row.
    qreal passed = 0;
    for (int i = 0; i < dropped; ++i) {
        line = line.previous();
        passed += document()->documentLayout()->blockBoundingRect(line).height();
    }
    if (line.lineCount() != 1 || passed != std::floor(passed) || passed >= shown->height())
        return false;
    // The view's first line keeps its number, which now names the line after
    // the one shown: the view goes back to the line shown, which stands where
    // it stood, so nothing the pane shows moves (the pane would move it down
    // by the lines passed, with its drawing held back it only takes the
    // number).
    shown->setAttribute(Qt::WA_UpdatesDisabled, true);
    verticalScrollBar()->setValue(line.firstLineNumber());
    shown->setAttribute(Qt::WA_UpdatesDisabled, false);
    return true;
}

bool ChatPaneView::event(QEvent* e)
{
    // Shown, the window it stands in has its window-system window; moved to
    // another window, it follows that one.
    if (e->type() == QEvent::Show || e->type() == QEvent::ParentChange)
        watchWindow();
    return QPlainTextEdit::event(e);
}

void ChatPaneView::watchWindow()
{
    QWindow* shownIn = window()->windowHandle();
    if (shownIn == window_)
        return;
    if (window_)
        window_->removeEventFilter(this);
    window_ = shownIn;
    if (window_)
        window_->installEventFilter(this);
}

bool ChatPaneView::eventFilter(QObject* watched, QEvent* e)
{
    // The window came up over another, or another left it: the window
    // system asks for what it uncovered, which the window would give from
    // the pixels it stores. Those are not trusted to hold the pane, which
    // draws only what changes as lines come: it draws itself whole from its
    // lines (the lines in view, no more than one pane of them), before the
    // window answers, so what shows is the pane's own drawing.
    if (watched == window_ && e->type() == QEvent::Expose && window_->isExposed())
        viewport()->update();
    return QPlainTextEdit::eventFilter(watched, e);
}

void ChatPaneView::scrollToEnd()
{
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->maximum());
}

}  // namespace kv
