// Early claims and the early ends of play after a trick.
#include "PlayFixture.h"

#include <gtest/gtest.h>

using namespace kvtest;
using kv::Chr;

namespace {
// A hand whose named cards are already played (raised by 40).
QString played(const char* names)
{
    QString s = hand(names);
    for (QChar& c : s)
        c = Chr(kv::Asc(c) + 40);
    return s;
}
}  // namespace

TEST(Claims, SuitSansAndBetlCases)
{
    struct Case {
        int contract;
        const char* order;
        const char* h1;
        const char* h2;
        const char* h3;
        bool claim;
    } cases[] = {
        // Nothing but trumps, each above every opponent trump.
        {Herc, "123", "hK hQ", "h7 p7", "h9 k7", true},
        {Herc, "123", "hK hQ", "hA p7", "k7 k8", false},
        // Trumps and side cards: only when the opponents hold no trump.
        {Herc, "123", "hA pA", "h7 p8", "k7 k8", false},
        {Herc, "123", "hA pA", "p7 k8", "k7 t8", true},
        // No trumps: each held suit's lowest card beats the opponents' highest.
        {Herc, "123", "pA pK", "pQ k8", "k7 t8", true},
        {Herc, "123", "pA p7", "pQ k8", "k7 t8", false},
        {Herc, "123", "kA kK", "h7 k8", "k7 t8", false},
        // The highest card counts, whichever opponent holds it and wherever it stands.
        {Herc, "123", "pK pQ", "p7 k8", "t8 pA p8", false},
        {Herc, "123", "pK pQ kA", "p7 k8 pJ", "t8 p8 kK", true},
        // Sans: a suit the leader does not hold never blocks.
        {Sans, "123", "pA pK", "hA k8", "k7 t8", true},
        {Sans, "123", "pA p7", "p8 k8", "k7 t8", false},
        // A defender sitting out is no opponent.
        {Herc, "13", "pA pK", "hA pQ", "k7 t8", true},
        // The leader is the first seat of the order, whoever it is.
        {Herc, "231", "p7 k8", "hK hQ", "h7 h8", true},
        // Betl (declarer 1): the declarer plays under each defender card.
        {Betl, "123", "p7 p9", "p8 k7", "p0 k8", true},
        {Betl, "123", "p7 p9", "p8 k7", "t7 k8", true},
        {Betl, "123", "p8 k7", "p7 k8", "t7 t8", false},
        {Betl, "231", "p7 k7", "p8 k8", "t7 t8", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.h1) + " / " + c.h2 + " / " + c.h3);
        PlayRig rig(1);
        auto& e = rig.e();
        // Played cards stand in the hands and count for nothing.
        rig.g.table.Hands[1] = hand(c.h1) + played("t9 t0");
        rig.g.table.Hands[2] = played("tJ") + hand(c.h2);
        rig.g.table.Hands[3] = hand(c.h3) + played("tQ tK tA");
        e.ContractValue() = c.contract;
        e.DeclarerSeat() = 1;
        e.PlayOrder = QString::fromLatin1(c.order);
        e.ClaimMade() = 0;
        if (c.contract == Betl)
            e.CheckClaimBetl();
        else if (c.contract == Sans)
            e.CheckClaimSans();
        else
            e.CheckClaimSuit();
        EXPECT_EQ(e.ClaimMade(), c.claim ? 1 : 0);
        EXPECT_TRUE(rig.sink.errors.isEmpty());
    }
}

TEST(TrickEnd, AClaimCreditsTheLeaderWithTheRestAndOpensItsHand)
{
    // Seat 1 defends a herc of seat 3 and holds the rest after two tricks.
    PlayRig rig(2);
    auto& e = rig.e();
    rig.contract(hand("hA hK hQ hJ h0 pA pK kA kK tA"), hand("h9 h8 p0 pJ pQ k0 kJ kQ t0 tJ"),
                 hand("h7 p7 p8 p9 k7 k8 k9 tQ tK t9"), 3, Herc);
    rig.start();
    rig.play("hA");
    rig.play("h8");
    rig.play("h7");
    EXPECT_EQ(e.ClaimMade(), 0) << "seat 2 still holds a trump";
    rig.play("hK");
    rig.play("h9");
    rig.play("p7");
    EXPECT_EQ(e.ClaimMade(), 1);
    EXPECT_EQ(e.Igrac[1].Caption, "10");
    for (int i = 2; i <= 10; ++i)
        EXPECT_EQ(e.TrickRecords[i][4], QLatin1Char('1')) << i;
    // The banner keeps the claim; scoring has written its own status since.
    EXPECT_EQ(e.lblFilm.Caption, "Ana nosi sve do kraja !!");
    EXPECT_TRUE(e.picFilm.Visible);
    EXPECT_EQ(e.Status.Caption, "Ceca je pao...");
    EXPECT_TRUE(rig.view.sounds.contains("s2.wav"));
    // Viewer 2 sees seat 1 in grid 2.
    EXPECT_TRUE(e.Grid2[2].Visible);
    EXPECT_FALSE(e.Grid2[3].Visible);
    EXPECT_EQ(e.Grid2[2].cell(2, 0).Picture, kv::Asc(rig.g.table.Hands[1][2]) - 48);
    // Scored at once: ten defence tricks count as five, the declarer fell.
    EXPECT_EQ(e.Phase, 18);
    EXPECT_FALSE(e.ScoreRowSeatFlags[3]);
    EXPECT_EQ(e.ScoreRowDefenderValues[1], 5 * 8);  // seat 1 is defender 1 of "12"
    EXPECT_EQ(e.ScoreRowDefenderValues[2], 0);
    EXPECT_EQ(rig.g.table.SeatBule[3], -38);
}

