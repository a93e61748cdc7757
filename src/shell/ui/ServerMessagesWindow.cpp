/*
 * Shows the server-messages log in a read-only text box. Appending or clearing changes the log,
 * then render asks the binding to redraw, which calls drawText for the bound Text1 and SelStart
 * controls. An event filter on the box's viewport turns clicks into focus changes.
 */
#include "shell/ui/ServerMessagesWindow.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>

namespace kv {

ServerMessagesWindow::ServerMessagesWindow(TableChatFocus& focus, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), focus_(focus)
{
    setFixedSize(kWidth, kHeight);
    text1_ = new QPlainTextEdit(this);
    // Sizes are twips divided by 15: 8835 / 15 = 589 pixels wide, 980 / 15 = 65 high.
    text1_->setGeometry(0, 0, 8835 / 15, 980 / 15);
    text1_->setReadOnly(true);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(11.25);
    f.setBold(true);
    text1_->setFont(f);
    text1_->setStyleSheet(QStringLiteral("background: rgb(140, 194, 144); color: black;"));
    // The filter sits on the viewport because that is where the text box receives its mouse
    // events.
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

void ServerMessagesWindow::drawText()
{
    // The log keeps CRLF breaks, while the box gets single newlines and is set again only when the
    // text differs.
    const QString shown = QString(log_.text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text1_->toPlainText() != shown)
        text1_->setPlainText(shown);
    // The selection: the line appended last, to the text's end. Each line
    // break is one character shorter on screen.
    const int breaks = int(log_.text().left(log_.selectionStart()).count(QStringLiteral("\r\n")));
    const int end = int(shown.size());
    QTextCursor c = text1_->textCursor();
    // A start of 10 after two CRLF breaks lands at 8 in the box, and clamping keeps it inside the
    // shown text.
    c.setPosition(std::clamp(log_.selectionStart() - breaks, 0, end));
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
            // Returning true keeps the double click from reaching the box.
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease)
            focus_.FocusTableChat();
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace kv
