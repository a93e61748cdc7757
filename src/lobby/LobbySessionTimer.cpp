// The lobby's session timer: every 5 seconds it counts the user's
// inactivity, watches the server for silence and a game start for the
// table's confirmation, drops the busy mark after 2 minutes and logs the
// user out after 120 minutes in the lobby.
#include "lobby/LobbyModel.h"
#include "lobby/LobbyWindowModel.h"
#include "platform/Text.h"
#include "state/Globals.h"
#include "state/MenuHolder.h"

namespace kv {

namespace {

// The counters are 16-bit: at their limit they stay there.
int tick(int& counter)
{
    if (counter < LobbyWindowModel::kTickLimit)
        ++counter;
    return counter;
}

constexpr int kSilentTicks = 9;     // the 10th silent tick is the loss
constexpr int kJoinTicks = 3;       // 15 s for the table to confirm
constexpr int kBusyTicks = 24;      // 2 minutes
constexpr int kLogoutTicks = 1440;  // 120 minutes

} // namespace

void LobbyWindowModel::Timer1_Timer()
{
    SessionGlobals& s = g_.session;
    LobbyGlobals& l = g_.lobby;
    tick(l.IdleTicks);

    if (!s.CommandLineText.startsWith(QLatin1Char('!')) && tick(l.ServerSilenceTicks) > kSilentTicks) {
        lobby_.Timer1Enabled = false;
        if (s.IsSpectating)
            host_.Form1uF9Kibic();
        if (host_.IsTableWindowShown()) {
            if (!s.CurrentGameId.isEmpty() && !s.IsSpectating)
                host_.SaveP1(0);
            host_.Form1uF9Igrac();
        }
        // With the socket closed the send fails, and the connection-lost
        // handling starts the reconnection (unless one is under way).
        host_.CloseServerSocket();
        host_.SaljiS(QStringLiteral("123"));
        s.IsConnected = false;
        host_.AddLobbyChatLine(QStringLiteral("Prekinuta je veza sa Serverom! 3"), 2, false, true, 14, 0);
        host_.ClearLobbyLists();
    }

    if (host_.JoiningTable() && !host_.IsFrame22Visible()) {
        if (tick(l.JoinWaitTicks) == kJoinTicks) {
            host_.SetJoiningTable(false);
            s.AwaitingReconnect = false;
            host_.StopInterruptionCountdownTimer();
            if (!s.CurrentGameId.isEmpty())
                host_.ObrisiGrid2(s.CurrentGameId);
            if (host_.fnNemaMe())
                host_.SaljiS(Chr(7));
            if (s.IsAtTable)
                host_.Form1uF9Igrac();
            host_.AddLobbyChatLine(
                QStringLiteral("Server: ") + QStringLiteral("neuspešno povezivanje u partiju, vratili ste se u Klub!"),
                2, false, true, 10, 0);
            return;
        }
    }

    if (!s.CurrentGameId.isEmpty())
        return;
    if (l.IdleTicks > kLogoutTicks) {
        host_.CloseServerSocket();
        s.IsConnected = false;
        host_.AddLobbyChatLine(QStringLiteral("Server: ") + QStringLiteral("više od 120 minuta ste neaktivni!"), 2, false,
                               true, 12, 0);
        lobby_.Timer1Enabled = false;
        host_.ClearLobbyLists();
    }
    if (l.IdleTicks == kBusyTicks && frmMenu_.mnZauzetost.Checked) {
        frmMenu_.mnZauzetost.Checked = false;
        host_.SaljiS(Chr(1) + QStringLiteral("8"));
    }
}

} // namespace kv
