// Card legality, the start of play, applying cards on every client and the
// completion of tricks.
#include "PlayFixture.h"

#include <gtest/gtest.h>

using namespace kvtest;
using kv::Chr;

namespace {
// A full deal: seat 1 strong in herc, seat 2 and 3 the rest; talon t7 t8.
const char* const kSeat1 = "hA hK hQ hJ h0 pA pK kA kK tA";
const char* const kSeat2 = "h9 h8 p0 pJ pQ k0 kJ kQ t0 tJ";
const char* const kSeat3 = "h7 p7 p8 p9 k7 k8 k9 tQ tK t9";

void dealHerc(PlayRig& rig, int declarer, int f1 = 1, int f2 = 1, int dealer = 3)
{
    rig.contract(hand(kSeat1), hand(kSeat2), hand(kSeat3), declarer, Herc, f1, f2, dealer);
    rig.start();
}
}  // namespace

TEST(CardLegality, SuitsOfTheCardCodesAreTheirGameValues)
{
    // Suit places in the card codes' order and the game values they name.
    const std::pair<int, int> places[] = {{1, 5}, {2, 3}, {3, 2}, {4, 4}, {0, 4}, {9, 4}};
    for (const auto& [suit, value] : places)
        EXPECT_EQ(kv::TableEngine::SuitIndexToGameValue(suit), value) << suit;
    // Each card by its code: the first and last of each suit, and the codes
    // on either side that are no card.
    const std::pair<int, int> codes[] = {{47, 6}, {48, 5}, {55, 5}, {56, 3}, {63, 3}, {64, 2},
                                         {71, 2}, {72, 4}, {79, 4}, {80, 6}, {0, 6}};
    for (const auto& [code, value] : codes)
        EXPECT_EQ(kv::TableEngine::SuitOfCode(code), value) << code;
}

TEST(CardLegality, FollowSuitThenTrumpThenAnyCard)
{
    struct Case {
        int contract;
        const char* lead;
        const char* hand;
        const char* card;
        bool legal;
    } cases[] = {
        {Herc, "pJ", "pA h7 t8", "pA", true},   // the led suit
        {Herc, "pJ", "pA h7 t8", "h7", false},  // a trump while holding the led suit
        {Herc, "pJ", "pA h7 t8", "t8", false},
        {Herc, "pJ", "h7 hA t8", "h7", true},   // void: any trump, not necessarily a higher one
        {Herc, "pJ", "h7 hA t8", "t8", false},  // void with a trump: the trump is due
        {Herc, "pJ", "k7 t8", "t8", true},      // void in both: any card
        {Betl, "pJ", "h7 t8", "t8", true},      // no trumps in Betl and Sans
        {Sans, "pJ", "h7 t8", "h7", true},
        {Sans, "pJ", "p7 t8", "t8", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hand) + " " + c.card);
        PlayRig rig(1);
        auto& e = rig.e();
        e.ContractValue() = c.contract;
        e.Phase = 16;
        e.SeatToAct = 1;
        e.HandStep() = 2;
        e.TrickSuits[1] = e.CardSuit(QString(card(c.lead)));
        rig.g.table.Hands[1] = hand(c.hand);
        const int index = int(rig.g.table.Hands[1].indexOf(card(c.card))) + 1;
        EXPECT_EQ(e.IsCardPlayable(index), c.legal);

        // TryPlayCard sends exactly the legal card; a refused one clears CardSent.
        e.CardSent = true;
        e.TryPlayCard(index);
        EXPECT_EQ(rig.sink.table.size(), c.legal ? 1 : 0);
        if (c.legal) {
            EXPECT_EQ(rig.sink.table[0], QString(Chr(7)) + card(c.card));
        }
        EXPECT_FALSE(e.CardSent);
        EXPECT_TRUE(rig.sink.errors.isEmpty());
    }
}

TEST(CardLegality, LeaderPlaysAnyHeldCardButNoPlayedOne)
{
    PlayRig rig(1);
    auto& e = rig.e();
    e.ContractValue() = Herc;
    e.HandStep() = 1;
    rig.g.table.Hands[1] = hand("pA h7 t8");
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(e.IsCardPlayable(i)) << i;
    rig.g.table.Hands[1][1] = Chr(kv::Asc(rig.g.table.Hands[1][1]) + 40);
    EXPECT_FALSE(e.IsCardPlayable(2));
    EXPECT_FALSE(e.IsCardPlayable(11));
}

