// The bidding: holds with "Moje", the raise rule, the endings of the bidding
// (a 7, all passed, two passes, games declared in the first lap) and the
// naming of games after "Igra". The user's own calls go through the buttons,
// the other seats' arrive through the relay.
#include "RelayRig.h"

#include <gtest/gtest.h>

using namespace kvtest;

TEST(Bidding, FirstBidderMayHoldTheSecondsThreeAndWinsTheTalon)
{
    RelayRig r(1, 3);  // order 1, 2, 3
    r.deal();
    ASSERT_EQ(r->Phase, 2);
    ASSERT_EQ(r->SeatToAct, 1);
    r.press(1);  // "2"
    r.call(2, "3", 1);
    r.call(3, "Dalje");
    EXPECT_EQ(r->SeatToAct, 1);
    EXPECT_EQ(r->BiddingLap, 2);
    EXPECT_EQ(r->CallButtonState[1], 4);
    EXPECT_EQ(r->L[1].Caption, "Moje 3");
    EXPECT_TRUE(r->L[1].Enabled);
    EXPECT_TRUE(r->L[2].Caption.isEmpty());

    r.press(1);  // holds
    EXPECT_EQ(r->Igrac[1].Caption, "Moje 3");
    EXPECT_EQ(r->SeatToAct, 2);
    EXPECT_EQ(r->L[1].Caption, "4") << "seat 2 must bid 4 or pass";
    EXPECT_FALSE(r->L[1].Enabled);

    r.call(2, "Dalje");
    EXPECT_EQ(r->Phase, 3);
    EXPECT_EQ(r->DeclarerSeat(), 1);
    EXPECT_EQ(r->TalonShowMode, 2);
    EXPECT_TRUE(r->IsHoldingIncoming());
    EXPECT_EQ(r.flip(), 9);
    // The talon step: the held bid is the contract value, the declarer acts.
    EXPECT_EQ(r->ContractValue(), 3);
    EXPECT_EQ(r->Phase, 4);
    EXPECT_EQ(r->SeatToAct, 1);
    EXPECT_FALSE(r->IsHoldingIncoming());
    EXPECT_EQ(r->FinalCalls[1], "Moje 3");
    EXPECT_EQ(r->FinalCalls[2], "3");
    EXPECT_EQ(r->FinalCalls[3], "Dalje");
}

TEST(Bidding, MustRaiseTogglesOnTheSixthCall)
{
    RelayRig r(1, 3);
    r.deal();
    r.press(1);  // 2
    r.call(2, "3", 1);
    r.call(3, "4", 1);
    EXPECT_EQ(r->L[1].Caption, "Moje 4");
    r.press(1);  // holds 4
    EXPECT_EQ(r->L[1].Caption, "5");
    r.call(2, "5", 1);
    r.call(3, "Dalje");  // the sixth call
    EXPECT_EQ(r->MustRaise(), 1);
    EXPECT_EQ(r->SeatToAct, 1);
    EXPECT_EQ(r->L[0].Caption, "Dalje");
    EXPECT_EQ(r->L[1].Caption, "6");
    EXPECT_TRUE(r->L[2].Caption.isEmpty());
    r.press(1);  // 6
    EXPECT_EQ(r->SeatToAct, 2);
    EXPECT_EQ(r->L[1].Caption, "Moje 6");
    EXPECT_EQ(r->HighestBidLevel(), 6);
}

TEST(Bidding, FirstCallerPassingLeavesTheBareTwo)
{
    RelayRig r(2, 3);
    r.deal();
    r.call(1, "Dalje");
    EXPECT_EQ(r->SeatToAct, 2);
    EXPECT_EQ(r->L[1].Caption, "2");
    EXPECT_TRUE(r->CallButtonFlags[1]);
    EXPECT_TRUE(r->L[4].Enabled) << "the first lap still offers Sans";
}

TEST(Bidding, ASevenEndsTheBiddingAtOnce)
{
    RelayRig r(2, 1);  // order 2, 3, 1: seat 2 is the user and bids first
    r.deal();
    r.call(3, "Dalje");  // out of turn: dropped
    ASSERT_EQ(r.sink.errors.size(), 1);
    r.sink.errors.clear();
    r->L[1].Caption = QStringLiteral("7");  // as if the level had come up
    r.press(1);
    EXPECT_EQ(r->DeclarerSeat(), 2);
    EXPECT_EQ(r->TalonShowMode, 1);
    r.flip();
    EXPECT_EQ(r->ContractValue(), 7);
    EXPECT_EQ(r->Phase, 4);
    EXPECT_EQ(r->HandState[6], 1);
    ASSERT_EQ(r.g.table.Hands[2].size(), 12);
    // The talon confirmation after a 7 carries Chr(28); only Sans is left.
    r.press(0);
    EXPECT_EQ(r.sink.table.last(), QString(kv::Chr(5)) + "2" + kv::Chr(27) + kv::Chr(28));
    EXPECT_EQ(r->HandState[6], 3);
    EXPECT_TRUE(r.sink.errors.isEmpty());
}

