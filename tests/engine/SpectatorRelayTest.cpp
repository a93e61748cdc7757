// A spectator's table beside three playing clients: it starts from the score
// the watched player's summary carried and gets, in the server's order, every
// table message sent after it was let in. One let in before the next deal
// keeps the players' sheet; one let in only after a hand was dealt without
// it checks none of that hand's moves and watches the table again to get a
// summary that holds it; so does one let in after a whole hand's moves, at
// the first call of the hand after it. A take-over of the fall of the
// summary's hand is applied to that hand rebuilt from the sheet's last rows.
#include "EngineFixture.h"
#include "RelayRig.h"
#include "RelaySpectator.h"
#include "SeededGame.h"
#include "engine/NumberText.h"

#include <functional>

#include <gtest/gtest.h>

using namespace kvtest;
using kv::Chr;

namespace {

// Moves of whoever can act until `done`; false when the table got stuck.
template <typename F>
bool playUntil(RelayHarness& h, std::mt19937& rng, F done)
{
    for (int i = 0; i < 4000; ++i) {
        if (done())
            return true;
        if (HandIsOver(*h.clients[1].engine))
            return false;  // the hand's end is the test's own step
        if (!PlaySeededMove(h, rng).isEmpty())
            return false;
    }
    return false;
}

// The players confirm the finished hand; the next hand is dealt.
void confirmHand(RelayHarness& h)
{
    for (int s = 1; s <= 3; ++s) {
        h.pump();
        h.press(s, 0);
        h.pump();
    }
}

// A game of 150 bule with its first hand dealt.
void startGame(RelayHarness& h)
{
    SeededGameOptions o;
    o.bule = 150;
    StartSeededGame(h, o);
    h.startFirstHand();
    h.pump();
}

// The first hand is played to its end; seat 1's "OK" makes the summary Vera
// takes, and the others' "OK" deal the second hand. False when stuck.
bool playFirstHandIntoSummary(RelayHarness& h, std::mt19937& rng, Spectator& vera)
{
    if (!playUntil(h, rng, [&] { return HandIsOver(*h.clients[1].engine); }))
        return false;
    h.pump();
    h.press(1, 0);
    h.pump();
    vera.takeSummary(1);
    for (int s : {2, 3}) {
        h.press(s, 0);
        h.pump();
    }
    return true;
}

}  // namespace

TEST(SpectatorRelay, LetInAfterTheWaitHeChecksNoMoveOfTheHandHeNeverSawDealtAndAsksForTheTableAgain)
{
    for (std::uint32_t seed : {3u, 8u, 21u}) {
        RelayHarness h(seed, 1, Chr(5));
        startGame(h);
        std::mt19937 rng(seed);
        Spectator vera(h, 1);
        // She is let in only once the next hand is dealt.
        ASSERT_TRUE(playFirstHandIntoSummary(h, rng, vera)) << seed;
        ASSERT_EQ(h.clients[1].engine->Phase, 2) << seed;
        vera.letIn();
        ASSERT_TRUE(playUntil(h, rng, [&] { return HandIsOver(*h.clients[1].engine); })) << seed;
        h.pump();
        vera.catchUp();
        // The moves of a hand she never saw dealt are neither applied nor
        // taken for faults; the first makes her leave the table to watch it
        // again, once.
        EXPECT_TRUE(vera.sink.errors.isEmpty()) << seed << " " << vera.sink.errors.join('|').toStdString();
        EXPECT_EQ(vera.engine->Phase, 0) << seed;
        EXPECT_TRUE(vera.engine->TimerKibic1.Enabled) << seed;
        EXPECT_EQ(vera.sink.requests, QStringList{"F"}) << seed;
        EXPECT_EQ(vera.g.session.Rewatch, kv::SpectatorRewatch::Leaving) << seed;

        // A deal that still reaches her (the server has not yet taken her
        // leave) belongs to a hand after the one she missed: she stays in the
        // wait and leaves that hand unseen too, asking nothing more.
        confirmHand(h);
        vera.catchUp();
        for (int i = 0; i < 4000 && !HandIsOver(*h.clients[1].engine); ++i) {
            ASSERT_TRUE(PlaySeededMove(h, rng).isEmpty()) << seed;
            vera.catchUp();
            ASSERT_TRUE(vera.engine->TimerKibic1.Enabled) << seed << " at move " << i;
        }
        EXPECT_EQ(vera.engine->Phase, 0) << seed;
        EXPECT_TRUE(vera.sink.errors.isEmpty()) << seed << " " << vera.sink.errors.join('|').toStdString();
        EXPECT_EQ(vera.sink.requests, QStringList{"F"}) << seed;
    }
}

