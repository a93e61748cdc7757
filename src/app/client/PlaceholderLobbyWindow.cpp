#include "app/client/PlaceholderLobbyWindow.h"

#include "shell/ChatLines.h"
#include "shell/ui/ChatPane.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPalette>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kv {

PlaceholderLobbyWindow::PlaceholderLobbyWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Kvirol - Klub"));
    resize(760, 520);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    QMenu* menu = bar->addMenu(QStringLiteral("Lozinka"));
    brisiSifru_ = menu->addAction(QStringLiteral("Zapamti lozinku..."));
    promenaSifre_ = menu->addAction(QStringLiteral("Promeni lozinku..."));
    layout->setMenuBar(bar);
    pane_ = new QTextEdit(this);
    pane_->setReadOnly(true);
    SetUpChatPane(pane_);
    layout->addWidget(pane_);
}

void PlaceholderLobbyWindow::appendLobbyChatLine(const LobbyChatLine& line)
{
    QTextCursor cursor(pane_->document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format = cursor.charFormat();
    if (line.rgb >= 0)
        format.setForeground(QColor::fromRgb(QRgb(line.rgb)));
    else if (line.systemColour)
        format.setForeground(palette().color(QPalette::Mid));
    format.setFontItalic(line.italic);
    format.setFontWeight(line.bold ? QFont::Bold : QFont::Normal);
    format.setFontPointSize(line.pointSize);
    if (!pane_->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(BreakableText(line.text), format);
    pane_->setTextCursor(cursor);
    pane_->ensureCursorVisible();
}

void PlaceholderLobbyWindow::closeEvent(QCloseEvent* e)
{
    if (onClose) {
        e->ignore();
        onClose();
        return;
    }
    QWidget::closeEvent(e);
}

}  // namespace kv
