/*
 * Tests how the engine shuffles and deals. A source that draws in code order and a seeded source
 * fix which cards each seat gets, and sources that fail or repeat one value show that the deal
 * gives up instead of looping. Running phase 1 after a shuffle checks the cut, which resets the
 * previous hand and opens bidding or spectating. Each test builds an EngineRig, sometimes with a
 * second TableEngine on the same globals with its own source, calls ShuffleDeck and then DealHands
 * or RunPhase, and reads back the deck, hands and controls.
 */
#include "EngineFixture.h"

#include <gtest/gtest.h>

using namespace kvtest;

namespace {
// Draws 0, 1, 2, ... (the cards in the order of their codes).
class CountingRandom : public kv::RandomSource {
public:
    // Returns the counter modulo the bound, so with bound 32, as the seeded test draws, the values
    // run 0 to 31 without a repeat and every draw is a new card.
    std::optional<std::uint32_t> below(std::uint32_t bound) override { return next_++ % bound; }
    double Rnd() override { return 0; }
    std::uint32_t next_ = 0;
};
// A source that has failed.
class FailedRandom : public kv::RandomSource {
public:
    // Counts each call, so the test can show that the engine stops after the first nullopt instead
    // of asking again.
    std::optional<std::uint32_t> below(std::uint32_t) override { ++draws; return std::nullopt; }
    double Rnd() override { return 0; }
    int draws = 0;
};
// A source stuck on one value, as a provider that never opens gives 0.
class StuckRandom : public kv::RandomSource {
public:
    // Always 0, so only one distinct card can ever come out; the count shows how many tries the
    // engine makes before it gives up.
    std::optional<std::uint32_t> below(std::uint32_t) override { ++draws; return 0u; }
    double Rnd() override { return 0; }
    long draws = 0;
};

// Text of card codes a through b inclusive; for example, codesFrom(63, 64) is the two characters
// Chr(63) and Chr(64).
QString codesFrom(int a, int b)
{
    QString s;
    for (int c = a; c <= b; ++c)
        s += kv::Chr(c);
    return s;
}
}  // namespace

TEST(Deal, CardsDrawnInCodeOrderAreDealtInPacketsOfFive)
{
    EngineRig rig;
    CountingRandom counting;
    kv::TableEngine e(rig.g, rig.sink, rig.view, rig.port, rig.clock, counting);
    ASSERT_TRUE(e.ShuffleDeck());
    // Drawn position k holds code 48+k. The deck is positions 0-4 and 17-21 for seat 1, 5-9 and
    // 22-26 for seat 2, 10-14 and 27-31 for seat 3, then 15-16 as the talon.
    EXPECT_EQ(e.DealtDeck, codesFrom(48, 52) + codesFrom(65, 69) + codesFrom(53, 57) + codesFrom(70, 74)
                               + codesFrom(58, 62) + codesFrom(75, 79) + codesFrom(63, 64));
    e.DealHands();
    EXPECT_EQ(rig.g.table.Hands[1], codesFrom(48, 52) + codesFrom(65, 69));
    EXPECT_EQ(rig.g.table.Hands[2], codesFrom(53, 57) + codesFrom(70, 74));
    EXPECT_EQ(rig.g.table.Hands[3], codesFrom(58, 62) + codesFrom(75, 79));
    EXPECT_EQ(e.Talon, codesFrom(63, 64));
    // The deal record is the three hands in seat order followed by the talon, the same layout as
    // DealtDeck.
    EXPECT_EQ(e.DealRecord, rig.g.table.Hands[1] + rig.g.table.Hands[2] + rig.g.table.Hands[3] + e.Talon);
}

TEST(Deal, SeededShuffleLaysTheDrawnOrderOutAsTheDeal)
{
    const std::uint64_t seed = 987654321;
    EngineRig rig(1, seed);
    ASSERT_TRUE(rig.e().ShuffleDeck());

    // The same draws, taken the slow way: each new card appended once.
    kv::SeededRandom again(seed);
    QString drawn;
    // Repeats are skipped, so the loop ends once all 32 codes have appeared, which matches an
    // engine that keeps drawing below(32) until it has each card once.
    while (drawn.size() < 32) {
        const QChar c = kv::Chr(48 + int(*again.below(32)));
        if (!drawn.contains(c))
            drawn += c;
    }
    const QString d = rig.e().DealtDeck;
    // The same packet layout as the counting test: seat 1 gets drawn cards 0-4 and 17-21, seat 2
    // gets 5-9 and 22-26, and so on, with drawn cards 15-16 as the talon.
    EXPECT_EQ(d.mid(0, 10), drawn.mid(0, 5) + drawn.mid(17, 5));
    EXPECT_EQ(d.mid(10, 10), drawn.mid(5, 5) + drawn.mid(22, 5));
    EXPECT_EQ(d.mid(20, 10), drawn.mid(10, 5) + drawn.mid(27, 5));
    EXPECT_EQ(d.mid(30, 2), drawn.mid(15, 2));

    // The same seed deals the same hand again.
    EngineRig twin(1, seed);
    twin.e().ShuffleDeck();
    EXPECT_EQ(twin.e().DealtDeck, d);
}