TEST(SpectatorRelay, LetInAfterAHandsLastMoveHeLeavesTheNextHandUnseenAtItsFirstCallAndAsksForTheTableAgain)
{
    // Vera holds the summary of hand 1 and is let in only after hand 2's
    // last move: nothing of hand 2 reaches her. Hand 3's deal ends her wait,
    // but its first call comes from the seat after hand 3's dealer, not from
    // the one her summary's dealer gives; she goes back to the wait.
    for (std::uint32_t seed : {3u, 8u, 21u}) {
        RelayHarness h(seed, 1, Chr(5));
        startGame(h);
        std::mt19937 rng(seed);
        Spectator vera(h, 1);
        ASSERT_TRUE(playFirstHandIntoSummary(h, rng, vera)) << seed;
        const QString summarySheet = vera.g.table.ScoreSheet;
        ASSERT_TRUE(playUntil(h, rng, [&] { return HandIsOver(*h.clients[1].engine); })) << seed;
        h.pump();
        vera.letIn();
        confirmHand(h);
        vera.catchUp();
        EXPECT_FALSE(vera.engine->TimerKibic1.Enabled) << seed;  // the deal came
        ASSERT_TRUE(PlaySeededMove(h, rng).isEmpty()) << seed;  // the first call
        vera.catchUp();
        EXPECT_TRUE(vera.engine->TimerKibic1.Enabled) << seed;
        EXPECT_EQ(vera.engine->Status.Caption, QStringLiteral("Sačekajte podatke")) << seed;
        EXPECT_TRUE(vera.engine->Label4[2].Visible) << seed;
        EXPECT_EQ(vera.engine->Phase, 0) << seed;
        for (int i = 1; i <= 12; ++i)
            EXPECT_FALSE(vera.engine->P[i].Visible) << seed << " card " << i;
        EXPECT_EQ(vera.sink.requests, QStringList{"F"}) << seed;
        EXPECT_EQ(vera.g.session.Rewatch, kv::SpectatorRewatch::Leaving) << seed;
        // The rest of the hand moves nothing at her table and asks nothing more.
        for (int i = 0; i < 4000 && !HandIsOver(*h.clients[1].engine); ++i) {
            ASSERT_TRUE(PlaySeededMove(h, rng).isEmpty()) << seed;
            vera.catchUp();
        }
        h.pump();
        vera.catchUp();
        EXPECT_TRUE(vera.sink.errors.isEmpty()) << seed << " " << vera.sink.errors.join('|').toStdString();
        EXPECT_EQ(vera.sink.requests, QStringList{"F"}) << seed;
        EXPECT_EQ(vera.g.table.ScoreSheet, summarySheet) << seed;
    }
}

