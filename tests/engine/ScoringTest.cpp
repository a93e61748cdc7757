// Hand scoring: who fell, the hand value, supe and bule, the outcome texts,
// the last hand of a game and the repeat guard.
#include "PlayFixture.h"

#include <gtest/gtest.h>

using namespace kvtest;

namespace {
// A played hand at its end: declarer 1 (defenders "23"), the defenders'
// trick counts in their labels, the declarer holding the rest.
void endedHand(PlayRig& rig, int contract, int f1, int f2, int t1, int t2, int declarer = 1)
{
    auto& e = rig.e();
    rig.contract(hand("t7"), hand("t8"), hand("t9"), declarer, contract, f1, f2);
    // The two defender seats are read one digit each from the first two characters of
    // DefenderOrder, so defender 1 gets t1 tricks and defender 2 gets t2 whatever seats they sit
    // in.
    const int d1 = e.DefenderOrder.mid(0, 1).toInt();
    const int d2 = e.DefenderOrder.mid(1, 1).toInt();
    // Ten tricks in all, so the declarer's caption gets whatever the defenders did not take; t1 =
    // 3 and t2 = 1 give the declarer 6.
    e.Igrac[declarer].Caption = QString::number(10 - t1 - t2);
    e.Igrac[d1].Caption = QString::number(t1);
    e.Igrac[d2].Caption = QString::number(t2);
    // PlayOrder holds three seats only when both follow states are positive; a single follower
    // leaves a two-seat order.
    e.PlayOrder = (f1 > 0 && f2 > 0) ? QStringLiteral("123") : QStringLiteral("12");
    // The phase is set last, after the captions, so the next RunPhase call scores the hand from
    // these trick counts.
    e.Phase = 18;
}
}  // namespace

TEST(Scoring, WhoFallsByFollowStatesAndTricks)
{
    // f1 and f2 are the defenders' follow states, t1 and t2 their tricks, the three flags the
    // expected kept, kept and made results, and supe1 and supe2 multiples of the hand value.
    struct Case {
        int f1, f2, t1, t2;
        bool kept1, kept2, made;
        int supe1, supe2;  // in units of the hand value
        const char* status;
    } cases[] = {
        {1, 1, 3, 1, true, true, true, 3, 1, "Svi su prošli..."},
        {1, 1, 2, 1, true, false, true, 2, 1, "Ceca je pao..."},
        {1, 1, 1, 1, false, false, true, 1, 1, "Boris i Ceca su pali..."},
        {1, 1, 4, 2, true, true, false, 3, 2, "Ana je pao..."},  // cut to five: the larger count
        {1, 1, 3, 3, true, true, false, 3, 2, "Ana je pao..."},  // equal counts: defender 2's is cut
        {1, 0, 1, 0, false, true, true, 1, 0, "Boris je pao..."},
        {1, 0, 5, 0, true, true, false, 5, 0, "Ana je pao..."},
        {0, 1, 0, 2, true, true, true, 0, 2, "Svi su prošli..."},
        {1, 2, 3, 1, true, true, true, 4, 0, "Svi su prošli..."},  // the caller answers for both
        {1, 2, 2, 1, false, true, true, 3, 0, "Boris je pao..."},
        {2, 1, 1, 2, true, false, true, 0, 3, "Ceca je pao..."},
        {0, 0, 0, 0, true, true, true, 0, 0, "Svi su prošli..."},
    };
    // Reading the rows, two defenders who both follow keep together on 3:1, while 2:1 drops the
    // one with a single trick and 1:1 drops both; a lone follower keeps on two tricks and falls on
    // one.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.f1) + std::to_string(c.f2) + " " + std::to_string(c.t1) + ":"
                     + std::to_string(c.t2));
        // A fresh rig and newGame(300) per row, so every row starts all seats at -300 and the call
        // counter at zero.
        PlayRig rig(1);
        rig.newGame(300);
        endedHand(rig, Karo, c.f1, c.f2, c.t1, c.t2);
        auto& e = rig.e();
        e.RunPhase();
        EXPECT_EQ(e.ScoreRowSeatFlags[1], c.kept1);
        EXPECT_EQ(e.ScoreRowSeatFlags[2], c.kept2);
        EXPECT_EQ(e.ScoreRowSeatFlags[3], c.made);
        // Karo is worth 6 in every row, whatever the tricks or who fell.
        EXPECT_EQ(e.HandValue, 6);
        // Supe are the trick multiple times the hand value: the 3:1 row expects 18 for defender 1
        // and 6 for defender 2.
        EXPECT_EQ(e.ScoreRowDefenderValues[1], c.supe1 * 6);
        EXPECT_EQ(e.ScoreRowDefenderValues[2], c.supe2 * 6);
        EXPECT_EQ(e.Status.Caption, QString::fromUtf8(c.status));
        const auto& bule = rig.g.table.SeatBule;
        // The declarer moves up by the hand value on a made hand and down on a fall, so the 4:2
        // row ends at -306; a defender who falls loses 6.
        EXPECT_EQ(bule[1], -300 + (c.made ? 6 : -6));
        EXPECT_EQ(bule[2], -300 - (c.kept1 ? 0 : 6));
        EXPECT_EQ(bule[3], -300 - (c.kept2 ? 0 : 6));
        // DefenderBule keeps the starting -300 in every row even where SeatBule moved.
        EXPECT_EQ(e.DefenderBule[1], -300);
        EXPECT_EQ(e.DefenderBule[2], -300);
        EXPECT_EQ(e.L[0].Caption, "OK");
        EXPECT_EQ(e.ActionMode(), 4);
        // Exactly one saved hand record per scored hand.
        EXPECT_EQ(e.calls["SaveHandRecord"], 1);
    }
}

