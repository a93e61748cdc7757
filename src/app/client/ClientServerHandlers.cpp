/*
 * Three server-message handlers: each changes a model, the lobby's or the table engine's, then
 * renders the window that shows it.
 */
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

void ClientServerHandlers::StopInterruptionCountdown()
{
    TableEngine& t = client_.tableEngine();
    t.timerOdbrojava.Enabled = false;
    t.Frame22.Visible = false;
    // The text and the list are emptied too, not only hidden.
    t.Text11.Text.clear();
    t.ListKon.clear();
    client_.renderTableWindow();
}

}  // namespace kv