TEST(SpectatorRelay, LetInBeforeTheDealHeKeepsThePlayersSheetWithAPenaltyMadeBeforeOrAfter)
{
    // Seat 2's pause clock fines him after the hand, either before seat 1's
    // "OK" (the summary holds it) or after Vera was let in (she gets the
    // "I"); her sheet is the players' through the next hand's scoring.
    for (bool penaltyBeforeTheSummary : {true, false}) {
        RelayHarness h(5, 1, Chr(5));
        SeededGameOptions o;
        o.bule = 150;
        StartSeededGame(h, o);
        h.startFirstHand();
        h.pump();
        std::mt19937 rng(5);
        Spectator vera(h, 1);
        auto fineSeat2 = [&] {
            h.clients[2].engine->ApplyBulePenalty(2, 10);
            h.clients[2].link->Salji(QStringLiteral("I2"));
            h.pump();
        };
        ASSERT_TRUE(playUntil(h, rng, [&] { return HandIsOver(*h.clients[1].engine); }));
        h.pump();
        if (penaltyBeforeTheSummary)
            fineSeat2();
        h.press(1, 0);
        h.pump();
        vera.takeSummary(1);
        vera.letIn();
        if (!penaltyBeforeTheSummary)
            fineSeat2();
        h.press(2, 0);
        h.pump();
        h.press(3, 0);
        h.pump();
        vera.catchUp();
        EXPECT_EQ(vera.g.table.ScoreSheet, h.clients[1].g.table.ScoreSheet) << penaltyBeforeTheSummary;
        for (int i = 0; i < 4000 && !HandIsOver(*h.clients[1].engine); ++i) {
            ASSERT_TRUE(PlaySeededMove(h, rng).isEmpty());
            vera.catchUp();
        }
        h.pump();
        vera.catchUp();
        EXPECT_EQ(vera.g.table.ScoreSheet, h.clients[1].g.table.ScoreSheet) << penaltyBeforeTheSummary;
        EXPECT_EQ(vera.g.table.SeatBule, h.clients[1].g.table.SeatBule) << penaltyBeforeTheSummary;
        EXPECT_TRUE(vera.sink.errors.isEmpty()) << vera.sink.errors.join('|').toStdString();
    }
}

namespace {

// A spectator of seat `watched` waiting for his first deal, with the score
// his summary carried: the sheet, the refe marks and the bule of the last row.
struct WaitingSpectator {
    explicit WaitingSpectator(int watched = 1) : rig(3 + watched)
    {
        rig->TimerKibic1.Enabled = true;  // the wait "L" started
    }
    void take(const kv::Globals& from)
    {
        rig.g.table.ScoreSheet = from.table.ScoreSheet;
        rig.g.table.RefeMarks = from.table.RefeMarks;
        rig.g.table.SeatBule = from.table.SeatBule;
    }
    RelayRig rig;
};

QString bule(int b) { return QStringLiteral("00001") + QString::number(b).rightJustified(3, '0') + QStringLiteral("0000"); }

// A player's table with a hand of 12 scored: `declarer` made it, the
// defenders (first and second) fell or not, with supe 24 and 36.
void scoreHand(RelayRig& p, int declarer, bool d1Fell, bool d2Fell)
{
    static const char* const defenders[] = {"", "23", "31", "12"};
    p.g.table.ScoreSheet = bule(100).repeated(3).repeated(2);
    p.g.table.SeatBule = {0, -100, -100, -100};
    p->DeclarerSeat() = declarer;
    p->DefenderOrder = QLatin1String(defenders[declarer]);
    p->HandValue = 12;
    p.g.table.SeatBule[declarer] += 12;
    const bool fell[3] = {false, d1Fell, d2Fell};
    for (int k = 1; k <= 2; ++k) {
        p->ScoreRowSeatFlags[k] = !fell[k];
        if (fell[k])
            p.g.table.SeatBule[kv::DigitAt(p->DefenderOrder, k)] -= 12;
    }
    p->ScoreRowSeatFlags[3] = true;
    p->ScoreRowDefenderValues = {0, 24, 36};
    p->WriteScoreRecord(0);
    p->frmMenu.mnPreuzmiPad.Caption = d1Fell || d2Fell ? QStringLiteral("Preuzmi pad") : QStringLiteral("Kazni sebe");
}

}  // namespace