TEST(Scoring, KontraNeedsFiveTricks)
{
    // With a kontra (follow state 3) defender 1 must take five tricks: four lets the declarer
    // make, five makes him fall.
    for (int defence : {4, 5}) {
        PlayRig rig(1);
        rig.newGame(300);
        endedHand(rig, Karo, 3, 2, defence, 0);
        rig.e().RunPhase();
        // The kontra doubles Karo's 6 to 12, and defender 1's supe are his tricks times 12, e.g. 5
        // × 12 = 60.
        EXPECT_EQ(rig.e().HandValue, 12);
        EXPECT_EQ(rig.e().ScoreRowSeatFlags[1], defence == 5);
        EXPECT_EQ(rig.e().ScoreRowSeatFlags[3], defence == 4);
        EXPECT_EQ(rig.e().ScoreRowDefenderValues[1], defence * 12);
        EXPECT_EQ(rig.e().ScoreRowDefenderValues[2], 0);
    }
}

TEST(Scoring, HandValues)
{
    struct Case {
        int contract, bestGameCall;
        bool refe;
        // doubling is the DoublingStep level; the rows show 0, 1, 2 and 4 multiplying the kontra
        // value by 1, 2, 4 and 8.
        int f1, doubling, value;
    } cases[] = {
        {Pik, 1, false, 1, 0, 6},      {Karo, 0, false, 1, 0, 6},    {Tref, 0, false, 1, 0, 10},
        {Sans, 0, false, 1, 0, 14},    {Sans, 1, false, 1, 0, 16},   {Herc, 0, true, 1, 0, 16},
        {Herc, 0, false, 3, 0, 16},    // kontra doubles
        {Herc, 1, true, 3, 1, 80},     // "Igra", refe and rekontra: 10 × 2 × 4
        {Karo, 0, false, 3, 2, 48},    // subkontra × 8
        {Karo, 0, false, 3, 4, 96},    // mortkontra × 16
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        PlayRig rig(1);
        rig.newGame(300);
        // f2 is 2 whenever f1 is 3, the same pairing the kontra rows use elsewhere; the tricks
        // stay 3:1 so only the value varies.
        endedHand(rig, c.contract, c.f1, c.f1 == 3 ? 2 : 1, 3, 1);
        // These three are set after endedHand and before RunPhase, so the scoring reads them in
        // place of what the contract left.
        rig.e().BestGameCall() = c.bestGameCall;
        rig.e().UnderRefe = c.refe;
        rig.e().DoublingStep() = c.doubling;
        rig.e().RunPhase();
        EXPECT_EQ(rig.e().HandValue, c.value);
    }
}

