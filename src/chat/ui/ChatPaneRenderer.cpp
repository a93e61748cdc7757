/*
 * Renders chat runs into a ChatPaneView's document and handles the mouse over links in chat and
 * rich-text panes. Lobby and table lines are tokenized into runs. insertRuns writes them at the
 * document's end inside one edit block per call, registering each smiley picture once as a
 * document image resource. SmileyPictures loads each picture file on first use. ChatPaneLinks
 * filters the viewport's mouse events: a hand and tooltip over anchors, http or https links opened
 * on a left release without a selection, and everything else passed to a ChatPaneMouse.
 */
#include "chat/ui/ChatPaneRenderer.h"

#include "chat/ChatColours.h"
#include "chat/ui/ChatPaneView.h"
#include "shell/ChatLines.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

namespace kv {

namespace {

// This name is the resource key in the document, so a smiley already added to a pane is reused
// there.
QString smileyResource(int n) { return QStringLiteral("kv-smiley:%1").arg(n); }

QTextCharFormat formatOf(const ChatRun& run, const QTextCursor& end, const ChatPaneView& pane)
{
    QTextCharFormat f;
    // A non-negative rgb is a colour, kSystemColour takes the palette's Mid role, and any other
    // negative value keeps the colour at the insertion point.
    if (run.rgb >= 0)
        f.setForeground(QColor::fromRgb(QRgb(run.rgb)));
    else if (run.rgb == kSystemColour)
        f.setForeground(pane.palette().color(QPalette::Mid));
    else
        f.setForeground(end.charFormat().foreground());  // the colour at the end of the pane
    f.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(run.italic);
    f.setFontUnderline(run.underline);
    // A size of 0 or less keeps the pane's font size.
    if (run.pointSize > 0)
        f.setFontPointSize(run.pointSize);
    return f;
}

bool openable(const QString& address)
{
    // StrictMode rejects malformed addresses, and other schemes stay shown but are never opened.
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == QStringLiteral("http") || url.scheme() == QStringLiteral("https"));
}

}  // namespace

const QImage& SmileyPictures::picture(int number) const
{
    // Null images are cached too, so a missing file is tried once per number; callers use the
    // reference before the next lookup.
    auto it = cache_.find(number);
    if (it == cache_.end())
        it = cache_.insert(number, QImage(folder_ + QStringLiteral("/smiley/s%1.gif").arg(number)));
    return *it;
}

namespace {

// Writes runs at the end of the pane, within the caller's edit block.
void insertRuns(QTextCursor& c, ChatPaneView& pane, const QList<ChatRun>& runs, const SmileyPictures& pictures)
{
    QTextDocument* doc = pane.document();
    // Placed at the end within the edit block: a cursor moved outside one
    // lays out the line it starts from, at the bound a new first line each
    // time.
    c.setPosition(doc->characterCount() - 1);
    for (const ChatRun& run : runs) {
        switch (run.kind) {
        case ChatRun::Kind::Text:
            c.insertText(BreakableText(run.text), formatOf(run, c, pane));
            break;
        case ChatRun::Kind::Smiley: {
            const QString name = smileyResource(run.smiley);
            // The resource belongs to one document, so each pane adds a picture once.
            if (doc->resource(QTextDocument::ImageResource, QUrl(name)).isNull()) {
                const QImage& image = pictures.picture(run.smiley);
                if (image.isNull())
                    break;  // a missing picture shows nothing
                doc->addResource(QTextDocument::ImageResource, QUrl(name), image);
            }
            QTextImageFormat image;
            image.setName(name);
            image.setVerticalAlignment(QTextCharFormat::AlignMiddle);
            c.insertImage(image);
            break;
        }
        case ChatRun::Kind::Link: {
            QTextCharFormat f = formatOf(run, c, pane);
            // The href is run.url, which can differ from the shown text; ChatPaneLinks reads it
            // back through anchorAt.
            f.setAnchor(true);
            f.setAnchorHref(run.url);
            c.insertText(BreakableText(run.text), f);
            break;
        }
        }
    }
}

}  // namespace

void AppendChatRuns(ChatPaneView& pane, const QList<ChatRun>& runs, const SmileyPictures& pictures)
{
    QTextCursor c(pane.document());
    // The whole append is one undo step, and the scroll follows once the text is in.
    c.beginEditBlock();
    insertRuns(c, pane, runs, pictures);
    c.endEditBlock();
    pane.scrollToEnd();
}

