#pragma once
// The client's handlers of the server messages that belong to the other
// subsystems: each subsystem overrides its methods here and forwards to its
// model.
#include "session/ServerMessageHandlers.h"

namespace kv {

class Client;

class ClientServerHandlers final : public ServerMessageHandlers {
public:
    explicit ClientServerHandlers(Client& client) : client_(client) {}

    void StopLobbySessionTimer() override;
    void HandleTableRelayMessage(const QString& payload) override;

private:
    Client& client_;
};

}  // namespace kv
