/*
 * The lobby's periodic timer handler is exercised tick by tick, with each tick being a direct call
 * to `Timer1_Timer`. The tests cover a watchdog that fires on the tenth tick without a reset of
 * `ServerSilenceTicks`, a join watchdog, the busy mark dropping, and logout after long idleness.
 * `ServerSilenceTicks`, `IdleTicks` and `JoinWaitTicks` in `g.lobby` are the counters the handler
 * advances; tests preset them to jump ahead. A command line beginning with "!" keeps the silence
 * watchdog from counting. Results are read from the host fake's calls, sent requests and printed
 * lines.
 */
#include "lobby/LobbyFakes.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

using namespace kv;
using kvtest::LobbyRig;

namespace {

// One call stands for one timer period.
void ticks(LobbyRig& r, int n)
{
    for (int i = 0; i < n; ++i)
        r.model.Timer1_Timer();
}

// Starts connected with the timer on, because the firing paths are checked by seeing both switched
// off.
struct TimerRig : LobbyRig {
    TimerRig()
    {
        g.session.IsConnected = true;
        lobby.Timer1Enabled = true;
    }
};

// The exact line the silence watchdog prints; its text and trailing fields are compared whole.
const QString kLostLine = QStringLiteral("Prekinuta je veza sa Serverom! 3|201|14|0");

} // namespace

TEST(LobbySessionTimer, TheTenthSilentTickStartsTheConnectionLoss)
{
    TimerRig r;
    ticks(r, 9);
    EXPECT_TRUE(r.host.calls.isEmpty());
    r.model.Timer1_Timer();
    // The loss runs in this order: close the socket, send "123", clear the lobby lists. It also
    // prints the lost line and turns off both the connection flag and the timer.
    EXPECT_EQ(r.host.calls, QStringList({"CloseServerSocket", "SaljiS", "ClearLobbyLists"}));
    EXPECT_EQ(r.host.sent, QStringList({"123"}));
    EXPECT_EQ(r.host.lines, QStringList({kLostLine}));
    EXPECT_FALSE(r.g.session.IsConnected);
    EXPECT_FALSE(r.lobby.Timer1Enabled);

    // A batch after nine silent ticks starts the count again.
    TimerRig alive;
    ticks(alive, 9);
    // Zeroing the counter stands for data arriving, so nine more ticks still stay below the tenth.
    alive.g.lobby.ServerSilenceTicks = 0;
    ticks(alive, 9);
    EXPECT_TRUE(alive.host.calls.isEmpty());

    // With a "!" command line the watchdog never fires; idle still counts.
    TimerRig local;
    local.g.session.CommandLineText = QStringLiteral("!Ana");
    ticks(local, 30);
    EXPECT_TRUE(local.host.calls.isEmpty());
    EXPECT_EQ(local.g.lobby.ServerSilenceTicks, 0);
    // The silence count stays at 0 while the idle count keeps rising, one per tick.
    EXPECT_EQ(local.g.lobby.IdleTicks, 30);
}

TEST(LobbySessionTimer, TheSilenceWatchdogLeavesTheTableFirst)
{
    TimerRig seated;
    seated.host.tableShown = true;
    seated.g.session.CurrentGameId = QStringLiteral("000042");
    // Starting at 9 means the next single tick fires the watchdog. Seated with a game id, the
    // player gets `SaveP1(0)` and `Form1uF9Igrac` before the usual loss sequence.
    seated.g.lobby.ServerSilenceTicks = 9;
    seated.model.Timer1_Timer();
    EXPECT_EQ(seated.host.calls,
              QStringList({"SaveP1(0)", "Form1uF9Igrac", "CloseServerSocket", "SaljiS", "ClearLobbyLists"}));

    TimerRig watching;
    watching.g.session.IsSpectating = true;
    watching.host.tableShown = true;
    watching.g.session.CurrentGameId = QStringLiteral("000042");
    watching.g.lobby.ServerSilenceTicks = 9;
    watching.model.Timer1_Timer();
    // A spectator gets `Form1uF9Kibic` where the seated player got `SaveP1(0)`.
    EXPECT_EQ(watching.host.calls, QStringList({"Form1uF9Kibic", "Form1uF9Igrac", "CloseServerSocket", "SaljiS",
                                                "ClearLobbyLists"}));
}

