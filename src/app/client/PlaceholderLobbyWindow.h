#pragma once
// A plain lobby window until the club lobby is built: one read-only chat pane
// that the lobby chat writes into, and the two password items of the menu.
#include "chat/LobbyChat.h"

#include <QWidget>

#include <functional>

class QAction;
class QTextEdit;

namespace kv {

class PlaceholderLobbyWindow final : public QWidget, public LobbyChatPane {
    Q_OBJECT
public:
    explicit PlaceholderLobbyWindow(QWidget* parent = nullptr);

    void appendLobbyChatLine(const LobbyChatLine& line) override;
    QTextEdit* chatPane() const { return pane_; }
    // The menu items BrisiSifru and PromenaSifre (their state comes from the
    // client's menu holder model).
    QAction* BrisiSifru() const { return brisiSifru_; }
    QAction* PromenaSifre() const { return promenaSifre_; }

    std::function<void()> onClose;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QTextEdit* pane_;
    QAction* brisiSifru_;
    QAction* promenaSifre_;
};

}  // namespace kv