TEST(CardLegality, InvalidCodesAreReportedWithTheirPlace)
{
    PlayRig rig(1);
    auto& e = rig.e();
    e.ContractValue() = Herc;
    e.HandStep() = 2;
    e.TrickSuits[1] = 2;
    rig.g.table.Hands[1] = QStringLiteral("!") + hand("pA");
    e.CardSent = true;
    e.TryPlayCard(1);
    EXPECT_FALSE(e.CardSent);
    ASSERT_EQ(rig.sink.errors.size(), 1);
    EXPECT_EQ(rig.sink.errors[0], "1 1 000042 33 3");
    // The same place checked without playing reports caller 7.
    EXPECT_FALSE(e.IsCardPlayable(1));
    EXPECT_EQ(rig.sink.errors[1], "1 1 000042 33 7");
    EXPECT_TRUE(rig.sink.table.isEmpty());
}

TEST(CardPlay, CardsNotInTheHandAreReportedAndNotApplied)
{
    PlayRig rig(1);
    dealHerc(rig, 1);
    auto& e = rig.e();
    ASSERT_EQ(e.Phase, 16);
    ASSERT_EQ(e.SeatToAct, 1);
    const QString before = rig.g.table.Hands[1];

    // Applying a card the seat does not hold.
    e.PlayedCard = QString(card("h7"));
    e.CardSent = true;
    e.RunPhase();
    EXPECT_EQ(rig.sink.errors.value(0), QStringLiteral("2 1 000042 ") + card("h7"));
    EXPECT_FALSE(e.CardSent);
    EXPECT_EQ(e.Phase, 16);
    EXPECT_EQ(e.SeatToAct, 1);
    EXPECT_EQ(rig.g.table.Hands[1], before);

    // A relayed card that is not in the hand; a payload of two held cards
    // and the raised code of a played card are no card either. (Seat 1's
    // cards are relayed to the other clients only: seen from seat 2.)
    rig.g.session.MySeat = 2;
    for (const QString& payload : {QString(card("h7")), hand("hA hK"), QString(Chr(kv::Asc(card("hA")) + 40))}) {
        rig.sink.errors.clear();
        e.HandleCardPlayRelay(payload);
        EXPECT_EQ(rig.sink.errors.value(0), QStringLiteral("3 2 000042 ") + payload);
        EXPECT_EQ(e.Phase, 16);
        EXPECT_EQ(rig.g.table.Hands[1], before);
    }
}

TEST(CardPlay, StartOfPlayAndAFullTrickFromOneClient)
{
    PlayRig rig(1);
    auto& e = rig.e();
    dealHerc(rig, 1);
    EXPECT_EQ(e.Phase, 16);
    EXPECT_EQ(e.PlayOrder, "123");
    EXPECT_EQ(e.SeatToAct, 1);
    EXPECT_EQ(e.HandStep(), 1);
    EXPECT_EQ(e.TricksPlayed, 0);
    EXPECT_EQ(e.Status.Caption, "Ana polazi...");
    EXPECT_EQ(e.TrickRecords[1], "1cccc");
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(e.Igrac[s].Caption, "0");
    EXPECT_EQ(e.Moze, kv::TurnLight::MyTurn);

    rig.play("hA");
    EXPECT_EQ(rig.sink.table.value(0), QString(Chr(7)) + card("hA"));
    EXPECT_EQ(e.calls["SaveUndoSnapshot1"], 1);
    EXPECT_EQ(rig.g.table.Hands[1][0], Chr(kv::Asc(card("hA")) + 40));
    EXPECT_EQ(e.DealRecord.left(10), rig.g.table.Hands[1]);
    EXPECT_TRUE(e.P1[1].Visible);
    EXPECT_EQ(e.P1[1].Face, kv::Asc(card("hA")) - 48);
    EXPECT_EQ(e.SeatToAct, 2);
    EXPECT_EQ(e.Status.Caption, "Boris na potezu...");
    rig.play("h8");
    rig.play("h7");
    // The third card completed and collected the trick.
    EXPECT_EQ(e.TricksPlayed, 1);
    EXPECT_EQ(e.TrickWinner(), 1);
    EXPECT_EQ(e.Igrac[1].Caption, "1");
    EXPECT_EQ(e.TrickRecords[1], QStringLiteral("1") + card("hA") + card("h8") + card("h7") + QStringLiteral("1"));
    EXPECT_EQ(e.TrickRecords[2], "1cccc");
    EXPECT_EQ(e.PlayOrder, "123");
    EXPECT_EQ(e.Phase, 16);
    EXPECT_EQ(rig.view.pausedMs >= 500, true);
    // Seat 1 shows at the bottom, 2 at the right, 3 at the left; the trick
    // goes to the bottom and the pictures are hidden again.
    const std::vector<std::pair<int, int>> flights{{1, 2}, {2, 3}, {3, 1}};
    EXPECT_EQ(rig.view.flights, flights);
    EXPECT_EQ(rig.view.collections, std::vector<int>{2});
    for (int s = 1; s <= 3; ++s)
        EXPECT_FALSE(e.P1[s].Visible);
    // The own taken-tricks grid got the trick.
    EXPECT_EQ(e.Odneto.cell(0, 0).Text, "1.");
    EXPECT_EQ(e.Odneto.cell(0, 1).Picture, kv::Asc(card("hA")) - 48);
    EXPECT_TRUE(e.frmMenu.Meni1.Enabled);
}