TEST(SpectatorRelay, AMoveOfTheHandBeingPlayedMakesAWaitingSpectatorWatchAgainOnce)
{
    // Calls, contract steps, cards and a declarer giving up belong to a hand
    // he never saw dealt; take-backs and the defenders' talk about the fall
    // of the summary's hand do not.
    const QString call = QString(Chr(4)) + Chr(20) + kv::EncodeCall(QStringLiteral("2"), kv::CallCodeContext{});
    struct Case {
        QString message;
        bool rewatches;
    };
    const Case cases[] = {{call, true},
                          {QString(Chr(5)) + "2" + Chr(25) + "23", true},
                          {QString(Chr(7)) + Chr(50), true},
                          {QStringLiteral("l"), true},
                          {QString(Chr(24)) + Chr(12), false},
                          {QString(Chr(25)) + "1", false},
                          {QString(Chr(26)) + "1", false},
                          {QString(Chr(32)) + "2", false},
                          {QStringLiteral("!"), false},
                          {QString(Chr(34)) + "3", false}};
    for (const Case& c : cases) {
        WaitingSpectator vera(2);
        RelayRig& r = vera.rig;
        r.relay(c.message);
        r.relay(c.message);
        EXPECT_EQ(r.sink.requests, c.rewatches ? QStringList{"F"} : QStringList{}) << kv::Asc(c.message[0]);
        EXPECT_TRUE(r.sink.errors.isEmpty());
        EXPECT_TRUE(r->TimerKibic1.Enabled);
        if (!c.rewatches) {
            EXPECT_FALSE(r->TakeRewatchLeaveAnswer());  // leaving by himself: back to the club
            continue;
        }
        // The club's answer to his leaving: the first asks for the seat
        // again, its other form is only a mark; both keep him at the table.
        EXPECT_TRUE(r->TakeRewatchLeaveAnswer());
        EXPECT_TRUE(r->TakeRewatchLeaveAnswer());
        EXPECT_EQ(r.sink.requests, (QStringList{"F", "D0000422"}));
        EXPECT_EQ(r.g.session.Rewatch, kv::SpectatorRewatch::Entering);
        // Leaving the table by any other way ends the re-watch.
        r->LeaveSpectatedTable();
        EXPECT_FALSE(r->TakeRewatchLeaveAnswer());
        EXPECT_EQ(r.sink.requests.last(), "F");
    }
}

TEST(SpectatorRelay, ATakeOverOfTheSummarysHandIsAppliedToTheHandRebuiltFromItsRows)
{
    // Every declarer, every fall of his defenders, either defender taking
    // the fall (or punishing himself when nobody fell): the spectator ends
    // with the declarer's sheet, bule, report mark and chat line.
    int cases = 0;
    for (int declarer = 1; declarer <= 3; ++declarer) {
        for (int falls = 0; falls < 4; ++falls) {
            for (int taker = 1; taker <= 2; ++taker) {
                const bool d1Fell = falls & 1, d2Fell = falls & 2;
                RelayRig player(declarer);
                scoreHand(player, declarer, d1Fell, d2Fell);
                WaitingSpectator vera(1 + (declarer + taker) % 3);
                vera.take(player.g);
                const QString takeOver = QString(Chr(31)) + player->DefenderOrder.mid(taker - 1, 1);
                // The other defender's take-over, crossing the first, moves
                // nothing more.
                const QString crossing = QString(Chr(31)) + player->DefenderOrder.mid(2 - taker, 1);
                for (const QString& m : {takeOver, crossing}) {
                    player.relay(m);
                    vera.rig.relay(m);
                }
                const RelayProbe& e = *vera.rig;
                const std::string what = QStringLiteral("declarer %1, falls %2, taker %3")
                                             .arg(declarer).arg(falls).arg(takeOver.mid(1)).toStdString();
                EXPECT_TRUE(vera.rig.sink.requests.isEmpty()) << what;
                EXPECT_EQ(vera.rig.g.table.ScoreSheet, player.g.table.ScoreSheet) << what;
                EXPECT_EQ(vera.rig.g.table.SeatBule, player.g.table.SeatBule) << what;
                EXPECT_EQ(e.Izvestaj[6].Caption, player->Izvestaj[6].Caption) << what;
                EXPECT_EQ(vera.rig.view.chat, player.view.chat) << what;
                EXPECT_EQ(e.FallTakenOver, "1") << what;
                EXPECT_TRUE(e.TimerKibic1.Enabled) << what;  // still waiting for the next deal
                ++cases;
            }
        }
    }
    EXPECT_EQ(cases, 24);
}