TEST(Bidding, AllPassedShowsTheTalonRecordsARefeAndOffersOk)
{
    RelayRig r(1, 1);  // order 2, 3, 1
    r.g.table.SeatBule = {0, -50, -50, -50};
    r.g.table.RefeMarks = QStringLiteral("0000001");
    r->RefeLeft = 1;
    r.deal();
    r.call(2, "Dalje");
    r.call(3, "Dalje");
    r.press(0);
    EXPECT_EQ(r->Phase, 3);
    EXPECT_EQ(r->HandState[6], 4);
    EXPECT_EQ(r->L[0].Caption, "OK");
    EXPECT_TRUE(r->L[0].Enabled);
    EXPECT_EQ(r->TalonShowMode, 0);
    EXPECT_EQ(r->calls["SaveHandRecord"], 1);
    EXPECT_EQ(r->RefeLeft, 0);
    EXPECT_EQ(r.g.table.RefeMarks, "1110000");
    // The talon turns face up for everyone; nobody takes it.
    EXPECT_EQ(r->imgTalon[0].Picture, 78 - 48);
    EXPECT_EQ(r->imgTalon[1].Picture, 79 - 48);
    EXPECT_TRUE(r->IsHoldingIncoming());
    r.flip();
    EXPECT_EQ(r->Phase, 3);
    EXPECT_FALSE(r->IsHoldingIncoming());
    EXPECT_EQ(r.g.table.Hands[1].size(), 10);
    EXPECT_EQ(r->P1[2].Face, 78 - 48);
    EXPECT_EQ(r->P1[3].Face, 79 - 48);
}

TEST(Bidding, TwoPlayersNameTheirGamesAfterIgra)
{
    RelayRig r(1, 3);  // order 1, 2, 3
    r.deal();
    r.press(2);  // "Igra"
    r.call(2, "Igra", 1);  // after an Igra the second button is Igra
    r.call(3, "Dalje");
    // The earlier "Igra" names first: this client sends the naming step.
    EXPECT_EQ(r->Phase, 3);
    EXPECT_EQ(r.sink.table.last(), QString(kv::Chr(5)) + "1" + kv::Chr(25) + "11");
    EXPECT_EQ(r->SeatToAct, 1);
    EXPECT_EQ(r->CallButtonState[1], 12);
    EXPECT_FALSE(r->L[0].Enabled) << "the first namer must name a suit";
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(r->L[i].Enabled) << i;
    r.press(2);  // Karo
    EXPECT_EQ(r->FinalCalls[1], "Igra Karo");
    EXPECT_EQ(r->BestGameCall(), 3);
    EXPECT_EQ(r->Phase, 3);

    // Seat 2's turn comes with its own naming step: pass, or above Karo.
    r.relay(QString(kv::Chr(5)) + "2" + kv::Chr(25) + "23");
    EXPECT_EQ(r->SeatToAct, 2);
    EXPECT_EQ(r->CallButtonState[2], 3);
    r.call(2, "Dalje");
    EXPECT_EQ(r->DeclarerSeat(), 1);
    EXPECT_EQ(r->ContractValue(), 3);
    EXPECT_EQ(r->Phase, 5) << "a game settled in the bidding is announced at once";
    EXPECT_EQ(r->Izvestaj[1].Caption, "Igra se: igra Karo");
    EXPECT_EQ(r->FinalCalls[2], "Igra");
    EXPECT_TRUE(r.sink.errors.isEmpty());
}

TEST(Bidding, TheLaterIgraOutbidsWithAHigherSuit)
{
    RelayRig r(3, 3);
    r.deal();
    r.call(1, "2", 1);
    r.call(2, "Igra", 2);
    EXPECT_EQ(r->CallButtonState[1], 3) << "after Igra: Dalje, Igra, Betl, Sans";
    r.press(1);  // Igra as well
    // Seat 1's "2" counts 0; seat 2 names first, its client says so.
    EXPECT_EQ(r->Phase, 3);
    r.relay(QString(kv::Chr(5)) + "2" + kv::Chr(25) + "21");
    EXPECT_EQ(r->SeatToAct, 2);
    r.call(2, "Herc", 3);
    // Now this client's seat names, above Herc.
    EXPECT_EQ(r.sink.table.last(), QString(kv::Chr(5)) + "3" + kv::Chr(25) + "34");
    // A step claiming this client's own seat cannot come from another client.
    r.relay(QString(kv::Chr(5)) + "3" + kv::Chr(25) + "34");
    ASSERT_EQ(r.sink.errors.size(), 1);
    EXPECT_EQ(r.sink.errors[0], "7 3 000042 5 seat");
    r.sink.errors.clear();
    EXPECT_EQ(r->SeatToAct, 3);
    EXPECT_FALSE(r->L[3].Enabled);
    EXPECT_TRUE(r->L[4].Enabled);  // only Tref is above Herc
    EXPECT_TRUE(r->L[0].Enabled);
    r.press(4);
    EXPECT_EQ(r->DeclarerSeat(), 3);
    EXPECT_EQ(r->ContractValue(), 5);
    EXPECT_EQ(r->Phase, 5);
}

TEST(Bidding, SansOutranksBetlInTheFirstLap)
{
    RelayRig r(2, 3);
    r.deal();
    r.call(1, "Betl", 3);
    EXPECT_EQ(r->CallButtonState[1], 2);
    EXPECT_TRUE(r->L[0].Enabled);
    EXPECT_FALSE(r->L[1].Enabled);
    EXPECT_FALSE(r->L[2].Enabled);
    EXPECT_TRUE(r->L[3].Enabled);
    r.press(3);  // Sans
    EXPECT_EQ(r->CallButtonState[1], 1) << "after Sans only Dalje";
    r.call(3, "Dalje");
    EXPECT_EQ(r->DeclarerSeat(), 2);
    EXPECT_EQ(r->ContractValue(), 7);
    EXPECT_EQ(r->BestGameCall(), 1);
    EXPECT_EQ(r->Phase, 5);
    EXPECT_EQ(r->DefenderOrder, "31");
    EXPECT_EQ(r->SeatToAct, 3);
    EXPECT_EQ(r->Izvestaj[0].Caption, "Vodi: Boris");
    EXPECT_EQ(r->Izvestaj[1].Caption, "Igra se: igra Sans");
}
