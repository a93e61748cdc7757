// The pause clock TimerV with its penalties and break, and the leave timer
// TimerKraj, driven tick by tick.
#include "RecordRig.h"
#include "RecordingEventsPort.h"

#include "table/TableEvents.h"

#include <gtest/gtest.h>

using namespace kvtest;

namespace {

// Seat 1 at a game of `bule`, seat `toAct` to act.
struct ClockRig : RecordRig, RecordingEventsPort {
    // The events model runs on the rig's engine and reports to this rig as its port, so everything
    // the timers ask of the client lands in the rig's recorded lists.
    ClockRig(int toAct = 1, int bule = 100) : RecordRig(1), ev(*e, *this)
    {
        // The score sheet is 17 zeros, the game's bule as three digits, then 52 zeros: 100 gives
        // "100" and 5 would give "005".
        g.table.ScoreSheet = QString(17, QLatin1Char('0')) + QString::number(bule).rightJustified(3, QLatin1Char('0'))
                             + QString(52, QLatin1Char('0'));
        e->SeatToAct = toAct;
        e->TimerV.Enabled = true;
    }
    // Each call is one tick of the pause clock, and the tests count each tick as one second: 60
    // ticks give a total of 60.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            ev.TimerV_Timer();
    }
    // How many times the clock sent the member back to the lobby window.
    int toLobby() { return port.calls["Form1uF9Igrac"]; }
    const QList<int>& saved() const { return port.saved; }
    kv::TableEvents ev;
};

// The first 59 seconds stay hidden and uncharged. The 60th second shows the clock and charges all
// 60 at once. After 61 ticks, both the current and the total wait read 01:01.
TEST(PauseClock, SixtyFreeSecondsThenTheWaitIsShownAndCharged)
{
    ClockRig r(2);
    r.ticks(59);
    EXPECT_FALSE(r->Vreme[2].Visible);
    EXPECT_EQ(r.g.table.PauseTotal[2], 0);
    r.ticks(1);
    EXPECT_TRUE(r->Vreme[2].Visible);
    EXPECT_EQ(r.g.table.PauseTotal[2], 60);
    r.ticks(1);
    EXPECT_EQ(r.g.table.PauseTotal[2], 61);
    EXPECT_EQ(r->Vreme[2].Caption, QStringLiteral("01:01 (01:01)"));
    EXPECT_TRUE(r.sink.table.isEmpty());  // another seat's clock charges nothing here
}

// With an enabled "OK" caption in mode 4, the clock times seat 1 rather than seat 3, the seat to
// act, and allows it 120 free seconds.
TEST(PauseClock, OwnOkHas120SecondsAndPermissionStopsTheClock)
{
    ClockRig r(3);
    r->L[0].Caption = QStringLiteral("OK");
    r->L[0].Enabled = true;
    r->ActionMode() = 4;
    r.ticks(100);
    EXPECT_EQ(r.g.table.PauseCurrent[1], 100);
    EXPECT_EQ(r.g.table.PauseTotal[1], 0);
    EXPECT_EQ(r.g.table.PauseCurrent[3], 0);
    r.ticks(20);
    EXPECT_EQ(r.g.table.PauseTotal[1], 120);

    // A permitted pause counts nothing, even after 200 ticks.
    ClockRig p(2);
    p.g.table.PausePermitted[2] = true;
    p.ticks(200);
    EXPECT_EQ(p.g.table.PauseCurrent[2], 0);
    EXPECT_EQ(p.g.table.PauseTotal[2], 0);
}

