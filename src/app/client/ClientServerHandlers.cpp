#include "app/client/ClientServerHandlers.h"

#include "app/client/Client.h"
#include "app/client/ClientLobby.h"
#include "engine/TableEngine.h"

namespace kv {

void ClientServerHandlers::StopLobbySessionTimer()
{
    client_.F9().Timer1Enabled = false;
    client_.lobby().render();
}

void ClientServerHandlers::HandleTableRelayMessage(const QString& payload)
{
    client_.tableEngine().HandleTableRelayMessage(payload);
    client_.renderTableWindow();
}

}  // namespace kv
