// The server's messages about finished, interrupted and broken games, lost
// and returning players, and the next-game status answer.
#include "RecordRig.h"
#include "RecordingEventsPort.h"

#include "protocol/Codecs.h"
#include "table/TableEvents.h"

#include <gtest/gtest.h>

using namespace kvtest;
using kv::Chr;

namespace {

// Combines a recording rig for the given seat with a recording events port, and builds the
// TableEvents under test over the rig's engine with this object as its port. The bases are set up
// before `ev`, so `*e` already exists when `ev` is made.
struct EventsRig : RecordRig, RecordingEventsPort {
    explicit EventsRig(int seat = 1) : RecordRig(seat), ev(*e, *this)
    {
        // Seats above 3 are spectators and take the name of the seat three lower (seat 6 gets
        // PlayerNames[3]), so the events code sees the user as one of the three names.
        g.session.UserName = g.table.PlayerNames[seat > 3 ? seat - 3 : seat];
    }
    // Counts the port's calls of "Form1uF9Igrac"; the tests use it to check whether the events
    // sent the user back to the lobby.
    int toLobby() { return port.calls["Form1uF9Igrac"]; }
    const QList<int>& saved() const { return port.saved; }

    kv::TableEvents ev;
};

// The summary of "H", "J" and "O": game number, names, results, then `tail`.
QString Summary(const QString& id, const QStringList& names, std::array<int, 3> results, const QString& tail = {})
{
    // Builds the body in this order: the packed game number, each name padded to 10 characters,
    // each result as a 16-bit code, then the tail. The connection test's `body.left(3)` takes
    // exactly the packed six-digit number.
    QString s = kv::PackDigitPairs(id);
    for (const QString& n : names)
        s += kv::padRight(n, 10);
    for (int r : results)
        s += kv::EncodeInt16(r);
    return s + tail;
}

const QStringList kOthers{QStringLiteral("Dule"), QStringLiteral("Eva"), QStringLiteral("Fića")};

TEST(GameFinished, OtherGamesAtTheTableFollowTheFilter)
{
    struct Case {
        int filter;
        QString tail;
        QString line;  // empty: nothing at the table
    };
    // Filter 0 shows every finished game with empty parentheses. Filters 1 and 2 show nothing when
    // there is no tail. Under filter 1, a tail ending in "2" shows (N), one ending in "1" shows
    // (K), and one ending in "0" shows nothing.
    const QString plain = QStringLiteral("Server: Završena partija () Dule-Eva-Fića 12:-30:18");
    const Case cases[] = {
        {0, QString(), plain},
        {1, QString(), QString()},
        {2, QString(), QString()},
        {1, kv::PackDigitPairs(QStringLiteral("010203")) + QStringLiteral("0"), QString()},
        {1, kv::PackDigitPairs(QStringLiteral("010203")) + QStringLiteral("2"),
         QStringLiteral("Server: Završena partija (N) Dule-Eva-Fića 12:-30:18")},
        {1, kv::PackDigitPairs(QStringLiteral("010203")) + QStringLiteral("1"),
         QStringLiteral("Server: Završena partija (K) Dule-Eva-Fića 12:-30:18")},
    };
    for (const Case& c : cases) {
        // A fresh rig for each case keeps one case's chat from leaking into the next. The game is
        // removed from the list whether or not a line is written.
        EventsRig r;
        r.g.session.FinishedGamesFilter = c.filter;
        r.ev.HandleGameFinished(Summary(QStringLiteral("000777"), kOthers, {12, -30, 18}, c.tail));
        EXPECT_EQ(r.view.chat, c.line.isEmpty() ? QStringList() : QStringList{c.line}) << c.filter;
        EXPECT_TRUE(r.lobbyLines.isEmpty());
        EXPECT_EQ(r.removed, QStringList{QStringLiteral("000777")});
    }
}

TEST(GameFinished, OwnLeagueGameWritesTheLeagueLineAndTheBalloon)
{
    EventsRig r;
    // The user's name matches "Eva" only when case is ignored, yet the game is still taken as the
    // user's own. The interrupted-game test below needs the exact case instead.
    r.g.session.UserName = QStringLiteral("EVA");  // the own game, whatever the case
    r.weeklyLeagueNumber = QStringLiteral("000000000037");
    r.g.settings.Notifications = QStringLiteral("01");
    r.lobbyMinimized = true;
    r.view.inView = false;  // the table window is hidden
    // The packed figures 05, 00, 11 show as "Liga: 5 : 0 : 11". The final "2" selects the weekly
    // league, whose number 37 comes from the twelve-digit weekly league number.
    const QString figures = kv::PackDigitPairs(QStringLiteral("050011"));
    r.ev.HandleGameFinished(Summary(QStringLiteral("012345"), kOthers, {12, -30, 18}, figures + QStringLiteral("2")));
    const QString result = QStringLiteral("! Dule - Eva - Fića     12 : -30 : 18\r\n Liga: 5 : 0 : 11");
    EXPECT_EQ(r.lobbyLines, QStringList({QStringLiteral(" "), QStringLiteral("! Završena je partija 12345 - N.liga 37:"),
                                         result, QStringLiteral("! Završena je partija 12345 - N.liga 37:"), result}));
    // The balloon appears with the lobby minimized, the table hidden and notifications "01". The
    // second rig keeps the default settings and shows none.
    EXPECT_EQ(r.balloons, QStringList{QStringLiteral("Završena partija: Dule-Eva-Fića 12:-30:18")});
    EXPECT_TRUE(r.view.lobby.isEmpty());  // the lobby's panes are reached through the port alone

    EventsRig m;
    m.g.session.UserName = QStringLiteral("Dule");
    m.ev.HandleGameFinished(Summary(QStringLiteral("012345"), kOthers, {0, 0, 0}, figures + QStringLiteral("3")));
    // With the final "3" instead of "2", the league figures line starts with "! " as well.
    EXPECT_TRUE(m.lobbyLines.last().endsWith(QStringLiteral("\r\n! Liga: 5 : 0 : 11")));
    EXPECT_TRUE(m.balloons.isEmpty());
}

TEST(GameInterrupted, NamesCountOnlyInTheirExactCase)
{
    // The tail holds the interrupting player's name, padded to 10, and the kind "1", which shows
    // as "-Kup".
    const QString tail = kv::padRight(QStringLiteral("Eva"), 10) + QStringLiteral("1");
    EventsRig exact;
    exact.g.session.UserName = QStringLiteral("Eva");
    exact.g.session.IsAtTable = true;
    exact.g.session.CurrentGameId = QStringLiteral("000777");
    exact.ev.HandleGameInterrupted(Summary(QStringLiteral("000777"), kOthers, {1, 2, 3}, tail));
    EXPECT_EQ(exact.lobbyLines, QStringList({QStringLiteral("! Prekinuta je partija 777 -Kup:"),
                                             QStringLiteral("! Dule - Eva - Fića     1 : 2 : 3"),
                                             QStringLiteral("! Partiju prekida: Eva !!")}));
    // The user "eva" does not match "Eva" in exact case, so no lines are written; the game is
    // still removed.
    EventsRig other;
    other.g.session.UserName = QStringLiteral("eva");
    other.g.session.IsAtTable = true;
    other.g.session.CurrentGameId = QStringLiteral("000777");
    other.ev.HandleGameInterrupted(Summary(QStringLiteral("000777"), kOthers, {1, 2, 3}, tail));
    EXPECT_TRUE(other.lobbyLines.isEmpty());
    EXPECT_EQ(other.removed, QStringList{QStringLiteral("000777")});

    // A spectator of that game is sent back.
    EventsRig watcher(4);
    watcher.g.session.CurrentGameId = QStringLiteral("000777");
    watcher.ev.HandleGameInterrupted(Summary(QStringLiteral("000777"), kOthers, {1, 2, 3}, tail));
    EXPECT_EQ(watcher.sink.requests, QStringList{QStringLiteral("F")});
    EXPECT_EQ(watcher.view.pausedMs, 1000);
}

TEST(ConnectionInterruption, LastHandIsReportedOnceBySeatTwoWhenSeatOneIsAwaited)
{
    // The awaited name "ANA" stands for seat 1's "Ana", so the match ignores case here. With seat
    // 1 awaited, seat 2 sends the report and seat 3 only leaves.
    const QString body = Summary(QStringLiteral("000777"), {QStringLiteral("Ana"), QStringLiteral("Boris"), QStringLiteral("Ceca")},
                                 {5, -5, 0}, kv::padRight(QStringLiteral("ANA"), 10) + QStringLiteral("0"));
    for (int seat : {2, 3}) {
        EventsRig r(seat);
        // Marks the current hand as the game's last, which is the case in which the last hand is
        // reported.
        r->LastHandOfGame() = 1;
        r->SeatResults = {0, 5, -5, 0};
        r->HandValue = 8;
        r.g.table.PauseTotal = {0, 1, 22, 333};
        r.g.table.ScoreSheet = QString(17, QLatin1Char('0')) + QStringLiteral("100") + QString(52, QLatin1Char('0'));
        r.ev.HandleConnectionInterruption(body);
        if (seat == 2) {
            ASSERT_EQ(r.sink.requests.size(), 2);
            const QString y = r.sink.requests[0];
            EXPECT_EQ(y.size(), 23);
            // The "y" report holds the packed game number, the three SeatResults (5, -5, 0) and
            // HandValue 8 as "0008". The pause totals of seats 1 to 3 appear as the four-digit
            // groups 0001, 0022 and 0333.
            EXPECT_EQ(y, QStringLiteral("y") + body.left(3) + kv::EncodeInt16(5) + kv::EncodeInt16(-5) + kv::EncodeInt16(0)
                             + kv::PackDigitPairs(QStringLiteral("0008"))
                             + kv::PackDigitPairs(QStringLiteral("0001002203330100")));
        }
        // Every seat ends with "A" and goes to the lobby exactly once, without writing lobby
        // lines.
        EXPECT_EQ(r.sink.requests.last(), QStringLiteral("A")) << seat;
        EXPECT_EQ(r.sink.requests.size(), seat == 2 ? 2 : 1);
        EXPECT_EQ(r.toLobby(), 1);
        EXPECT_TRUE(r.lobbyLines.isEmpty());
    }
    // Another awaited player: seat 1 reports.
    EventsRig one(1);
    one->LastHandOfGame() = 1;
    one.ev.HandleConnectionInterruption(Summary(QStringLiteral("000777"), {QStringLiteral("Ana"), QStringLiteral("Boris"), QStringLiteral("Ceca")},
                                                {0, 0, 0}, kv::padRight(QStringLiteral("Ceca"), 10) + QStringLiteral("0")));
    EXPECT_TRUE(one.sink.requests.value(0).startsWith(QStringLiteral("y")));
}

TEST(ConnectionInterruption, OutsideTheLastHandPlayersLeaveOrTheLobbyWaits)
{
    const QString body = Summary(QStringLiteral("000777"), {QStringLiteral("Ana"), QStringLiteral("Boris"), QStringLiteral("Ceca")},
                                 {0, 0, 0}, kv::padRight(QStringLiteral("Ceca"), 10) + QStringLiteral("3"));
    EventsRig waiting(1);
    // A visible waiting frame with a running countdown means the player is waiting at the table.
    // Outside the last hand, kind "3" shows as "-M.liga" and the player leaves with "A".
    waiting->Frame22.Visible = true;
    waiting->timerOdbrojava.Enabled = true;
    waiting.g.session.UserName = QStringLiteral("ana");
    waiting.ev.HandleConnectionInterruption(body);
    EXPECT_EQ(waiting.lobbyLines, QStringList({QStringLiteral("! Prekinuta je partija 777 -M.liga:"),
                                               QStringLiteral("! Ana - Boris - Ceca     0 : 0 : 0"),
                                               QStringLiteral("* Konekcija: Ceca")}));
    EXPECT_EQ(waiting.sink.requests, QStringList{QStringLiteral("A")});
    EXPECT_EQ(waiting.toLobby(), 1);
    EXPECT_FALSE(waiting->timerOdbrojava.Enabled);  // no second report after leaving
    EXPECT_EQ(waiting.removed, QStringList{QStringLiteral("000777")});

    // A seat-2 user in the lobby whose chat target is the awaited player sends nothing. The lobby
    // shows whom it waits for, resets the chat target to everyone and disables the proposal items
    // once.
    EventsRig inLobby(2);
    inLobby.g.lobby.ChatTarget = QStringLiteral("Ceca");
    inLobby.ev.HandleConnectionInterruption(body);
    EXPECT_TRUE(inLobby.sink.requests.isEmpty());
    EXPECT_EQ(inLobby.lobbyHeading, QStringLiteral("Čekate igrača:"));
    EXPECT_EQ(inLobby.lobbyAwaited, QStringLiteral("Ceca"));
    EXPECT_EQ(inLobby.chatTargetLabel, QStringLiteral("Slanje poruke svim igračima"));
    EXPECT_EQ(inLobby.proposalItemsDisabled, 1);
}

TEST(PlayerDisconnected, OpensTheCountdownRecordsTheGameAndRaisesToTheFloor)
{
    EventsRig r(1);
    r->TimerV.Enabled = true;
    // The body is the seat digit followed by the name. The game record is saved for seat 1, seat
    // 3's name is cleared, and the countdown starts at 90.
    r.ev.HandlePlayerDisconnectedAtTable(QStringLiteral("3Ceca"));
    EXPECT_EQ(r->GameRecordFlag, 3);
    EXPECT_EQ(r.saved(), QList<int>{1});
    EXPECT_TRUE(r.g.table.PlayerNames[3].isEmpty());
    EXPECT_TRUE(r->Igrac1[3].Caption.isEmpty());
    EXPECT_EQ(r->ListKon, QStringList{QStringLiteral("00Ceca")});
    EXPECT_EQ(r->Text11.Text, QStringLiteral("Ceca. Sačekajte da se vrati u partiju..."));
    EXPECT_EQ(r.ev.lblOdbrojava.Caption, QStringLiteral("90"));
    EXPECT_TRUE(r->Frame22.Visible);
    EXPECT_TRUE(r->timerOdbrojava.Enabled);
    EXPECT_FALSE(r->TimerV.Enabled);
    EXPECT_TRUE(r.g.session.AwaitingReconnect);
    EXPECT_EQ(r.view.sounds, QStringList{QStringLiteral("s3.wav")});

    // 50 ticks take the countdown from 90 to 40. A second disconnection then raises it to 45,
    // while the second rig below stays at 60 because it is already above that floor.
    for (int i = 0; i < 50; ++i)
        r.ev.timerOdbrojava_Timer();
    EXPECT_EQ(r.ev.lblOdbrojava.Caption, QStringLiteral("40"));
    r.ev.HandlePlayerDisconnectedAtTable(QStringLiteral("2Boris"));
    EXPECT_EQ(r.ev.lblOdbrojava.Caption, QStringLiteral("45"));
    EXPECT_EQ(r->ListKon, QStringList({QStringLiteral("00Ceca"), QStringLiteral("01Boris")}));

    // A return removes its entry; one that is not listed changes nothing.
    r.ev.HandleGameReturnNotice(QStringLiteral("Boris"));
    r.ev.HandleGameReturnNotice(QStringLiteral("Niko"));
    EXPECT_EQ(r->ListKon, QStringList{QStringLiteral("00Ceca")});
    EXPECT_TRUE(r->Text11.Text.endsWith(QStringLiteral("Niko se vratio u partiju!")));

    EventsRig s(2);
    s.ev.HandlePlayerDisconnectedAtTable(QStringLiteral("1Ana"));
    for (int i = 0; i < 30; ++i)
        s.ev.timerOdbrojava_Timer();
    s.ev.HandlePlayerDisconnectedAtTable(QStringLiteral("3Ceca"));
    EXPECT_EQ(s.ev.lblOdbrojava.Caption, QStringLiteral("60"));
}

TEST(PlayerDisconnected, IgnoredWithoutSeatGameOrAsSpectator)
{
    struct Case {
        const char* what;
        QString body;
        std::function<void(EventsRig&)> set;
    };
    // Each case must be ignored: a seat outside 1 to 3, a seat that is not a digit, an empty body,
    // an empty seat, no current game, or the user spectating.
    const Case cases[] = {
        {"seat out of range", QStringLiteral("4Ceca"), nullptr},
        {"seat not a digit", QStringLiteral("xCeca"), nullptr},
        {"empty body", QString(), nullptr},
        {"empty seat", QStringLiteral("3Ceca"), [](EventsRig& r) { r.g.table.PlayerNames[3].clear(); }},
        {"no game", QStringLiteral("3Ceca"), [](EventsRig& r) { r.g.session.CurrentGameId.clear(); }},
        {"spectating", QStringLiteral("3Ceca"), [](EventsRig& r) { r.g.session.IsSpectating = true; }},
    };
    for (const Case& c : cases) {
        EventsRig r(1);
        if (c.set)
            c.set(r);
        r.ev.HandlePlayerDisconnectedAtTable(c.body);
        EXPECT_TRUE(r->ListKon.isEmpty()) << c.what;
        EXPECT_TRUE(r.saved().isEmpty()) << c.what;
        EXPECT_FALSE(r->timerOdbrojava.Enabled) << c.what;
    }
}

TEST(Countdown, ChargesTheLastAwaitedOrReportsAnEmptyList)
{
    EventsRig r(1);
    r.ev.HandlePlayerDisconnectedAtTable(QStringLiteral("2Boris"));
    r.ev.HandlePlayerDisconnectedAtTable(QStringLiteral("3Ceca"));
    r.lobbyAwaited = QStringLiteral("Ceca");
    // After 89 ticks the countdown shows "1" and nothing has been sent. The 90th tick ends the
    // wait and charges Ceca, the last one listed, with Chr(8), the packed game number 123456 and
    // her name.
    for (int i = 0; i < 89; ++i)
        r.ev.timerOdbrojava_Timer();
    EXPECT_TRUE(r.sink.requests.isEmpty());
    EXPECT_EQ(r.ev.lblOdbrojava.Caption, QStringLiteral("1"));
    r.ev.timerOdbrojava_Timer();
    EXPECT_FALSE(r->timerOdbrojava.Enabled);
    EXPECT_FALSE(r.g.session.AwaitingReconnect);
    EXPECT_EQ(r.sink.requests, QStringList{QString(Chr(8)) + kv::PackDigitPairs(QStringLiteral("123456")) + QStringLiteral("Ceca")});
    EXPECT_EQ(r.lobbyLines, QStringList{QStringLiteral("! Prekid se vodi na: Ceca")});
    EXPECT_FALSE(r.lobbyAwaitedVisible);
    EXPECT_TRUE(r.lobbyAwaited.isEmpty());
    EXPECT_TRUE(r->Frame22.Visible);  // the server's "O" takes the players on

    // Both returns empty the list. Starting the countdown near its end lets two ticks reach zero,
    // and the request then carries no name, with an error line logged.
    EventsRig empty(2);
    empty.ev.HandlePlayerDisconnectedAtTable(QStringLiteral("3Ceca"));
    empty.ev.HandleGameReturnNotice(QStringLiteral("Ceca"));
    empty.ev.CountdownStart = 3;
    empty.ev.lblOdbrojava.Caption = QStringLiteral("2");
    empty.ev.timerOdbrojava_Timer();
    empty.ev.timerOdbrojava_Timer();
    EXPECT_EQ(empty.sink.errors, QStringList{QStringLiteral("6 2 123456")});
    EXPECT_EQ(empty.sink.requests, QStringList{QString(Chr(8)) + kv::PackDigitPairs(QStringLiteral("123456"))});
}

TEST(GameReturnNotice, LongFormSeatsTheUserAndWaitsForTheOtherPlayer)
{
    EventsRig r(0);
    r->TimerV.Enabled = true;
    // The long form is the seat digit, four characters, the six-digit game number, then the
    // awaited name padded to 10. The user is seated, the table is prepared and docked, and the
    // countdown starts at 90 for Ceca.
    r.ev.HandleGameReturnNotice(QStringLiteral("2abcd654321") + kv::padRight(QStringLiteral("Ceca"), 10));
    EXPECT_EQ(r.g.session.MySeat, 2);
    EXPECT_EQ(r.g.session.CurrentGameId, QStringLiteral("654321"));
    EXPECT_EQ(r.prepared, 1);
    EXPECT_EQ(r.docked, 1) << "the lobby docks beside the table it returns to";
    EXPECT_EQ(r->ListKon, QStringList{QStringLiteral("00Ceca")});
    EXPECT_TRUE(r->timerOdbrojava.Enabled);
    EXPECT_FALSE(r->TimerV.Enabled);
    EXPECT_EQ(r.ev.lblOdbrojava.Caption, QStringLiteral("90"));

    // Twelve characters: seated again, nobody awaited.
    EventsRig q(0);
    q.ev.HandleGameReturnNotice(QStringLiteral("3abcd654321x"));
    EXPECT_EQ(q.g.session.MySeat, 3);
    EXPECT_TRUE(q->ListKon.isEmpty());
    EXPECT_FALSE(q->timerOdbrojava.Enabled);

    // A seat that is not a player's is not taken.
    EventsRig bad(0);
    // Seat 7 is outside 0 to 3, so MySeat stays 0 and nothing is prepared.
    bad.ev.HandleGameReturnNotice(QStringLiteral("7abcd654321x"));
    EXPECT_EQ(bad.g.session.MySeat, 0);
    EXPECT_EQ(bad.prepared, 0);
}

TEST(NextGameStatus, OneOrTwoPlayers)
{
    EventsRig r;
    r.nextGameStatusName = QStringLiteral("Dule");
    r.nextGameStatusKind = QStringLiteral("x");
    // Status "4" names the one player of an interrupted game, clears the kind and keeps the name.
    // Between them, "5" and "9" add one more line, and "5" clears the name.
    r.ev.ShowNextGameStatus(QStringLiteral("4"));
    EXPECT_EQ(r.lobbyLines, QStringList{QStringLiteral("Server: Imate prekinutu partiju sa igračem Dule")});
    EXPECT_TRUE(r.nextGameStatusKind.isEmpty());
    EXPECT_EQ(r.nextGameStatusName, QStringLiteral("Dule"));
    r.ev.ShowNextGameStatus(QStringLiteral("5"));
    EXPECT_TRUE(r.nextGameStatusName.isEmpty());
    r.ev.ShowNextGameStatus(QStringLiteral("9"));
    EXPECT_EQ(r.lobbyLines.size(), 2);

    EventsRig two;
    // Two names are packed as the first padded to 10 followed by the second, so Dule and Eva give
    // 13 characters. Status "2" names both, stores the kind "2" and keeps the name.
    two.nextGameStatusName = kv::padRight(QStringLiteral("Dule"), 10) + QStringLiteral("Eva");
    two.ev.ShowNextGameStatus(QStringLiteral("2"));
    EXPECT_EQ(two.lobbyLines, QStringList{QStringLiteral("Server: Nedeljna liga sa igračima Dule i Eva")});
    EXPECT_EQ(two.nextGameStatusKind, QStringLiteral("2"));
    EXPECT_EQ(two.nextGameStatusName.size(), 13);
}

TEST(SpectatedGameInterrupted, OnlyASpectatorLeaves)
{
    EventsRig player(1);
    player.ev.HandleSpectatedGameInterrupted();
    EXPECT_TRUE(player.sink.requests.isEmpty());
    // Only a spectator seat is told of the interruption and sent back with "F"; a player sends
    // nothing.
    EventsRig watcher(6);
    watcher.ev.HandleSpectatedGameInterrupted();
    EXPECT_EQ(watcher.view.chat, QStringList{QStringLiteral("Server: Partija je prekinuta! Vraćate se u Klub...")});
    EXPECT_EQ(watcher.sink.requests, QStringList{QStringLiteral("F")});
}

}  // namespace
