#include "chat/ui/ChatPaneView.h"

#include "shell/ChatLines.h"
#include "shell/ui/OpaqueViewport.h"
#include "shell/ui/PaneScrollBar.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextInlineObject>
#include <QTextLayout>
#include <QUrl>

namespace kv {

namespace {

// The plain-text layout with the inline pictures a rich-text layout would
// draw: an image format's resource at its own size, centred on the text's
// middle.
class ChatPaneLayout final : public QPlainTextDocumentLayout {
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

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
    QImage imageOf(const QTextFormat& format) const
    {
        if (!format.isImageFormat())
            return QImage();
        return document()->resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name())).value<QImage>();
    }
};

}  // namespace

ChatPaneView::ChatPaneView(QWidget* parent) : QPlainTextEdit(parent)
{
    auto* doc = new QTextDocument(this);
    doc->setDocumentLayout(new ChatPaneLayout(doc));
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

void ChatPaneView::scrollToEnd()
{
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->maximum());
}

}  // namespace kv
