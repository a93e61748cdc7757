#pragma once
// The notification-area icon's menu `mnMinimiz`: the menu holder's items
// mnOtvori, mnCOtvori and mnOKraj, popped by a right click on the icon only
// while neither the table window nor the lobby window is on the screen.
#include <QMenu>
#include <QPointer>

class QAction;

namespace kv {

class Client;

class ClientTrayMenu {
public:
    explicit ClientTrayMenu(Client& client);
    ~ClientTrayMenu();

    // The right click: prepares and pops the menu at the mouse; false when
    // a window is shown and nothing pops.
    bool popup();
    QMenu* menu() const { return menu_.data(); }

private:
    // Sets the items' states for this pop-up and shows them.
    void prepare();

    Client& client_;
    QPointer<QMenu> menu_;
    QAction* mnOtvori_ = nullptr;
    QAction* mnCOtvori_ = nullptr;
    QAction* mnOKraj_ = nullptr;
};

}  // namespace kv
