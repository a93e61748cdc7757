// The talon: its places by the viewer's seat, the flip and its geometry, the
// batches held while it runs, the declarer taking it and discarding two cards.
#include "RelayHarness.h"
#include "RelayRig.h"

#include <gtest/gtest.h>

#include <random>

using namespace kvtest;

TEST(Talon, FlipNarrowsAndWidensAboutTheCentreInNineSteps)
{
    RelayRig r(2);
    r->Talon = kv::Chr(60) + QString(kv::Chr(75));
    r->ShowTalon(true, true);
    // Seat 2 sees the first card at P1(3), the second at P1(1); P1(2) hidden.
    EXPECT_FALSE(r->P1[2].Visible);
    EXPECT_TRUE(r->P1[3].OwnerDraw);
    EXPECT_TRUE(r->P1[1].OwnerDraw);
    EXPECT_EQ(r->TimerFlip.Tag, "0");
    EXPECT_EQ(r.view.sounds, QStringList{"s7.wav"});
    EXPECT_EQ(r->imgTalon[0].Picture, 12);

    struct Step {
        int left;   // x of the upper-left and lower-left corners
        int right;  // x of the upper-right corner
        int picture;
    };
    // 90 x 126 pixels: widths 0.94, 0.77, 0.5, 0.17 of the card and back,
    // halves rounded to even (22.5 to 22).
    const Step steps[8] = {{3, 87, 32}, {11, 79, 32}, {23, 67, 32}, {37, 53, 32},
                           {37, 53, 12}, {23, 67, 12}, {11, 79, 12}, {3, 87, 12}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        r->TimerFlip_Timer();
        ASSERT_TRUE(r->TimerFlip.Enabled);
        EXPECT_EQ(r->TimerFlip.Tag, QString::number(20 * (i + 1)));
        EXPECT_EQ(r->FlipPointsA[0], QPoint(steps[i].left, 0));
        EXPECT_EQ(r->FlipPointsA[1], QPoint(steps[i].right, 0));
        EXPECT_EQ(r->FlipPointsA[2], QPoint(steps[i].left, 126));
        EXPECT_EQ(r->FlipPictureFor(3), steps[i].picture) << "the back up to 80 degrees, the face from 100";
        EXPECT_EQ(r->FlipPictureFor(1), steps[i].picture == 32 ? 32 : 75 - 48);
        EXPECT_EQ(r->FlipPictureFor(2), -1);
        EXPECT_TRUE(r->IsHoldingIncoming());
        // A second showing while it runs does not restart it.
        if (i == 3)
            r->ShowTalon(true, true);
    }
    r->TimerFlip_Timer();
    EXPECT_FALSE(r->TimerFlip.Enabled);
    EXPECT_FALSE(r->IsHoldingIncoming());
    EXPECT_FALSE(r->P1[3].OwnerDraw);
    EXPECT_EQ(r->P1[3].Face, 12);
    EXPECT_EQ(r->P1[1].Face, 75 - 48);
    EXPECT_EQ(r->Phase, 0) << "a talon only shown changes no phase";
}

TEST(Talon, PlacesByViewerAndShowingWithoutReveal)
{
    struct Case {
        int mySeat, first, second, hidden;
    } cases[] = {{1, 2, 3, 1}, {4, 2, 3, 1}, {2, 3, 1, 2}, {5, 3, 1, 2}, {3, 1, 2, 3}, {6, 1, 2, 3}};
    for (const Case& c : cases) {
        RelayRig r(c.mySeat);
        r.g.settings.CardSetOffset = 33;
        r->Talon = kv::Chr(48) + QString(kv::Chr(49));
        r->ShowTalon(false, false);
        EXPECT_FALSE(r->P1[c.hidden].Visible) << c.mySeat;
        EXPECT_EQ(r->P1[c.first].Face, 65) << "the Hungarian back";
        EXPECT_EQ(r->P1[c.second].Face, 65);
        EXPECT_TRUE(r.view.sounds.isEmpty());
        EXPECT_FALSE(r->TimerFlip.Enabled);
        // Asked to animate with nothing to reveal, it holds nothing back.
        r->ShowTalon(true, false);
        EXPECT_FALSE(r->IsHoldingIncoming());
        r->ShowTalon(false, true);
        EXPECT_EQ(r->P1[c.first].Face, 33);
        EXPECT_EQ(r->P1[c.second].Face, 34);
    }
}