void AddLobbyChatLineTo(ChatPaneView& pane, const LobbyChatLine& line, const SmileyPictures& pictures)
{
    AddLobbyChatLinesTo(pane, {line}, pictures);
}

void AddLobbyChatLinesTo(ChatPaneView& pane, const QList<LobbyChatLine>& lines, const SmileyPictures& pictures)
{
    QTextDocument* doc = pane.document();
    QTextCursor c(doc);
    c.beginEditBlock();
    // isEmpty is read again before each line, so two lines into an empty pane pass true and then
    // false.
    for (const LobbyChatLine& line : lines)
        insertRuns(c, pane,
                   TokenizeLobbyLine(line.text, line.colourCode, line.italic, line.bold, int(line.pointSize),
                                     doc->isEmpty()),
                   pictures);
    c.endEditBlock();
    pane.scrollToEnd();
}

void AddTableChatLineTo(ChatPaneView& pane, const QString& text, bool bold, const QString& userName,
                        const std::array<QString, 4>& playerNames, double dpiScale, const SmileyPictures& pictures)
{
    AppendChatRuns(pane, TokenizeTableLine(text, bold, userName, playerNames, dpiScale, pane.document()->isEmpty()),
                   pictures);
}

QString ChatPanePlainText(const ChatPaneView& pane)
{
    QString text = pane.toPlainText();
    text.remove(QChar(QChar::ObjectReplacementCharacter));  // the smiley pictures
    text.remove(kZeroWidthSpace);                           // the break chances
    return text;
}

ChatPaneLinks::ChatPaneLinks(ChatPaneView& pane, ChatPaneMouse& mouse)
    : ChatPaneLinks(pane, pane.viewport(), &pane, nullptr, mouse)
{
}

ChatPaneLinks::ChatPaneLinks(QTextEdit& pane, ChatPaneMouse& mouse)
    : ChatPaneLinks(pane, pane.viewport(), nullptr, &pane, mouse)
{
}

ChatPaneLinks::ChatPaneLinks(QWidget& pane, QWidget* viewport, ChatPaneView* plain, QTextEdit* rich,
                             ChatPaneMouse& mouse)
    : QObject(&pane), pane_(pane), plain_(plain), rich_(rich), viewport_(viewport), mouse_(mouse)
{
    // Tracking lets hover change the pointer with no button held.
    viewport_->setMouseTracking(true);
    viewport_->installEventFilter(this);
}

QString ChatPaneLinks::anchorAt(QPoint viewportPoint) const
{
    return plain_ ? plain_->anchorAt(viewportPoint) : rich_->anchorAt(viewportPoint);
}

bool ChatPaneLinks::hasSelection() const
{
    return plain_ ? plain_->textCursor().hasSelection() : rich_->textCursor().hasSelection();
}

bool ChatPaneLinks::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != viewport_)
        return false;
    if (event->type() == QEvent::MouseMove) {
        // While text is selected the pointer stays as it is.
        if (hasSelection())
            return false;
        const QString href = anchorAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (!href.isEmpty()) {
            viewport_->setCursor(Qt::PointingHandCursor);
            viewport_->setToolTip(href);
        } else {
            viewport_->setCursor(Qt::ArrowCursor);
            viewport_->setToolTip(QString());
        }
        // Every move without a selection calls PaneTouched, over a link or not.
        mouse_.PaneTouched(pane_);
    } else if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Other buttons' presses reach the pane, so a left drag still selects.
        if (mouse->button() == Qt::RightButton) {
            mouse_.PaneRightClicked(pane_, mouse->globalPosition().toPoint());
            return true;
        }
    } else if (event->type() == QEvent::ContextMenu) {
        // The window's own menu came with the right button's press; the
        // pane's stock menu would open over it and take the next click.
        return true;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A release that ends a selection drag opens no link.
        if (mouse->button() != Qt::LeftButton || hasSelection())
            return false;
        const QString href = anchorAt(mouse->position().toPoint());
        if (!href.isEmpty() && openable(href))
            mouse_.OpenLink(pane_, href);
        mouse_.PaneTouched(pane_);
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        // The callback's answer decides whether the pane also sees the double click.
        return mouse_.PaneDoubleClicked(pane_);
    }
    return false;
}

}  // namespace kv
