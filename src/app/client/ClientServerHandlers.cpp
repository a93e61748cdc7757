#include "app/client/ClientServerHandlers.h"

#include "app/client/Client.h"

namespace kv {

void ClientServerHandlers::StopLobbySessionTimer() { client_.F9().Timer1Enabled = false; }

}  // namespace kv