TEST(Scoring, BetlOutcomes)
{
    struct Case {
        int declarerTricks, f1;
        bool kept1, kept2, made;
        int value, supe1, supe2;
    } cases[] = {
        {1, 1, true, true, false, 12, 60, 60},       // lost: 5 × the value each
        {1, 3, true, true, false, 24, 240, 0},       // lost after kontra: 10 × for the one who said it
        {0, 3, false, true, true, 24, 0, 0},         // made after kontra: that defender falls
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.supe1);
        PlayRig rig(1);
        rig.newGame(300);
        // Both defenders are left at 0 tricks; only the declarer's caption decides the betl.
        endedHand(rig, Betl, c.f1, c.f1 == 3 ? 2 : 1, 0, 0);
        // Overwrites the 10 endedHand gave the declarer, so a single trick means a lost betl and 0
        // a made one.
        rig.e().Igrac[1].Caption = QString::number(c.declarerTricks);
        rig.e().RunPhase();
        auto& e = rig.e();
        EXPECT_EQ(e.ScoreRowSeatFlags[1], c.kept1);
        EXPECT_EQ(e.ScoreRowSeatFlags[2], c.kept2);
        EXPECT_EQ(e.ScoreRowSeatFlags[3], c.made);
        EXPECT_EQ(e.HandValue, c.value);
        EXPECT_EQ(e.ScoreRowDefenderValues[1], c.supe1);
        EXPECT_EQ(e.ScoreRowDefenderValues[2], c.supe2);
    }
}

TEST(Scoring, DoubleFallWhenFewerBuleAreLeftThanTheGameIsWorth)
{
    PlayRig rig(1);
    auto& e = rig.e();
    endedHand(rig, Herc, 1, 1, 3, 2);
    // No newGame here: the seats start at -2, fewer bule than the game is worth, so the fall
    // counts double.
    rig.g.table.SeatBule = {0, -2, -2, -2};
    e.RunPhase();
    EXPECT_FALSE(e.ScoreRowSeatFlags[3]);
    // Herc's 8 doubled to 16 for the fall, so the declarer goes from -2 to -18, while the supe
    // stay at 8 per trick.
    EXPECT_EQ(e.HandValue, 16);
    EXPECT_EQ(rig.view.chat, QStringList{"Server: duplo padanje!"});
    // The supe stay those of the undoubled fall.
    EXPECT_EQ(e.ScoreRowDefenderValues[1], 3 * 8);
    EXPECT_EQ(e.ScoreRowDefenderValues[2], 2 * 8);
    EXPECT_EQ(rig.g.table.SeatBule[1], -18);
    EXPECT_EQ(e.Izvestaj[5].Caption, "Ana je pao");
}

TEST(Scoring, TheLastHandPlaysOffTheRemainingBule)
{
    PlayRig rig(2);
    auto& e = rig.e();
    endedHand(rig, Betl, 1, 1, 0, 0);
    e.Igrac[1].Caption = QStringLiteral("0");
    // The seats' bule add to -10, so the last hand is valued 10 instead of betl's 12, and a made
    // betl brings the sum to exactly 0.
    rig.g.table.SeatBule = {0, -4, -3, -3};
    e.RunPhase();
    EXPECT_EQ(e.HandValue, 10);
    EXPECT_EQ(e.LastHandOfGame(), 1);
    EXPECT_EQ(rig.g.table.SeatBule[1] + rig.g.table.SeatBule[2] + rig.g.table.SeatBule[3], 0);
    EXPECT_TRUE(e.Kraj.Visible);
    EXPECT_FALSE(e.frmMenu.Meni3.Enabled);
    EXPECT_FALSE(e.frmMenu.mnBrisanjePartije.Enabled);
    EXPECT_FALSE(e.frmMenu.mnZavPart.Enabled);
    // At the end every player label turns white and each seat's call text shows that seat's
    // caption.
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(e.Igrac1[s].ForeColor, kv::kWhite);
        EXPECT_EQ(e.SeatCallText[s], e.Igrac[s].Caption);
    }
    EXPECT_EQ(e.Status.Caption, "Pritisnite 'OK' za povratak u Klub!");
    EXPECT_EQ(e.Igra_se.Caption, "Igra se za 0 bula");
    EXPECT_EQ(e.EndGameAgreements, 0);
    EXPECT_EQ(e.calls["SaveHandRecord"], 1);
    // The self-penalty is offered to the defenders.
    EXPECT_EQ(e.frmMenu.mnPreuzmiPad.Caption, "Kazni sebe");
    EXPECT_TRUE(e.frmMenu.mnPreuzmiPad.Enabled);
}

