// The partners' policy on one table model: the sure tricks it counts, the
// calls it makes on the live buttons, the cards it puts away and the cards
// it plays.
#include "engine/PlayFixture.h"
#include "practice-server/lib/PartnerPolicy.h"

#include <gtest/gtest.h>

using namespace kvtest;
using kv::practice::PartnerMove;
using kv::practice::PartnerPolicy;

namespace {

TEST(PartnerPolicySureTricks, CountsAcesGuardedKingsAndALongTrumpSuitWithTwoTopHonours)
{
    struct Case {
        const char* hand;
        int trump;
        int tricks;
    } const cases[] = {
        // Five trumps with ace and king count all five; the side ace one.
        {"pA pK p9 p8 p7 hA t7 t8 k7 k8", Pik, 6},
        // The same cards with another trump: ace and guarded king of pik.
        {"pA pK p9 p8 p7 hA t7 t8 k7 k8", Herc, 3},
        // Four trumps are not long: ace and king alone.
        {"pA pK p9 p8 hA h7 t7 t8 k7 k8", Pik, 3},
        // Five trumps with two of ace, king and queen count all five ...
        {"pK pQ p9 p8 p7 h8 t7 t8 k7 k8", Pik, 5},
        {"pA pQ p9 p8 p7 h8 t7 t8 k7 k8", Pik, 5},
        // ... with one of them only its ace.
        {"pA pJ p9 p8 p7 h8 t7 t8 k7 k8", Pik, 1},
        // A bare king is no trick, a guarded one is.
        {"hK t7 t8 t9 t0 k7 k8 k9 p7 p8", 0, 0},
        {"hK h7 t8 t9 t0 k7 k8 k9 p7 p8", 0, 1},
        // All four aces and kings, each guarded by the other.
        {"tA tK kA kK pA pK hA hK h7 h8", 0, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PartnerPolicy::SureTricks(hand(c.hand), c.trump), c.tricks) << c.hand << " trump " << c.trump;

    // A played card (its code raised by 40) is no longer held.
    QString played = hand("pA pK p9 p8 p7 hA t7 t8 k7 k8");
    played[5] = kv::Chr(kv::Asc(played[5]) + 40);
    EXPECT_EQ(PartnerPolicy::SureTricks(played, Pik), 5);
}

TEST(PartnerPolicySureTricks, TheSuitOfSixTricksMustReachTheValueOnOffer)
{
    const QString pik = hand("pA pK p9 p8 p7 hA t7 t8 k7 k8");
    EXPECT_EQ(PartnerPolicy::SuitWithSixTricks(pik, 2), Pik);
    EXPECT_EQ(PartnerPolicy::SuitWithSixTricks(pik, 3), 0);
    // Herc and tref both give six: the cheaper is named.
    const QString two = hand("hA hK h9 h8 h7 tA tK t9 t8 t7");
    EXPECT_EQ(PartnerPolicy::SuitWithSixTricks(two, 2), Herc);
    EXPECT_EQ(PartnerPolicy::SuitWithSixTricks(two, 5), Tref);
    EXPECT_EQ(PartnerPolicy::SuitWithSixTricks(two, 6), 0);
    EXPECT_EQ(PartnerPolicy::SuitWithSixTricks(hand("hA kA pA tA hK kK t7 t8 p7 p8"), 2), Pik);
}

// One seat's model with its call buttons shown as the bidding or the
// contract shows them.
struct CallRig : PlayRig {
    explicit CallRig(const char* own) : PlayRig(1)
    {
        g.table.Hands[1] = hand(own);
        e().SeatToAct = 1;
        e().Phase = 2;
    }
    int decide(int mode, int level, bool flag, int contract = 0)
    {
        e().ContractValue() = contract;
        e().ShowCallButtons(mode, level, flag);
        const PartnerMove m = PartnerPolicy::Decide(e());
        return m.kind == PartnerMove::Kind::Button ? m.index : -1;
    }
};

TEST(PartnerPolicyCalls, BidsOnlyTheLevelOnOfferAndOnlyWithSixSureTricksForAGameOfThatValue)
{
    struct Case {
        const char* hand;
        int mode;
        int level;
        bool hold;
        int pressed;  // 0 "Dalje", 1 the level
    } const cases[] = {
        // Six sure tricks in pik: the first bid of 2, never "Igra", "Betl" or "Sans".
        {"pA pK p9 p8 p7 hA t7 t8 k7 k8", 0, 2, false, 1},
        // Pik cannot hold a 3 ("Moje 3"); herc can.
        {"pA pK p9 p8 p7 hA t7 t8 k7 k8", 4, 3, true, 0},
        {"hA hK h9 h8 h7 pA t7 t8 k7 k8", 4, 3, true, 1},
        // Five sure tricks are not enough.
        {"hA hK h9 h8 h7 t7 t8 k7 k8 p7", 0, 2, false, 0},
        // Eight sure tricks, yet nothing above a tref game.
        {"tA tK kA kK pA pK hA hK h7 h8", 4, 6, false, 0},
        // After another seat's "Igra", "Betl" or "Sans": pass.
        {"hA hK h9 h8 h7 pA t7 t8 k7 k8", 3, 0, false, 0},
        {"hA hK h9 h8 h7 pA t7 t8 k7 k8", 1, 0, false, 0},
    };
    for (const Case& c : cases) {
        CallRig rig(c.hand);
        EXPECT_EQ(rig.decide(c.mode, c.level, c.hold), c.pressed) << c.hand << " mode " << c.mode;
    }
}

TEST(PartnerPolicyCalls, FollowsWithTwoSureTricksAndNeverCallsInNorDoubles)
{
    struct Case {
        const char* hand;
        int mode;
        int contract;
        int pressed;  // 0 "Ne pratim"/"Dalje", 1 "Pratim"/"Zovem"/"Kontra"/"Rekontra"
    } const cases[] = {
        {"hA tA t7 t8 k7 k8 k9 p7 p8 p9", 7, Pik, 1},
        {"hA t7 t8 t9 k7 k8 k9 p7 p8 p9", 7, Pik, 0},
        // Against Sans a guarded king counts as well.
        {"hK h7 tA t8 k7 k8 k9 p7 p8 p9", 7, Sans, 1},
        // Call the other defender in, kontra, rekontra, mortkontra: never.
        {"tA tK kA kK pA pK hA hK h7 h8", 8, Herc, 0},
        {"tA tK kA kK pA pK hA hK h7 h8", 9, Herc, 0},
        {"tA tK kA kK pA pK hA hK h7 h8", 10, Herc, 0},
        {"tA tK kA kK pA pK hA hK h7 h8", 15, Herc, 0},
    };
    for (const Case& c : cases) {
        CallRig rig(c.hand);
        EXPECT_EQ(rig.decide(c.mode, 0, false, c.contract), c.pressed) << c.hand << " mode " << c.mode;
    }
}

TEST(PartnerPolicyCalls, DeclaresTheSuitOfItsTricksAndConfirmsEveryOk)
{
    // Won with a 2: herc holds the six tricks, so herc is declared.
    CallRig rig("hA hK h9 h8 h7 pA t7 t8 k7 k8");
    rig.e().ContractValue() = 2;
    rig.e().ShowCallButtons(6, 7, false);
    const PartnerMove game = PartnerPolicy::Decide(rig.e());
    EXPECT_EQ(game.kind, PartnerMove::Kind::Button);
    EXPECT_EQ(rig.e().L[game.index].Caption, QStringLiteral("Herc"));

    rig.e().UpdateCallControls(4);
    const PartnerMove ok = PartnerPolicy::Decide(rig.e());
    EXPECT_EQ(ok.kind, PartnerMove::Kind::Button);
    EXPECT_EQ(ok.index, 0);
    // Nothing to do while the yes/no panel asks.
    rig.e().PKrajP.Visible = true;
    EXPECT_EQ(PartnerPolicy::Decide(rig.e()).kind, PartnerMove::Kind::None);
}

TEST(PartnerPolicyDiscard, PutsAwayTheLowestCardsOutsideTheTrumpsFromTheShorterSuit)
{
    //                    1  2  3  4  5  6  7  8  9  10 11 12
    const QString twelve = hand("h7 h8 h9 hK hA t7 t8 tA k7 pA pK p8");
    // The sevens of tref and karo are the lowest outside herc; karo is shorter.
    EXPECT_EQ(PartnerPolicy::Discards(twelve, Herc), std::make_pair(9, 6));
    // With tref as trumps the herc and karo sevens go.
    EXPECT_EQ(PartnerPolicy::Discards(twelve, Tref), std::make_pair(9, 1));
}

// The card a seat plays after the cards already on the table.
int cardOf(PlayRig& rig, int seat)
{
    const int index = PartnerPolicy::CardToPlay(rig.e());
    return index ? kv::Asc(rig.g.table.Hands[seat][index - 1]) : 0;
}

TEST(PartnerPolicyPlay, LeadsTheHighestCardOfTheLongestSuit)
{
    PlayRig rig(1);
    rig.contract(hand("hA hK h9 h8 pQ p7 p8 p9 t7 k7"), hand("h7 hJ tA t8 t9 t0 k8 k9 k0 pA"),
                 hand("hQ h0 tK tQ tJ kA kK kQ kJ pK"), 1, Herc);
    rig.start();
    ASSERT_EQ(rig.e().SeatToAct, 1);
    // Herc and pik have four cards each: herc has the higher top card.
    EXPECT_EQ(cardOf(rig, 1), kv::Asc(card("hA")));
    const PartnerMove move = PartnerPolicy::Decide(rig.e());
    EXPECT_EQ(move.kind, PartnerMove::Kind::Card);
    EXPECT_EQ(rig.g.table.Hands[1][move.index - 1], card("hA"));
}

TEST(PartnerPolicyPlay, FollowsWithTheLowestWinningCardElseTheLowestLegalOne)
{
    struct Case {
        const char* lead;    // seat 1's card
        const char* second;  // seat 2's card, or "" when seat 2 answers the lead
        int seat;            // who plays now
        const char* played;
    } const cases[] = {
        // Seat 2 beats the pik 9 with its lowest higher pik, the jack.
        {"p9", "", 2, "pJ"},
        // Seat 2 cannot beat the pik ace: its lowest pik.
        {"pA", "", 2, "p7"},
        // Seat 2 has no karo: it must trump, and its lowest herc wins.
        {"k7", "", 2, "h7"},
        // Seat 3 must trump too, over seat 2's jack: the queen is enough.
        {"k8", "hJ", 3, "hQ"},
        // Nothing beats seat 2's herc ace: seat 3's lowest herc.
        {"k9", "hA", 3, "h8"},
    };
    for (const Case& c : cases) {
        // Seat 2 plays herc; dealer 3 puts seat 1 in the lead.
        PlayRig rig(c.seat);
        rig.contract(hand("k7 k8 k9 k0 kJ kQ p9 pA t7 t8"), hand("p7 p8 pJ pK hA hJ h7 t9 t0 tJ"),
                     hand("p0 pQ h8 h9 h0 hQ hK tQ tK tA"), 2, Herc);
        rig.start();
        ASSERT_EQ(rig.e().SeatToAct, 1);
        rig.play(c.lead);
        if (*c.second)
            rig.play(c.second);
        ASSERT_EQ(rig.e().SeatToAct, c.seat) << c.lead;
        EXPECT_EQ(cardOf(rig, c.seat), kv::Asc(card(c.played))) << c.lead << " " << c.second;
    }
}

TEST(PartnerPolicyPlay, WithoutTheLedSuitInSansThrowsItsLowestCard)
{
    PlayRig rig(2);
    rig.contract(hand("kA kK kQ kJ k0 k9 k8 t7 t8 t9"), hand("hA hK p8 p9 t0 tJ tQ tK tA pA"),
                 hand("h7 h8 h9 h0 hJ hQ p7 p0 pJ k7"), 1, Sans);
    rig.start();
    // In Sans the seat before the declarer leads: seat 3, then the declarer.
    ASSERT_EQ(rig.e().SeatToAct, 3);
    rig.play("k7");
    rig.play("kA");
    ASSERT_EQ(rig.e().SeatToAct, 2);
    EXPECT_EQ(cardOf(rig, 2), kv::Asc(card("p8")));
}

}  // namespace
