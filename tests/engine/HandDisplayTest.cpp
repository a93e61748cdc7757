/*
 * Tests how the engine orders and lays out the player's own hand. SortHand orders card codes by
 * suit, alternating colours where the suits present allow, and leaves played cards at the end.
 * Prikazi places the P row of card images: it picks spread or compact spacing from where a card
 * already stands, mirrors the row for high-to-low order, scales steps by DpiScale, offsets faces
 * by the card set, and shows the talon partway through while dealing. The helpers collect the Left
 * of the first n cards and build the evenly spaced row they are compared with.
 */
#include "EngineFixture.h"

#include <gtest/gtest.h>

using namespace kvtest;

namespace {
// Suit runs: tref 48.., karo 56.., pik 64.., herc 72..
constexpr int T = 48, K = 56, Pk = 64, H = 72;

// Collects P[1..n].Left; the P row is indexed from 1.
std::vector<int> lefts(const kv::TableEngine& e, int n)
{
    std::vector<int> out;
    for (int i = 1; i <= n; ++i)
        out.push_back(e.P[i].Left);
    return out;
}
// Expected lefts: first, first+step, and so on, n values in all.
std::vector<int> row(int first, int step, int n)
{
    std::vector<int> out;
    for (int i = 0; i < n; ++i)
        out.push_back(first + i * step);
    return out;
}
}  // namespace

TEST(SortHand, ColoursAlternateWhereTheSuitsAllowIt)
{
    const struct { QString hand, sorted; } cases[] = {
        // tref, karo, herc: karo, tref, herc
        {cards({H + 1, T + 3, K + 2, T, H}), cards({K + 2, T, T + 3, H, H + 1})},
        // tref, pik, herc: tref, herc, pik
        {cards({Pk + 7, H + 2, T + 1, Pk}), cards({T + 1, H + 2, Pk, Pk + 7})},
        // all four suits: plain ascending already alternates
        {cards({H, Pk, K, T}), cards({T, K, Pk, H})},
        // karo and pik with only one of tref and herc: ascending
        {cards({Pk, K, T}), cards({T, K, Pk})},
        {cards({H, Pk, K}), cards({K, Pk, H})},
        // a played card: ascending, played cards last, no colour step
        {cards({H, T + 40, K, T}), cards({T, K, H, T + 40})},
    };
    // A fresh rig for each case, sorting all the cards the hand has.
    for (const auto& c : cases) {
        EngineRig rig;
        QString hand = c.hand;
        rig.e().SortHand(hand, hand.size());
        EXPECT_EQ(hand, c.sorted);
    }
}

TEST(SortHand, SortsOnlyTheFirstNCardsAndNeverReadsPastTheHand)
{
    EngineRig rig;
    QString hand = cards({H, T, K, Pk, T + 1});
    rig.e().SortHand(hand, 3);
    // Only H, T and K are sorted. With tref, karo and herc present they come out karo, tref, herc,
    // while Pk and T+1 keep their places.
    EXPECT_EQ(hand, cards({K, T, H, Pk, T + 1}));
    QString shortHand = cards({H, T});
    // A count past the hand's length sorts just the two cards that are there.
    rig.e().SortHand(shortHand, 12);
    EXPECT_EQ(shortHand, cards({T, H}));
}

TEST(SortHand, TwelveCardsLowerTheRaisedTalonCards)
{
    EngineRig rig;
    auto& e = rig.e();
    rig.g.window.DpiScale = 1.2;
    e.P[10].Top = 9000;
    // Cards 11 and 12 stand 300 above card 10, as raised talon cards.
    e.P[11].Top = e.P[12].Top = 9000 - 300;
    QString hand = cards({T, K, Pk, H});
    e.SortHand(hand, 10);
    EXPECT_EQ(e.P[11].Top, 8700) << "ten cards leave them";
    // Sorting twelve cards brings cards 11 and 12 down to card 10's Top of 9000.
    e.SortHand(hand, 12);
    EXPECT_EQ(e.P[11].Top, 9000);
    EXPECT_EQ(e.P[12].Top, 9000);
    e.SortHand(hand, 12);
    EXPECT_EQ(e.P[11].Top, 9000) << "already in the row";
}

TEST(Prikazi, SpreadAndCompactLayouts)
{
    const struct { bool spread; int n; int first, step; } cases[] = {
        {true, 10, 300, 670}, {true, 12, 300, 555}, {false, 10, 1470, 440}, {false, 12, 1470, 340}};
    for (const auto& c : cases) {
        EngineRig rig;
        auto& e = rig.e();
        e.Phase = 5;
        e.HandCardTop = 8200;
        // The first card's existing Left tells Prikazi which layout is in use.
        e.P[1].Left = c.spread ? 300 : 1470;
        e.P[4].Top = 7800;  // a lifted card comes down
        e.Prikazi(cards({48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59}), c.n);
        EXPECT_EQ(lefts(e, c.n), row(c.first, c.step, c.n));
        EXPECT_EQ(e.P[c.n].Left, c.first + (c.n - 1) * c.step);
        for (int i = 1; i <= c.n; ++i) {
            EXPECT_EQ(e.P[i].Top, 8200);
            EXPECT_TRUE(e.P[i].Visible);
            EXPECT_TRUE(e.P[i].SecondDisplay);
            // Codes 48, 49 and so on give faces 0, 1 and so on, because the face is the code minus
            // 48.
            EXPECT_EQ(e.P[i].Face, i - 1);
        }
        EXPECT_EQ(e.calls["ShowTalon"], 0) << "no talon after the bidding";
        // Phase 5 plays a single s6.wav and shows no talon.
        EXPECT_EQ(rig.view.sounds, QStringList{"s6.wav"});
    }
}

