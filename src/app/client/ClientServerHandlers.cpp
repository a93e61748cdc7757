#include "app/client/ClientServerHandlers.h"

#include "app/client/Client.h"
#include "engine/TableEngine.h"

namespace kv {

void ClientServerHandlers::StopLobbySessionTimer() { client_.F9().Timer1Enabled = false; }

void ClientServerHandlers::HandleTableRelayMessage(const QString& payload)
{
    client_.tableEngine().HandleTableRelayMessage(payload);
    client_.renderTableWindow();
}

}  // namespace kv