TEST(TrickEnd, BetlDeclarerTakingATrickEndsPlayAtOnceWithoutFlash)
{
    PlayRig rig(1);
    auto& e = rig.e();
    rig.contract(hand("k9 h7 h8 h9 h0 p7 p8 p9 t7 t8"), hand("k8 hA hK hQ hJ pA pK pQ pJ p0"),
                 hand("k7 kA kK kQ kJ k0 tA tK tQ tJ"), 1, Betl);
    rig.start();
    ASSERT_EQ(e.Phase, 16);
    rig.play("k9");
    rig.play("k8");
    rig.play("k7");
    EXPECT_EQ(e.Phase, 18);
    EXPECT_EQ(e.TricksPlayed, 1);
    EXPECT_FALSE(rig.view.sounds.contains("s2.wav"));
    EXPECT_FALSE(e.ScoreRowSeatFlags[3]);
    EXPECT_EQ(e.HandValue, 12);
    EXPECT_EQ(e.ScoreRowDefenderValues[1], 60);
    EXPECT_EQ(e.ScoreRowDefenderValues[2], 60);
    EXPECT_EQ(rig.g.table.SeatBule[1], -42);
}

TEST(TrickEnd, FiveDefenceTricksEndPlayWithTheFlash)
{
    PlayRig rig(1);
    auto& e = rig.e();
    rig.contract(hand("hA hK hQ hJ h0 pA pK kA kK tA"), hand("h9 h8 p0 pJ pQ k0 kJ kQ t0 tJ"),
                 hand("h7 p7 p8 p9 k7 k8 k9 tQ tK t9"), 1, Herc);
    rig.start();
    e.Igrac[2].Caption = QStringLiteral("3");
    e.Igrac[3].Caption = QStringLiteral("1");
    e.TricksPlayed = 4;
    // Seats 3, 1, 2 in turn; seat 2's ten wins: the defence has five.
    e.PlayOrder = QStringLiteral("312");
    e.TrickCards[1] = QString(card("p7"));
    e.TrickCards[2] = QString(card("p8"));
    e.TrickCards[3] = QString(card("p0"));
    e.Phase = 17;
    e.RunPhase();
    EXPECT_EQ(e.TrickWinner(), 2);
    EXPECT_EQ(e.Phase, 18);
    EXPECT_TRUE(rig.view.sounds.contains("s2.wav"));
    EXPECT_EQ(e.L[0].Caption, "OK");  // the OK step follows the flash
    EXPECT_FALSE(e.ScoreRowSeatFlags[3]);
}

TEST(TrickEnd, ClaimChecksRunAfterTricksOneToEightOnly)
{
    for (int before : {7, 8}) {
        SCOPED_TRACE(before);
        PlayRig rig(1);
        auto& e = rig.e();
        // Seat 1 leads herc and holds only the two top trumps after the trick.
        rig.contract(played("t7 t8 t9 t0 tJ tQ tK hQ") + hand("hA hK"),
                     played("k0 kJ kQ kK kA pJ pQ p0") + hand("p7 p8"),
                     played("pK pA h7 h8 h9 h0 k9 k8") + hand("k7 hJ"), 1, Herc);
        rig.start();
        e.TricksPlayed = before;
        e.PlayOrder = QStringLiteral("123");
        e.TrickCards[1] = QString(card("hQ"));
        e.TrickCards[2] = QString(card("p0"));
        e.TrickCards[3] = QString(card("k8"));
        e.Phase = 17;
        e.RunPhase();
        EXPECT_EQ(e.TricksPlayed, before + 1);
        if (before == 7) {
            EXPECT_EQ(e.ClaimMade(), 1);
            EXPECT_EQ(e.Phase, 18);
            EXPECT_EQ(e.Igrac[1].Caption, "3");  // this trick and the two to come
        } else {
            EXPECT_EQ(e.ClaimMade(), 0) << "the last trick is always played";
            EXPECT_EQ(e.Phase, 16);
            EXPECT_EQ(e.SeatToAct, 1);
            EXPECT_EQ(e.TrickRecords[10][0], QLatin1Char('1'));
        }
    }
}

TEST(TrickEnd, BetlCertainBeforeTheFirstCardEndsAtTheStart)
{
    PlayRig rig(2);
    auto& e = rig.e();
    // Declarer 1 does not lead (dealer 1: seat 2 leads) and can always go under.
    rig.contract(hand("t7 t8 k7 k8 p7 p8 h7 h8 t9 k9"), hand("tA tK kA kK pA pK hA hK tQ kQ"),
                 hand("tJ t0 kJ k0 pJ p0 hJ h0 p9 h9"), 1, Betl, 1, 1, 1);
    e.RunPhase();
    EXPECT_EQ(e.ClaimMade(), 1);
    EXPECT_EQ(e.Phase, 18);
    EXPECT_EQ(e.Status.Caption, "Ana nema pad !!");
    EXPECT_EQ(e.ActionMode(), 9);
    EXPECT_TRUE(e.Grid2[2].Visible) << "viewer 2 sees declarer 1 in grid 2";
    e.RunPhase();
    EXPECT_TRUE(e.ScoreRowSeatFlags[3]);
    EXPECT_EQ(rig.g.table.SeatBule[1], -30 + 12);
}
