#include "shell/ui/ServerMessagesWindow.h"

#include "shell/ChatLines.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace kv {

ServerMessagesWindow::ServerMessagesWindow(TableChatFocus& focus, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), focus_(focus)
{
    setFixedSize(kWidth, kHeight);
    text1_ = new QPlainTextEdit(this);
    text1_->setGeometry(0, 0, 8835 / 15, 980 / 15);
    text1_->setReadOnly(true);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text1_->document()->setUndoRedoEnabled(false);  // an undo history would grow with every line
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(11.25);
    f.setBold(true);
    text1_->setFont(f);
    text1_->setStyleSheet(QStringLiteral("background: rgb(140, 194, 144); color: black;"));
    text1_->viewport()->installEventFilter(this);
    binding_.setControls(log_.controls());
    binding_.bind(QStringList{QStringLiteral("Text1"), QStringLiteral("SelStart")}, {text1_}, [this] { drawText(); });
    render();
}

void ServerMessagesWindow::append(const QString& line)
{
    log_.append(line);
    render();
}

void ServerMessagesWindow::render() { binding_.render(); }

namespace {

// A piece of the log as the box shows it: a line break is one character,
// and a long word may break anywhere.
QString Shown(QStringView text)
{
    return BreakableText(text.toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

}  // namespace

void ServerMessagesWindow::drawText()
{
    const QString& text = log_.text();
    QTextDocument* doc = text1_->document();
    // The log only appends (cutting its oldest lines) or is emptied: the box
    // takes the new lines alone, and drops the cut ones from its start, both
    // without laying the rest out again. Anything else is drawn anew.
    const qint64 cut = log_.charsCut() - drawnCut_;
    const bool sameStart = log_.clears() == drawnClears_ && cut >= 0 && cut <= drawn_.size();
    const QStringView kept = sameStart ? QStringView(drawn_).mid(cut) : QStringView();
    const QString br = QStringLiteral("\r\n");
    const bool appended = sameStart && text.size() >= kept.size() && QStringView(text).startsWith(kept)
                          && (kept.isEmpty() || text.size() == kept.size() || QStringView(text).mid(kept.size()).startsWith(br))
                          && (cut == 0 || QStringView(drawn_).left(cut).endsWith(br));
    if (!appended) {
        text1_->setPlainText(Shown(text));
    } else if (text.size() != kept.size() || cut > 0) {
        QTextCursor c(doc);
        c.beginEditBlock();
        if (cut > 0) {
            const int blocks = int(QStringView(drawn_).left(cut).count(br));
            c.movePosition(QTextCursor::Start);
            c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, blocks);
            c.removeSelectedText();
        }
        c.movePosition(QTextCursor::End);
        if (text.size() != kept.size())
            c.insertText(Shown(QStringView(text).mid(kept.size())));
        c.endEditBlock();
    }
    drawn_ = text;
    drawnCut_ = log_.charsCut();
    drawnClears_ = log_.clears();
    // The selection: the line appended last, to the text's end.
    const int end = doc->characterCount() - 1;
    const int last = int(Shown(QStringView(text).mid(std::clamp(log_.selectionStart(), 0, int(text.size())))).size());
    QTextCursor c = text1_->textCursor();
    c.setPosition(std::clamp(end - last, 0, end));
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    text1_->setTextCursor(c);
    if (log_.selectionLength() > 0)
        text1_->ensureCursorVisible();
}

bool ServerMessagesWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == text1_->viewport()) {
        if (e->type() == QEvent::MouseButtonDblClick) {
            log_.clear();
            render();
            focus_.FocusTableChat();
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease)
            focus_.FocusTableChat();
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace kv
