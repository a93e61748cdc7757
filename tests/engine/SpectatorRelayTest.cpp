// A spectator's table beside three playing clients: it starts from the score
// the watched player's summary carried and gets, in the server's order, every
// table message sent after it was let in. One let in before the next deal
// keeps the players' sheet; one let in only after a hand was dealt without
// it ignores that hand and follows the table from the next deal.
#include "EngineFixture.h"
#include "SeededGame.h"

#include <gtest/gtest.h>

using namespace kvtest;
using kv::Chr;

namespace {

// The spectator's client: let in with the summary of seat `watched`'s
// table, it gets every message sent at the table from `from` on.
struct Spectator {
    Spectator(RelayHarness& h, int watched) : h(h), random(99)
    {
        const kv::Globals& w = h.clients[watched].g;
        g.session.MySeat = 3 + watched;
        g.session.IsSpectating = true;
        g.session.CurrentGameId = w.session.CurrentGameId;
        g.lobby.SpectatorViewSeat = QString::number(watched);
        engine = std::make_unique<kv::TableEngine>(g, sink, view, port, h.clock, random);
        // What the spectator's wait ("L") starts: the dots until a deal.
        engine->TimerKibic1.Enabled = true;
    }
    // What the summary brings, as the watched player's client held it.
    void takeSummary(int watched)
    {
        const RelayHarness::Client& w = h.clients[watched];
        g.table.PlayerNames = w.g.table.PlayerNames;
        g.table.ScrambleKey = w.g.table.ScrambleKey;
        g.table.ScoreSheet = w.g.table.ScoreSheet;
        g.table.RefeMarks = w.g.table.RefeMarks;
        g.table.SeatBule = w.g.table.SeatBule;
        engine->RefeLeft = w.engine->RefeLeft;
        engine->DealerSeat = w.engine->DealerSeat;
        for (int s = 1; s <= 3; ++s)
            engine->Igrac1[s].Caption = g.table.PlayerNames[s];
    }
    // The server lets him in: from now on he gets what is sent.
    void letIn() { next = int(h.sent.size()); }
    // Hands him what was sent since, in order, running his talon flips.
    void catchUp()
    {
        while (true) {
            if (engine->TimerFlip.Enabled) {
                engine->TimerFlip_Timer();
                continue;
            }
            if (engine->IsHoldingIncoming() || next >= h.sent.size())
                return;
            engine->HandleTableRelayMessage(h.sent[next++]);
        }
    }

    RelayHarness& h;
    kv::Globals g;
    RecordingSink sink;
    RecordingTableView view;
    RecordingEnginePort port;
    kv::SeededRandom random;
    std::unique_ptr<kv::TableEngine> engine;
    qsizetype next = 0;
};

bool handOver(const kv::TableEngine& e)
{
    return e.Phase == 18 || (e.HandState[6] == 4 && e.L[0].Caption == QLatin1String("OK"));
}

// Moves of whoever can act until `done`; false when the table got stuck.
template <typename F>
bool playUntil(RelayHarness& h, std::mt19937& rng, F done)
{
    for (int i = 0; i < 4000; ++i) {
        if (done())
            return true;
        if (handOver(*h.clients[1].engine))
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

QString sameHand(const kv::TableEngine& spectator, const kv::TableEngine& player)
{
    if (spectator.DealerSeat != player.DealerSeat)
        return QStringLiteral("DealerSeat");
    if (spectator.PlayOrder != player.PlayOrder)
        return QStringLiteral("PlayOrder");
    if (spectator.Phase != player.Phase)
        return QStringLiteral("Phase");
    if (spectator.SeatToAct != player.SeatToAct)
        return QStringLiteral("SeatToAct");
    if (spectator.DealRecord != player.DealRecord)
        return QStringLiteral("DealRecord");
    if (spectator.TrickRecords != player.TrickRecords)
        return QStringLiteral("TrickRecords");
    for (int s = 1; s <= 3; ++s)
        if (spectator.Igrac[s].Caption != player.Igrac[s].Caption)
            return QStringLiteral("Igrac");
    return {};
}

}  // namespace

TEST(SpectatorRelay, LetInAfterTheWaitHeIgnoresTheHandHeNeverSawDealtAndFollowsTheNext)
{
    for (std::uint32_t seed : {3u, 8u, 21u}) {
        RelayHarness h(seed, 1, Chr(5));
        SeededGameOptions o;
        o.bule = 150;
        StartSeededGame(h, o);
        h.startFirstHand();
        h.pump();
        std::mt19937 rng(seed);
        Spectator vera(h, 1);
        // The first hand ends: seat 1's "OK" makes the summary Vera gets.
        ASSERT_TRUE(playUntil(h, rng, [&] { return handOver(*h.clients[1].engine); })) << seed;
        h.pump();
        h.press(1, 0);
        h.pump();
        vera.takeSummary(1);
        // She is let in only when the next hand is dealt and under way.
        for (int s : {2, 3}) {
            h.press(s, 0);
            h.pump();
        }
        ASSERT_TRUE(playUntil(h, rng, [&] { return h.clients[1].engine->Phase >= 3; })) << seed;
        vera.letIn();
        ASSERT_TRUE(playUntil(h, rng, [&] { return handOver(*h.clients[1].engine); })) << seed;
        h.pump();
        vera.catchUp();
        // The moves of a hand she never saw dealt are neither applied nor
        // taken for faults.
        EXPECT_TRUE(vera.sink.errors.isEmpty()) << seed << " " << vera.sink.errors.join('|').toStdString();
        EXPECT_EQ(vera.engine->Phase, 0) << seed;
        EXPECT_TRUE(vera.engine->TimerKibic1.Enabled) << seed;

        // From the next deal on she follows the table step by step.
        confirmHand(h);
        vera.catchUp();
        EXPECT_FALSE(vera.engine->TimerKibic1.Enabled) << seed;
        for (int i = 0; i < 4000 && !handOver(*h.clients[1].engine); ++i) {
            ASSERT_TRUE(PlaySeededMove(h, rng).isEmpty()) << seed;
            vera.catchUp();
            const QString d = sameHand(*vera.engine, *h.clients[1].engine);
            ASSERT_TRUE(d.isEmpty()) << seed << ": the spectator differs in " << d.toStdString() << " at move " << i;
        }
        h.pump();
        vera.catchUp();
        EXPECT_TRUE(vera.sink.errors.isEmpty()) << seed << " " << vera.sink.errors.join('|').toStdString();
        EXPECT_EQ(vera.g.table.Hands, h.clients[1].g.table.Hands) << seed;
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
        ASSERT_TRUE(playUntil(h, rng, [&] { return handOver(*h.clients[1].engine); }));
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
        for (int i = 0; i < 4000 && !handOver(*h.clients[1].engine); ++i) {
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