TEST(Scoring, SupeAreWrittenAgainstTheDeclarer)
{
    // Declarer 2 makes karo; defenders "31": seat 3 took three, seat 1 one.
    PlayRig rig(1);
    auto& e = rig.e();
    endedHand(rig, Karo, 1, 1, 3, 1, 2);
    e.RunPhase();
    const QString& sheet = rig.g.table.ScoreSheet;
    // The sheet is rows of 36 characters: a header, the one hand row and the totals.
    ASSERT_EQ(sheet.size(), 3 * 36);  // header, the hand row, totals
    const QString row = sheet.mid(36, 36);
    // Seat 3 took three tricks at 6 each, giving 18 in the column it writes against the declarer.
    EXPECT_EQ(row.mid(0, 4), "0018");   // seat 3 against seat 2
    EXPECT_EQ(row.mid(20, 4), "0006");  // seat 1 against seat 2
    EXPECT_EQ(row.mid(28, 4), "0006");  // seat 2 made six
    // The three fields hold 4 non-zero digits between them (1, 8, 6, 6), so all other 32
    // characters of the row must be '0'.
    EXPECT_EQ(row.count(QLatin1Char('0')), 36 - 4);
}

TEST(Scoring, FallOffersTheTakeOverToTheOtherDefender)
{
    // The same hand is scored on each seat's client; only the defender who kept (seat 2) is
    // offered the take-over.
    for (int me = 1; me <= 3; ++me) {
        PlayRig rig(me);
        // Disabled first, so an enabled menu afterwards can only come from the scoring.
        rig.e().frmMenu.mnPreuzmiPad.Enabled = false;  // as the new hand leaves it
        endedHand(rig, Karo, 1, 1, 2, 1);  // defender 2 (seat 3) falls
        rig.e().RunPhase();
        EXPECT_EQ(rig.e().frmMenu.mnPreuzmiPad.Caption, "Preuzmi pad");
        EXPECT_EQ(rig.e().frmMenu.mnPreuzmiPad.Enabled, me == 2) << me;
        EXPECT_EQ(rig.e().Izvestaj[5].Caption, "Ceca je pao");
    }
    PlayRig rig(3);
    // When both defenders fall, seat 3's client still gets the menu enabled.
    endedHand(rig, Karo, 1, 1, 1, 1);
    rig.e().RunPhase();
    EXPECT_TRUE(rig.e().frmMenu.mnPreuzmiPad.Enabled);
    EXPECT_EQ(rig.e().Izvestaj[5].Caption, "Boris i Ceca su pali");
}

TEST(Scoring, AnUndoubledGameOfValueTwo)
{
    struct Case {
        int refeLeft;
        int bule1;
        int expectedRefeLeft, expectedBule1;
        const char* status;
        int rows;
    } cases[] = {
        {2, -30, 1, -30, "R e f e...", 3},                  // a refe instead of a score
        {0, -30, 0, -26, "Svi su prošli...", 3},            // credited with four
        {2, 5, 2, 5, "Pisan šešir, nema refea...", 2},      // nothing written
    };
    // The status column names each case: one refe is used up with no bule change, a score credits
    // four bule, or nothing is written.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        PlayRig rig(1);
        auto& e = rig.e();
        rig.contract(hand("t7"), hand("t8"), hand("t9"), 1, Pik);
        rig.g.table.SeatBule[1] = c.bule1;
        e.RefeLeft = c.refeLeft;
        // Both calls run from the contract state; the expectations hold after the second.
        e.RunPhase();
        e.RunPhase();
        EXPECT_EQ(e.RefeLeft, c.expectedRefeLeft);
        EXPECT_EQ(rig.g.table.SeatBule[1], c.expectedBule1);
        EXPECT_EQ(e.Status.Caption, QString::fromUtf8(c.status));
        // Three rows mean a hand row was written; two mean only the header and totals.
        EXPECT_EQ(rig.g.table.ScoreSheet.size(), c.rows * 36);
        EXPECT_EQ(e.L[0].Caption, "OK");
    }
}

TEST(Scoring, AHandIsScoredOnceWhateverTheTimeBetweenRuns)
{
    PlayRig rig(1);
    auto& e = rig.e();
    endedHand(rig, Karo, 1, 1, 1, 1);
    // The first scoring run is at clock 100; later runs at 102, 110 and 5000 must leave the bule
    // and sheet as they were.
    rig.clock.setTimer(100);
    e.RunPhase();
    const auto bule = rig.g.table.SeatBule;
    const QString sheet = rig.g.table.ScoreSheet;
    for (double t : {102.0, 110.0, 5000.0}) {
        rig.clock.setTimer(t);
        e.RunPhase();
        EXPECT_EQ(rig.g.table.SeatBule, bule);
        EXPECT_EQ(rig.g.table.ScoreSheet, sheet);
    }
    // The next deal arms the scoring again.
    e.DealtDeck = rig.g.table.Hands[1].repeated(32).left(32);
    e.Phase = 1;
    e.RunPhase();
    EXPECT_FALSE(e.HandScored);
}