// The allowance is 600 seconds here. Reaching exactly 600 sends I1 and charges 10 bule (-100 to
// -110). At 660, each further minute sends M1 and charges 4 bule (-114).
TEST(PauseClock, PenaltiesAtTheAllowanceAndEveryFurtherMinute)
{
    ClockRig r(1, 100);  // 600 seconds allowed
    r.g.table.PauseTotal[1] = 540;
    r.g.table.SeatBule = {0, -100, -100, -100};
    r.ticks(60);  // 540 + 60 = 600
    EXPECT_EQ(r.g.table.PauseTotal[1], 600);
    EXPECT_EQ(r.sink.table, QStringList{QStringLiteral("I1")});
    EXPECT_EQ(r.view.chat, QStringList{QStringLiteral("Ukupno ste pauzirali ste više od 10 minuta, pa Vas je Server kaznio sa 10 bula!")});
    EXPECT_EQ(r.g.table.SeatBule[1], -110);
    r.ticks(59);
    EXPECT_EQ(r.sink.table.size(), 1);
    r.ticks(1);  // 660
    EXPECT_EQ(r.sink.table, QStringList({QStringLiteral("I1"), QStringLiteral("M1")}));
    EXPECT_EQ(r.view.chat.last(), QStringLiteral("Za novi minut prekoračenja Server Vas je kaznio 4 bule!"));
    EXPECT_EQ(r.g.table.SeatBule[1], -114);
    EXPECT_EQ(r->MoveCounter, 2);
    // 720 is the 180th second of this wait: the break comes instead.
}

// The 10 bule are charged only when the total lands on 600 exactly. At 640 nothing is charged, but
// the minute charges still come at 660 and 720.
TEST(PauseClock, ATotalThatJumpsPastTheAllowanceIsNotChargedTheTenBule)
{
    ClockRig r(1, 100);
    r.g.table.PauseTotal[1] = 580;
    r.ticks(60);  // 580 + 60 = 640: past 600 without meeting it
    EXPECT_TRUE(r.sink.table.isEmpty());
    r.ticks(20);  // 660
    EXPECT_EQ(r.sink.table, QStringList{QStringLiteral("M1")});
    r.ticks(60);  // 720
    EXPECT_EQ(r.sink.table, QStringList({QStringLiteral("M1"), QStringLiteral("M1")}));
}

// At the 180th second of its own wait, the seat sends K1 and saves {0}. When the table is in view,
// it also sends A and returns the member to the lobby.
TEST(PauseClock, OwnWaitOf180SecondsBreaksTheGame)
{
    ClockRig r(1);
    r.ticks(179);
    EXPECT_TRUE(r.sink.requests.isEmpty());
    r.ticks(1);
    EXPECT_EQ(r.sink.table, QStringList{QStringLiteral("K1")});
    EXPECT_EQ(r.lobbyLines, QStringList{QStringLiteral("Server: pauzirali ste više od 3 minuta, pa je Server prekinuo partiju!")});
    EXPECT_EQ(r.saved(), QList<int>{0});
    EXPECT_EQ(r.sink.requests, QStringList{QStringLiteral("A")});
    EXPECT_EQ(r.toLobby(), 1);

    // With the table window hidden the user stays where he is.
    ClockRig hidden(1);
    hidden.view.inView = false;
    hidden.ticks(180);
    EXPECT_EQ(hidden.sink.table, QStringList{QStringLiteral("K1")});
    EXPECT_TRUE(hidden.sink.requests.isEmpty());
    EXPECT_EQ(hidden.toLobby(), 0);
    // Another seat's long wait breaks nothing on this client.
    ClockRig other(3);
    other.ticks(200);
    EXPECT_TRUE(other.sink.table.isEmpty());
}

// Away from the table, the tick still counts its second and then stops the timer. With seat 0 to
// act, no seat is timed.
TEST(PauseClock, StopsItselfAwayFromTheTable)
{
    ClockRig r(2);
    r.g.session.IsAtTable = false;
    r.ticks(1);
    EXPECT_FALSE(r->TimerV.Enabled);
    EXPECT_EQ(r.g.table.PauseCurrent[2], 1);  // the tick still runs
    ClockRig none(0);
    none.ticks(5);
    EXPECT_EQ(none.g.table.PauseCurrent, (std::array<int, 4>{}));
}

// The leave timer fires once: it disables itself, sends A, and opens the lobby.
TEST(LeaveTimer, OneTickSendsAAndLeaves)
{
    ClockRig r;
    r->TimerKraj.Enabled = true;
    r.ev.TimerKraj_Timer();
    EXPECT_FALSE(r->TimerKraj.Enabled);
    EXPECT_EQ(r.sink.requests, QStringList{QStringLiteral("A")});
    EXPECT_EQ(r.toLobby(), 1);
}

}  // namespace