TEST(Prikazi, LayoutAndDeckFollowScaleAndOffset)
{
    EngineRig rig;
    auto& e = rig.e();
    rig.g.window.DpiScale = 1.5;
    rig.g.settings.CardSetOffset = 33;
    e.Phase = 4;
    e.P[10].Left = 450;  // spread, found on the tenth card
    e.Prikazi(cards({79, 48, 50, 51, 52, 53, 54, 55, 56, 57}), 10);
    EXPECT_EQ(e.P[1].Left, 450);
    // At DpiScale 1.5 the spread step of 670 becomes 1005: 450 + 1005 = 1455, and the tenth card
    // sits at 450 + 9 × 1005 = 9495.
    EXPECT_EQ(e.P[2].Left, 1455);
    EXPECT_EQ(e.P[10].Left, 9495);
    // Faces add CardSetOffset: code 79 gives 31 + 33, and code 48 gives 0 + 33.
    EXPECT_EQ(e.P[1].Face, 31 + 33);
    EXPECT_EQ(e.P[2].Face, 33);
}

TEST(Prikazi, MirrorForHighToLowAndTalonShownMidDeal)
{
    EngineRig rig;
    auto& e = rig.e();
    rig.g.settings.CardSortOrder = 1;
    e.P[1].Left = 300;
    e.Phase = 1;
    int shownWhenTalon = -1;
    // Runs when the talon is shown and counts how many of the ten cards are visible at that
    // moment.
    e.onShowTalon = [&] {
        shownWhenTalon = 0;
        for (int i = 1; i <= 10; ++i)
            shownWhenTalon += e.P[i].Visible ? 1 : 0;
        EXPECT_TRUE(e.P[10].Visible);
        EXPECT_FALSE(e.P[4].Visible);
    };
    e.Prikazi(cards({48, 49, 50, 51, 52, 53, 54, 55, 56, 57}), 10);
    // Mirrored, card i sits at 300 + (10 − i) × 670: card 1 at 6330, card 5 at 3650 and card 10 at
    // 300.
    EXPECT_EQ(e.P[1].Left, 6330) << "the lowest card at the right end";
    EXPECT_EQ(e.P[10].Left, 300);
    EXPECT_EQ(e.P[5].Left, 3650);
    EXPECT_EQ(shownWhenTalon, 6) << "positions 10 down to 5 before the talon";
    // Phase 1 pauses 450 ms in total and plays s6.wav twice.
    EXPECT_EQ(rig.view.pausedMs, 10 * 5 + 400);
    EXPECT_EQ(rig.view.sounds, (QStringList{"s6.wav", "s6.wav"}));

    // Not mirrored: five cards, then the talon.
    EngineRig plain;
    plain.e().Phase = 2;
    int shown = -1;
    plain.e().onShowTalon = [&] {
        shown = 0;
        for (int i = 1; i <= 10; ++i)
            shown += plain.e().P[i].Visible ? 1 : 0;
    };
    plain.e().Prikazi(cards({48, 49, 50, 51, 52, 53, 54, 55, 56, 57}), 10);
    // Unmirrored in phase 2, the talon comes once the first five cards are visible.
    EXPECT_EQ(shown, 5);
}

TEST(Prikazi, MirrorOfTwelveCardsSendsTheTalonCardsBack)
{
    EngineRig rig;
    auto& e = rig.e();
    rig.g.settings.CardSortOrder = 1;
    e.Phase = 3;
    e.P[11].Visible = true;
    e.P[1].Left = 1470;
    e.Prikazi(cards({48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59}), 12);
    // Compact and mirrored, card i sits at 1470 + (12 − i) × 340, so card 6 is at 1470 + 6 × 340.
    EXPECT_EQ(e.P[1].Left, 1470 + 11 * 340);
    EXPECT_EQ(e.P[12].Left, 1470);
    EXPECT_EQ(e.P[6].Left, 1470 + 6 * 340);
    // Both talon cards end with ZOrder 1 after the mirrored layout.
    EXPECT_EQ(e.P[11].ZOrder, 1);
    EXPECT_EQ(e.P[12].ZOrder, 1);
}

TEST(Prikazi, PlayedCardsKeepTheirImage)
{
    EngineRig rig;
    auto& e = rig.e();
    e.Phase = 16;
    e.P[2].Face = -1;
    e.P[2].Visible = false;
    // Code 49 + 40 marks the second card as played, and seven filler cards make up the ten.
    e.Prikazi(cards({48, 49 + 40, 50}) + QString(7, kv::Chr(51)), 10);
    EXPECT_EQ(e.P[1].Face, 0);
    // The played card keeps its earlier face of -1 and stays hidden.
    EXPECT_EQ(e.P[2].Face, -1);
    EXPECT_FALSE(e.P[2].Visible);
    EXPECT_EQ(e.P[3].Face, 2);

    // A hand shorter than the row leaves the rest alone.
    EngineRig shortRow;
    shortRow.e().Phase = 16;
    // Only two cards are given for a row of ten, so P[3] onward keep their hidden state.
    shortRow.e().Prikazi(cards({48, 49}), 10);
    EXPECT_TRUE(shortRow.e().P[2].Visible);
    EXPECT_FALSE(shortRow.e().P[3].Visible);
}