TEST(SpectatorRelay, ATakeOverOfAHandTheSheetDoesNotEndWithMakesHimWatchAgain)
{
    // Rows written after the hand, a hand written again, a hand the declarer
    // lost, a take-over from the declarer's seat: nothing is rebuilt, the
    // sheet stays, and he waits for a summary that holds the take-over.
    struct Case {
        const char* what;
        std::function<void(RelayRig& player)> after;
        QString takeOver;
    };
    const Case cases[] = {
        {"a pause penalty", [](RelayRig& p) { p->ApplyBulePenalty(2, 10); }, QString(Chr(31)) + "2"},
        {"a refe",
         [](RelayRig& p) {
             p->RefeLeft = 2;
             p->RecordRefe();
         },
         QString(Chr(31)) + "2"},
        {"a take-over", [](RelayRig& p) { p.relay(QString(Chr(31)) + "3"); }, QString(Chr(31)) + "2"},
        {"the declarer's seat", [](RelayRig&) {}, QString(Chr(31)) + "1"},
        {"a seat that is none", [](RelayRig&) {}, QString(Chr(31)) + "4"},
        {"the declarer fell",
         [](RelayRig& p) {
             p.g.table.ScoreSheet = bule(100).repeated(3).repeated(2);
             p->ScoreRowSeatFlags = {false, true, true, false};
             p->WriteScoreRecord(0);
         },
         QString(Chr(31)) + "2"},
        {"no hand at all", [](RelayRig& p) { p.g.table.ScoreSheet = bule(100).repeated(3).repeated(2); },
         QString(Chr(31)) + "2"},
    };
    for (const Case& c : cases) {
        RelayRig player(1);
        scoreHand(player, 1, true, false);
        c.after(player);
        WaitingSpectator vera(1);
        vera.take(player.g);
        vera.rig.relay(c.takeOver);
        EXPECT_EQ(vera.rig.sink.requests, QStringList{"F"}) << c.what;
        EXPECT_EQ(vera.rig.g.table.ScoreSheet, player.g.table.ScoreSheet) << c.what;
        EXPECT_EQ(vera.rig.g.table.SeatBule, player.g.table.SeatBule) << c.what;
        EXPECT_TRUE(vera.rig.view.chat.isEmpty()) << c.what;
    }
    // A take-over reaching him after a call made him watch again belongs to
    // the hand he missed or a later one, even where the sheet's rows fit:
    // nothing is applied, and he asks nothing more.
    RelayRig player(1);
    scoreHand(player, 1, true, false);
    WaitingSpectator vera(1);
    vera.take(player.g);
    vera.rig.relay(QString(Chr(4)) + "x");
    vera.rig.relay(QString(Chr(31)) + "2");
    EXPECT_EQ(vera.rig.sink.requests, QStringList{"F"});
    EXPECT_EQ(vera.rig.g.table.ScoreSheet, player.g.table.ScoreSheet);
    EXPECT_EQ(vera.rig.g.table.SeatBule, player.g.table.SeatBule);
    EXPECT_TRUE(vera.rig.view.chat.isEmpty());
}