TEST(Deal, FailingRandomSourceStopsTheDealInsteadOfLooping)
{
    FailedRandom failed;
    StuckRandom stuck;
    // Each source gets a fresh rig and engine, while the sources outlive the loop so their draw
    // counts can be checked after it.
    for (kv::RandomSource* source : std::initializer_list<kv::RandomSource*>{&failed, &stuck}) {
        EngineRig rig(1);
        kv::TableEngine e(rig.g, rig.sink, rig.view, rig.port, rig.clock, *source);
        e.DealerSeat = 1;
        // Phase 20 with dealer seat 1 makes RunPhase try to deal. A failed shuffle must leave the
        // deck empty, send nothing, return to phase 1 and add exactly one chat line.
        e.Phase = 20;
        e.RunPhase();
        EXPECT_TRUE(e.DealtDeck.isEmpty());
        EXPECT_TRUE(rig.sink.table.isEmpty()) << "no deal is sent";
        EXPECT_EQ(e.Phase, 1);
        EXPECT_EQ(rig.view.chat.size(), 1);
    }
    EXPECT_EQ(failed.draws, 1);
    // The stuck source must be dropped after a bounded number of draws rather than drawn until a
    // second distinct card appears.
    EXPECT_LE(stuck.draws, 100000);
}

TEST(Deal, CutOpensTheBiddingAfterAnyPreviousHand)
{
    EngineRig rig(3);
    auto& e = rig.e();
    // Left-overs of a previous hand.
    for (int s = 1; s <= 3; ++s) {
        e.Igrac[s].Caption = QStringLiteral("Pratim");
        e.SeatCallText[s] = QStringLiteral("Kontra");
        e.SeatBidLevel[s] = 5;
    }
    e.BiddingLap = 3;
    e.MustRaise() = 0;
    e.HandStep() = 4;
    e.CardSent = true;
    e.picFilm.Visible = true;
    e.PlayOrder = QStringLiteral("312");
    e.Phase = 1;
    rig.e().ShuffleDeck();
    e.RunPhase();

    EXPECT_EQ(e.Phase, 2);
    // EngineRig(3) makes seat 3 this client's seat, so the turn is its own, L[0] to L[4] are
    // enabled, and the turn light shows MyTurn.
    EXPECT_EQ(e.SeatToAct, 3);
    EXPECT_EQ(e.LastStatusCode, 9);
    EXPECT_FALSE(e.CardSent);
    EXPECT_FALSE(e.picFilm.Visible);
    EXPECT_EQ(e.BiddingLap, 1);
    EXPECT_EQ(e.MustRaise(), 1);
    EXPECT_EQ(e.HandStep(), 0);
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(e.Igrac[s].Caption, "_");
        EXPECT_EQ(e.SeatCallText[s], "_");
        EXPECT_EQ(e.SeatBidLevel[s], 0);
    }
    EXPECT_FALSE(rig.view.sounds.contains("s1.wav")) << "the deal's labels are silent";
    const QStringList expected = {"Dalje", "2", "Igra", "Betl", "Sans", ""};
    for (int i = 0; i <= 5; ++i) {
        EXPECT_EQ(e.L[i].Caption, expected[i]);
        EXPECT_EQ(e.L[i].Enabled, i <= 4);
    }
    EXPECT_EQ(e.Moze, kv::TurnLight::MyTurn);
    // The hand shown is the own one.
    EXPECT_EQ(e.P[1].Face, kv::Asc(rig.g.table.Hands[3][0]) - 48);
}

TEST(Deal, PendingSortOrderTakesEffectAtTheNextCut)
{
    EngineRig rig;
    auto& e = rig.e();
    e.ShuffleDeck();
    // A pending order of 1 is copied into CardSortOrder at the cut, and the pending value is then
    // set to 2.
    rig.g.settings.CardSortOrder = 0;
    rig.g.table.PendingSortOrder = 1;
    e.Phase = 1;
    e.RunPhase();
    EXPECT_EQ(rig.g.settings.CardSortOrder, 1);
    EXPECT_EQ(rig.g.table.PendingSortOrder, 2);
    e.Phase = 1;
    e.RunPhase();
    EXPECT_EQ(rig.g.settings.CardSortOrder, 1) << "2 means nothing pending";
}

TEST(Deal, SpectatorSeesTheFollowedSeatsHand)
{
    EngineRig rig;
    rig.makeSpectator(2);
    auto& e = rig.e();
    e.Grid2[2].Visible = true;
    e.Grid2[3].Visible = true;
    CountingRandom counting;
    // A second engine on the same globals, driven by the counting source, makes a known deck that
    // is copied into the spectator's engine before its cut.
    kv::TableEngine dealer(rig.g, rig.sink, rig.view, rig.port, rig.clock, counting);
    dealer.ShuffleDeck();
    e.DealtDeck = dealer.DealtDeck;
    e.PlayOrder = QStringLiteral("231");
    e.Phase = 1;
    e.RunPhase();
    // The followed seat's hand goes into the P row, the open-hand grids are hidden, and every
    // label stays disabled for a spectator.
    EXPECT_FALSE(e.Grid2[2].Visible);
    EXPECT_FALSE(e.Grid2[3].Visible);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(e.P[i].Face, kv::Asc(rig.g.table.Hands[2][i - 1]) - 48);
    for (int i = 0; i <= 5; ++i)
        EXPECT_FALSE(e.L[i].Enabled);
}
