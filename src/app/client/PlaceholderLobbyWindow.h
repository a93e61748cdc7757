#pragma once
// A plain lobby window until the club lobby is built: one read-only chat pane
// that the lobby chat writes into, and the two password items of the menu.
#include "chat/LobbyChat.h"
#include "chat/ui/ChatPaneRenderer.h"

#include <QWidget>

#include <functional>

class QAction;
class QTextEdit;

namespace kv {

class PlaceholderLobbyWindow final : public QWidget, public LobbyChatPane {
    Q_OBJECT
public:
    explicit PlaceholderLobbyWindow(const QString& programFolder = QString(), QWidget* parent = nullptr);

    void appendLobbyChatLine(const LobbyChatLine& line) override;
    QTextEdit* chatPane() const { return pane_; }
    // The menu items BrisiSifru and PromenaSifre (captions and enabled state
    // come from the password menu's state).
    QAction* BrisiSifru() const { return brisiSifru_; }
    QAction* PromenaSifre() const { return promenaSifre_; }

    std::function<void()> onClose;
    // Opens a chat link in the browser.
    std::function<void(const QString&)> openUrl;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QTextEdit* pane_;
    SmileyPictures smileys_;
    QAction* brisiSifru_;
    QAction* promenaSifre_;
};

}  // namespace kv