TEST(LobbySessionTimer, TheJoinWatchdogFiresOnTheThirdTickAndWaitsWhileFrame22Shows)
{
    TimerRig r;
    // "!" switches the silence watchdog off, so only the join watchdog can act in this test.
    r.g.session.CommandLineText = QStringLiteral("!");
    r.host.joining = true;
    r.host.nemaMe = true;
    r.g.session.AwaitingReconnect = true;
    r.g.session.IsAtTable = true;
    r.g.session.CurrentGameId = QStringLiteral("000777");
    ticks(r, 1);
    r.host.frame22 = true;  // the table waits for a lost player: the count stands
    ticks(r, 5);
    r.host.frame22 = false;
    ticks(r, 1);
    EXPECT_TRUE(r.host.calls.isEmpty());
    // One tick before `frame22`, five during it that are not counted, and one after: 1 + 1 = 2.
    EXPECT_EQ(r.g.lobby.JoinWaitTicks, 2);
    r.model.Timer1_Timer();
    // The third counted tick gives up the join. It stops the countdown, removes game 000777 from
    // the grid, sends `Chr(7)` and returns to the lobby. It also clears `joining` and
    // `AwaitingReconnect`.
    EXPECT_EQ(r.host.calls, QStringList({"StopCountdown", "ObrisiGrid2(000777)", "SaljiS", "Form1uF9Igrac"}));
    EXPECT_EQ(r.host.sent, QStringList({Chr(7)}));
    EXPECT_FALSE(r.host.joining);
    EXPECT_FALSE(r.g.session.AwaitingReconnect);
    EXPECT_EQ(r.host.lines,
              QStringList({"Server: neuspešno povezivanje u partiju, vratili ste se u Klub!|201|10|0"}));
}

TEST(LobbySessionTimer, BusyMarkDropsAtTwoMinutesAndTheUserIsLoggedOutAfterTwoHours)
{
    TimerRig r;
    r.g.session.CommandLineText = QStringLiteral("!");
    r.frmMenu.mnZauzetost.Checked = true;
    ticks(r, 23);
    EXPECT_TRUE(r.frmMenu.mnZauzetost.Checked);
    // The 24th tick drops the busy mark and sends `Chr(1)` + "8".
    r.model.Timer1_Timer();
    EXPECT_FALSE(r.frmMenu.mnZauzetost.Checked);
    EXPECT_EQ(r.host.sent, QStringList({Chr(1) + QStringLiteral("8")}));

    // 24 + (1440 − 24) = 1440 ticks, and the user is still connected.
    ticks(r, 1440 - 24);
    EXPECT_TRUE(r.lobby.Timer1Enabled);
    EXPECT_TRUE(r.g.session.IsConnected);
    r.model.Timer1_Timer();  // the 1441st
    // The idle logout sends before closing the socket, the reverse of the silence path's order.
    EXPECT_EQ(r.host.calls, QStringList({"SaljiS", "CloseServerSocket", "ClearLobbyLists"}));
    EXPECT_FALSE(r.g.session.IsConnected);
    EXPECT_FALSE(r.lobby.Timer1Enabled);
    EXPECT_EQ(r.host.lines, QStringList({"Server: više od 120 minuta ste neaktivni!|201|12|0"}));
}

TEST(LobbySessionTimer, NothingHappensDuringAGameAndTheIdleCountStopsAtItsLimit)
{
    TimerRig r;
    r.g.session.CommandLineText = QStringLiteral("!");
    r.g.session.CurrentGameId = QStringLiteral("000001");
    r.frmMenu.mnZauzetost.Checked = true;
    // While a game is current, neither the busy drop nor the logout happens, even after 2000
    // ticks, yet `IdleTicks` still reaches 2000.
    ticks(r, 2000);
    EXPECT_TRUE(r.host.calls.isEmpty());
    EXPECT_TRUE(r.frmMenu.mnZauzetost.Checked);
    EXPECT_EQ(r.g.lobby.IdleTicks, 2000);

    // At `kTickLimit` a tick leaves the count where it is, so it does not go past the limit.
    r.g.lobby.IdleTicks = LobbyWindowModel::kTickLimit;
    r.model.Timer1_Timer();
    EXPECT_EQ(r.g.lobby.IdleTicks, LobbyWindowModel::kTickLimit);
}