TEST(CardPlay, TrickWinnerAndTheNextLeader)
{
    struct Case {
        int contract;
        const char* cards[3];
        int winnerPos;
    } cases[] = {
        {Herc, {"p7", "pA", "p9"}, 2},
        {Herc, {"p7", "h7", "pA"}, 2},  // a trump
        {Herc, {"p7", "hK", "h7"}, 2},  // a lower trump after a higher one
        {Herc, {"p7", "h7", "hK"}, 3},
        {Herc, {"p7", "t8", "pA"}, 3},  // another suit never wins
        {Pik, {"h7", "h8", "p7"}, 3},
        {Sans, {"p7", "hA", "p8"}, 3},
        {Betl, {"k9", "kJ", "h8"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.winnerPos);
        PlayRig rig(1);
        auto& e = rig.e();
        dealHerc(rig, 1);
        e.ContractValue() = c.contract;
        e.PlayOrder = QStringLiteral("312");
        for (int i = 1; i <= 3; ++i)
            e.TrickCards[i] = QString(card(c.cards[i - 1]));
        e.Phase = 17;
        e.RunPhase();
        const int winner = QString("312").mid(c.winnerPos - 1, 1).toInt();
        EXPECT_EQ(e.TrickWinner(), winner);
        EXPECT_EQ(e.Igrac[winner].Caption, "1");
        if (c.contract == Betl) {
            // The Betl declarer took a trick: play is over at once.
            EXPECT_EQ(e.Phase, 18);
            continue;
        }
        // The winner leads: "123", "231" or "312".
        EXPECT_EQ(e.PlayOrder, kv::TableEngine::PlayOrderFor(winner == 1 ? 3 : winner - 1));
        EXPECT_EQ(e.SeatToAct, winner);
    }
}

TEST(CardPlay, SansLeadAndTheOrderWhenOneDefenderSitsOut)
{
    struct Case {
        int declarer, f1, f2, contract;
        const char* order;
    } cases[] = {
        {1, 1, 1, Sans, "312"},  // the seat before the declarer leads
        {2, 1, 1, Sans, "123"},
        {3, 1, 1, Sans, "231"},
        {1, 0, 1, Sans, "31"},   // "13" from dealer 3: the defender leads
        {1, 1, 0, Herc, "12"},
        {1, 0, 1, Herc, "13"},
        {1, 1, 1, Herc, "123"},  // stays as set from the dealer
        {2, 0, 2, Herc, "12"},   // defender "1" called in by seat 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        PlayRig rig(1);
        rig.contract(hand(kSeat1), hand(kSeat2), hand(kSeat3), c.declarer, c.contract, c.f1, c.f2, 3);
        rig.start();
        EXPECT_EQ(rig.e().PlayOrder, c.order);
        EXPECT_EQ(rig.e().SeatToAct, QString(c.order).left(1).toInt());
    }
}

TEST(CardPlay, TwoCardTricksWhenOneDefenderSitsOut)
{
    PlayRig rig(3);  // the viewer sits this hand out
    auto& e = rig.e();
    e.frmMenu.dm2.Checked = true;
    dealHerc(rig, 1, 1, 0);
    ASSERT_EQ(e.PlayOrder, "12");
    // The open hands of the two players.
    EXPECT_TRUE(e.Grid2[2].Visible);
    EXPECT_TRUE(e.Grid2[3].Visible);
    EXPECT_FALSE(e.Picture1.Visible);
    EXPECT_EQ(e.Grid2[2].cell(0, 0).Picture, kv::Asc(rig.g.table.Hands[1][0]) - 48);
    EXPECT_EQ(e.Grid2[3].cell(0, 0).Picture, kv::Asc(rig.g.table.Hands[2][0]) - 48);

    rig.play("pA");
    rig.play("pQ");
    EXPECT_EQ(e.TricksPlayed, 1);
    EXPECT_EQ(e.TrickRecords[1], QStringLiteral("1") + card("pA") + card("pQ") + QStringLiteral("c1"));
    // Played cards leave empty rows in the open grids.
    EXPECT_EQ(e.Grid2[2].cell(5, 0).Picture, -1);
    EXPECT_EQ(e.PlayOrder, "12");

    // With two seats the winner leads: "31" becomes "13" when seat 1 wins
    // and stays when seat 3 wins.
    for (int winner : {1, 3}) {
        e.PlayOrder = QStringLiteral("31");
        // Seat 3 plays first, seat 1 second.
        e.TrickCards[1] = QString(card(winner == 3 ? "kA" : "k7"));
        e.TrickCards[2] = QString(card(winner == 3 ? "k7" : "kA"));
        e.Phase = 17;
        e.RunPhase();
        EXPECT_EQ(e.TrickWinner(), winner);
        EXPECT_EQ(e.PlayOrder, winner == 1 ? "13" : "31");
    }
}

TEST(CardPlay, AnUndoubledGameOfValueTwoIsNotPlayed)
{
    {
        PlayRig rig(1);
        rig.e().RefeLeft = 2;
        rig.contract(hand(kSeat1), hand(kSeat2), hand(kSeat3), 1, Pik);
        rig.e().RunPhase();
        EXPECT_EQ(rig.e().Phase, 18);
        EXPECT_EQ(rig.e().TricksPlayed, 0);
        rig.e().RunPhase();  // scored as a refe
        EXPECT_EQ(rig.e().RefeLeft, 1);
        EXPECT_EQ(rig.e().Status.Caption, "R e f e...");
    }
    // With a kontra, with "Igra" or under refe it is played.
    for (int variant = 0; variant < 3; ++variant) {
        PlayRig rig(1);
        rig.contract(hand(kSeat1), hand(kSeat2), hand(kSeat3), 1, Pik, variant == 0 ? 3 : 1, variant == 0 ? 2 : 1);
        rig.e().BestGameCall() = variant == 1 ? 1 : 0;
        rig.e().UnderRefe = variant == 2;
        rig.e().RunPhase();
        EXPECT_EQ(rig.e().Phase, 16) << variant;
    }
}

TEST(CardPlay, KontraLetsTheDeclarerGiveUpUntilHeHasSixTricks)
{
    PlayRig rig(1);
    auto& e = rig.e();
    dealHerc(rig, 1, 3, 2);
    EXPECT_TRUE(e.frmMenu.mnPredajRuku.Enabled);
    e.Igrac[1].Caption = QStringLiteral("5");
    rig.play("pA");
    rig.play("p0");
    rig.play("p7");
    EXPECT_EQ(e.Igrac[1].Caption, "6");
    EXPECT_FALSE(e.frmMenu.mnPredajRuku.Enabled);
}

TEST(CardMouse, LiftingAndPlaying)
{
    PlayRig rig(1);
    auto& e = rig.e();
    e.HandCardTop = 9000;
    dealHerc(rig, 1);
    e.SeatToAct = 1;
    e.HandStep() = 2;  // pik led
    e.TrickSuits[1] = 2;
    e.PlayOrder = QStringLiteral("312");
    for (int i = 1; i <= 10; ++i)
        e.P[i].Top = 9000;
    const int pA = int(rig.g.table.Hands[1].indexOf(card("pA"))) + 1;
    const int hA = int(rig.g.table.Hands[1].indexOf(card("hA"))) + 1;

    e.P_MouseDown(hA);  // not playable: nothing rises
    EXPECT_EQ(e.CardLifted, 0);
    EXPECT_TRUE(rig.view.lifts.empty());
    e.P_MouseDown(pA);
    EXPECT_EQ(e.CardLifted, pA);
    EXPECT_EQ(e.P[pA].Top, 9000 - 400);
    e.P_MouseDown(pA);  // already lifted
    EXPECT_EQ(rig.view.lifts.size(), 1u);

    // A release while the own card is still going out does nothing.
    e.CardSent = true;
    e.P_MouseUp(pA);
    EXPECT_TRUE(rig.sink.table.isEmpty());
    e.CardSent = false;
    e.TimerV.Enabled = true;
    e.P_MouseUp(hA);  // refused: stays, no message
    EXPECT_TRUE(rig.sink.table.isEmpty());
    EXPECT_FALSE(e.CardSent);
    e.P_MouseUp(pA);
    EXPECT_EQ(rig.sink.table.value(0), QString(Chr(7)) + card("pA"));
}

TEST(CardMouse, ChoosingTheTwoCardsOfTheDiscard)
{
    PlayRig rig(1);
    auto& e = rig.e();
    e.HandCardTop = 9000;
    e.Phase = 4;
    e.ActionMode() = 3;
    e.SeatToAct = 1;
    for (int i = 1; i <= 12; ++i)
        e.P[i].Top = 9000;
    e.P_MouseUp(1);
    e.P_MouseUp(2);
    EXPECT_EQ(e.DiscardSelected(), 2);
    EXPECT_TRUE(e.L[0].Enabled);
    e.P_MouseUp(3);  // a third card does not rise
    EXPECT_EQ(e.P[3].Top, 9000);
    EXPECT_EQ(e.DiscardSelected(), 2);
    e.P_MouseUp(2);  // lowered again
    EXPECT_EQ(e.P[2].Top, 9000);
    EXPECT_EQ(e.DiscardSelected(), 1);
    EXPECT_FALSE(e.L[0].Enabled);
    EXPECT_EQ(e.P[1].Top, 8600);
}
