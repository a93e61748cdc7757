#pragma once
// The notification-area icon's menu `mnMinimiz`: the menu holder's items
// mnOtvori, mnCOtvori and mnOKraj, drawn through one binding and popped by a
// right click on the icon only while neither the table window nor the lobby
// window is on the screen.
#include "shell/ui/ControlBinding.h"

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

    // Shows the items' states on the menu.
    void render();
    const ControlBinding& binding() const { return binding_; }

private:
    // Sets the items' states for this pop-up and shows them.
    void prepare();

    Client& client_;
    QPointer<QMenu> menu_;
    ControlBinding binding_;
};

}  // namespace kv
