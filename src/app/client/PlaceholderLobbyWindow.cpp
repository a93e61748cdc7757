/*
 * Builds a lobby window with a password menu and a read-only chat pane that lobby chat lines are
 * drawn into. Links clicked in the pane go to the openUrl callback, and a close request goes to
 * onClose when one is set.
 */
#include "app/client/PlaceholderLobbyWindow.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPalette>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kv {

PlaceholderLobbyWindow::PlaceholderLobbyWindow(const QString& programFolder, QWidget* parent)
    : QWidget(parent, Qt::Window), smileys_(programFolder)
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
    // openUrl is checked at each click, so it may be assigned after construction or left empty.
    new ChatPaneLinks(*pane_, [this](const QString& address) {
        if (openUrl)
            openUrl(address);
    });
    layout->addWidget(pane_);
}

void PlaceholderLobbyWindow::appendLobbyChatLine(const LobbyChatLine& line)
{
    AddLobbyChatLineTo(*pane_, line, smileys_);
}

void PlaceholderLobbyWindow::closeEvent(QCloseEvent* e)
{
    // With onClose set, the close is refused and handed to the callback, so the window stays until
    // that callback acts.
    if (onClose) {
        e->ignore();
        onClose();
        return;
    }
    QWidget::closeEvent(e);
}

}  // namespace kv