TEST(Talon, SpectatorSeesTheFlipButNeverTakesTheTalon)
{
    RelayRig r(5, 3);
    r.deal();
    r.call(1, "2", 1);
    r.call(2, "Dalje");
    r.call(3, "Dalje");
    r.flip();
    EXPECT_EQ(r->ContractValue(), 2);
    EXPECT_EQ(r->SeatToAct, 1);
    EXPECT_EQ(r->Phase, 4);
    EXPECT_EQ(r->TalonShowMode, 0);
    EXPECT_EQ(r.g.table.Hands[1].size(), 10);
    EXPECT_EQ(r->HandState[6], 0);
    EXPECT_FALSE(r->L[0].Enabled);
}

TEST(Talon, BatchesWaitForTheFlipThenTheDeclarerTakesAndDiscards)
{
    RelayHarness h(77, 3, kv::Chr(9));  // order 1, 2, 3
    h.startFirstHand();
    h.pump();
    h.press(1, 1);  // 2
    h.pump();
    h.press(2, 0);
    h.pump();
    h.press(3, 0);  // the bidding is over on seat 3's client at once
    kv::TableEngine& c1 = *h.clients[1].engine;
    kv::TableEngine& c3 = *h.clients[3].engine;
    ASSERT_TRUE(c3.TimerFlip.Enabled);

    // The declarer's client gets the pass, turns the talon and takes it.
    while (h.stepClient(1)) {
    }
    EXPECT_EQ(c1.Phase, 4);
    EXPECT_EQ(c1.HandState[6], 2);
    EXPECT_EQ(c1.ContractValue(), 2);
    const QString talon = c1.Talon;
    ASSERT_EQ(h.clients[1].g.table.Hands[1], h.clients[2].g.table.Hands[1] + talon);
    EXPECT_EQ(c1.P[11].Face, kv::Asc(talon[0]) - 48);
    EXPECT_EQ(c1.P[12].Face, kv::Asc(talon[1]) - 48);
    EXPECT_TRUE(c1.P[12].Visible);
    EXPECT_FALSE(c1.P1[2].Visible) << "the talon places are put away";
    EXPECT_EQ(c1.L[0].Caption, "OK");
    h.press(1, 0);  // the talon confirmation goes out

    // Seat 3's flip still runs: the confirmation waits for its last step.
    ASSERT_EQ(h.clients[3].inbox.size(), 1u);
    int ticks = 0;
    while (c3.TimerFlip.Enabled) {
        EXPECT_EQ(h.clients[3].inbox.size(), 1u);
        EXPECT_EQ(c3.HandState[6], 0);
        h.stepClient(3);
        ++ticks;
    }
    EXPECT_EQ(ticks, 9);
    EXPECT_EQ(c3.Phase, 4);
    h.stepClient(3);
    EXPECT_EQ(c3.HandState[6], 3);
    EXPECT_EQ(c3.ConfirmCode, QString(kv::Chr(25)));
    h.pump();
    EXPECT_EQ(h.disagreement(), QString());

    // Two cards put away: every client holds the same ten.
    std::mt19937 rng(3);
    h.liftTwo(1, rng);
    h.press(1, 0);
    h.pump();
    EXPECT_EQ(h.disagreement(), QString());
    for (int s = 1; s <= 3; ++s) {
        const auto& c = h.clients[s];
        EXPECT_EQ(c.engine->Phase, 4);
        EXPECT_EQ(c.engine->SeatToAct, 1);
        EXPECT_EQ(c.g.table.Hands[1].size(), 10);
        ASSERT_EQ(c.engine->DiscardedCards.size(), 2);
        EXPECT_FALSE(c.g.table.Hands[1].contains(c.engine->DiscardedCards[0]));
        EXPECT_EQ(c.engine->DealRecord.left(10), c.g.table.Hands[1]);
        EXPECT_TRUE(c.link->errors.isEmpty()) << c.link->errors.join('|').toStdString();
    }
    // The choice of game from the won 2 up to Sans; Herc is chosen.
    for (int i = 0; i <= 5; ++i)
        EXPECT_TRUE(c1.L[i].Enabled) << i;
    h.press(1, 2);
    h.pump();
    EXPECT_EQ(h.disagreement(), QString());
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(h.clients[s].engine->Phase, 5);
        EXPECT_EQ(h.clients[s].engine->ContractValue(), 4);
        EXPECT_EQ(h.clients[s].engine->Izvestaj[1].Caption, "Igra se: Herc");
    }
}
