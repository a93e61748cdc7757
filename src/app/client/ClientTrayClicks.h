#pragma once
// The client's side of the notification-area icon's clicks: the left button
// brings the minimised windows back, the right button pops the icon's menu
// while no window is on the screen.
#include "platform/TrayIcon.h"

namespace kv {

class Client;

class ClientTrayClicks final : public TrayIconClicks {
public:
    explicit ClientTrayClicks(Client& client) : client_(client) {}

    void TrayLeftClick() override;
    void TrayRightClick() override;

private:
    Client& client_;
};

}  // namespace kv
