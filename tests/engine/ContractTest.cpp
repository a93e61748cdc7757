// The contract: its report lines, following, calling the other defender in,
// kontra and rekontra, and the further doublings of a restored table.
#include "RelayRig.h"

#include <gtest/gtest.h>

using namespace kvtest;

namespace {

// The table as the bidding leaves it: the declarer's label holds his game,
// phase 4 is run as the caller of the last call runs it.
void settle(RelayRig& r, int declarer, const QString& game, bool inBidding = true)
{
    // Phase 4 reads the table as the bidding leaves it, so the play order is first set from the
    // dealer seat.
    r->PlayOrder = kv::TableEngine::PlayOrderFor(r->DealerSeat);
    for (int s = 1; s <= 3; ++s)
        r->SetCallCaption(s, s == declarer ? game : QStringLiteral("Dalje"));
    r->FinalCalls[declarer] = game;
    r->DeclarerSeat() = declarer;
    r->BestGameCall() = inBidding ? 1 : 0;
    // The declarer acts when phase 4 runs once here. Each test then starts from what phase 4
    // leaves: phase 5 asking a defender, or phase 6 at once in a Betl.
    r->SeatToAct = declarer;
    r->Phase = 4;
    r->RunPhase();
}

}  // namespace

TEST(Contract, AnnouncementWritesTheReportAndAsksTheFirstDefender)
{
    RelayRig r(3, 1);
    // With these refe marks and no game call in the bidding, the second report line ends in "pod
    // refeom!".
    r.g.table.RefeMarks = QStringLiteral("0100001");
    settle(r, 2, QStringLiteral("Herc"), false);
    EXPECT_EQ(r->ContractValue(), 4);
    EXPECT_EQ(r->Izvestaj[0].Caption, "Vodi: Boris");
    EXPECT_EQ(r->Izvestaj[1].Caption, "Igra se: Herc pod refeom!");
    EXPECT_EQ(r->ReportLine(), 2);
    // Defenders are asked starting from the seat after the declarer. Declarer 2 therefore gives
    // "31", and seat 3 is asked first.
    EXPECT_EQ(r->DefenderOrder, "31");
    EXPECT_EQ(r->SeatToAct, 3);
    EXPECT_EQ(r->Phase, 5);
    EXPECT_EQ(r->CallButtonState[1], 7);
    EXPECT_TRUE(r->L[1].Enabled) << "seat 3 answers first";
    EXPECT_EQ(r->Igrac[3].Caption, "_");
    EXPECT_EQ(r->Igrac[1].Caption, "_");
    EXPECT_EQ(r->LicDo1[1].Caption, "Dalje") << "an empty final call reads Dalje";
    EXPECT_EQ(r->LicDo1[2].Caption, "Herc");
    EXPECT_TRUE(r->frmMenu.mnIstorija.Enabled);
    EXPECT_TRUE(r->lblF[0].FontBold);
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(r->SeatHandMark[s], 1);
}

TEST(Contract, BetlDefendersFollowWithoutBeingAsked)
{
    RelayRig r(4, 1);  // a spectator following seat 1
    settle(r, 3, QStringLiteral("Betl"));
    // The caller runs phase 6 at once in a Betl.
    EXPECT_EQ(r->Phase, 6);
    // Running phase 6 marks both defenders as following and passes the kontra question to the
    // first defender in phase 10.
    r->RunPhase();
    EXPECT_EQ(r->Igrac[1].Caption, "Pratim");
    EXPECT_EQ(r->Igrac[2].Caption, "Pratim");
    EXPECT_EQ(r->Izvestaj[1].Caption, "Igra se: igra Betl");
    EXPECT_EQ(r->Izvestaj[2].Caption, "Pošli: svi");
    EXPECT_EQ(r->Phase, 10);
    EXPECT_EQ(r->SeatToAct, 1) << "the first defender is asked for kontra";
    EXPECT_EQ(r->CallButtonState[1], 9);
}

TEST(Contract, LoneFollowerCallsTheOtherInAndAloneDecidesKontra)
{
    RelayRig r(4, 1);
    settle(r, 1, QStringLiteral("Pik"));  // defenders 2 then 3
    // Seat 2 declines and seat 3 follows, so seat 3 alone reaches phase 7, where it may call seat
    // 2 in.
    r.call(2, "Ne pratim");
    EXPECT_EQ(r->SeatToAct, 3);
    r.call(3, "Pratim", 1);
    EXPECT_EQ(r->Phase, 7);
    EXPECT_EQ(r->CallButtonState[1], 8);
    r.call(3, "Zovem", 1);
    EXPECT_EQ(r->Izvestaj[2].Caption, "Ceca: zove");
    EXPECT_EQ(r->FollowState[1], 2);
    EXPECT_EQ(r->FollowState[2], 1);
    EXPECT_EQ(r->SeatToAct, 3) << "the follower, not the one called in";
    EXPECT_EQ(r->Phase, 10);
    // Dalje to the kontra question in phase 10 means no doubling. The table goes to phase 14, and
    // card play starts exactly once.
    r.call(3, "Dalje");
    EXPECT_EQ(r->Phase, 14);
    EXPECT_EQ(r->calls["StartCardPlay"], 1);
    EXPECT_TRUE(r.sink.errors.isEmpty());
}

TEST(Contract, LoneFollowerWithoutACallPlaysAloneAndNeitherFollowingEndsTheHand)
{
    RelayRig r(4, 1);
    settle(r, 1, QStringLiteral("Tref"));
    // Seat 2 follows alone and passes without calling. The report lists the declarer and seat 2,
    // and play starts after a 400 ms pause.
    r.call(2, "Pratim", 1);
    r.call(3, "Ne pratim");
    EXPECT_EQ(r->SeatToAct, 2);
    r.call(2, "Dalje");
    EXPECT_EQ(r->Izvestaj[2].Caption, "Pošli: Ana, Boris");
    EXPECT_EQ(r->Phase, 14);
    EXPECT_EQ(r.view.pausedMs, 400);
    EXPECT_EQ(r->calls["StartCardPlay"], 1);

    // When neither defender follows, no Pošli line is written and the hand goes straight to
    // scoring in phase 18.
    RelayRig none(4, 1);
    settle(none, 1, QStringLiteral("Tref"));
    none.call(2, "Ne pratim");
    none.call(3, "Ne pratim");
    EXPECT_EQ(none->Phase, 18);
    EXPECT_EQ(none->calls["ScoreHand"], 1);
    EXPECT_TRUE(none->Izvestaj[2].Caption.isEmpty());
}

TEST(Contract, SecondDefenderSaysKontraAndTheDeclarerRekontra)
{
    RelayRig r(2, 1);  // the user declares
    settle(r, 2, QStringLiteral("Karo"));  // defenders 3 then 1
    r.call(3, "Pratim", 1);
    r.call(1, "Pratim", 1);
    EXPECT_EQ(r->Izvestaj[2].Caption, "Pošli: svi");
    // The first follower passes, so phase 11 gives the second defender, seat 1, the kontra
    // question.
    r.call(3, "Dalje");
    EXPECT_EQ(r->Phase, 11);
    EXPECT_EQ(r->SeatToAct, 1);
    r.call(1, "Kontra", 1);
    EXPECT_EQ(r->KontraSeat(), 1);
    EXPECT_EQ(r->FollowState[1], 2);
    EXPECT_EQ(r->FollowState[2], 3);
    EXPECT_EQ(r->Izvestaj[3].Caption, "Ana: kontra");
    EXPECT_EQ(r->LastStatusCode, 21);
    EXPECT_EQ(r->SeatToAct, 2);
    EXPECT_EQ(r->L[1].Caption, "Rekontra");
    EXPECT_TRUE(r->L[1].Enabled) << "the user declares";
    const long long paused = r.view.pausedMs;
    // The declarer's rekontra sets doubling step 1 and writes the next report line.
    r.press(1);
    EXPECT_EQ(r->DoublingStep(), 1);
    EXPECT_EQ(r->Izvestaj[4].Caption, "Boris: rekontra");
    EXPECT_EQ(r->Phase, 14);
    EXPECT_EQ(r.view.pausedMs, paused) << "rekontra starts play without the pause";
    EXPECT_EQ(r.sink.table.last(), QString(kv::Chr(4)) + kv::Chr(21) + "m");
}

TEST(Contract, SubkontraAndMortkontraOnlyFromARestoredTable)
{
    RelayRig r(4, 1);
    settle(r, 1, QStringLiteral("Herc"));
    // A restored table: four report lines are written, seat 3 has said kontra, and its caption
    // carries the subkontra.
    r->ReportLine() = 4;
    r->KontraSeat() = 3;
    r->SetCallCaption(3, QStringLiteral("Subkont."));
    r->Phase = 21;  // as a snapshot or a take-back restores it
    r->RunPhase();
    // Subkontra raises the doubling step to 2 and hands the declarer the answer in phase 22.
    EXPECT_EQ(r->DoublingStep(), 2);
    EXPECT_EQ(r->Izvestaj[4].Caption, "Ceca: subkontra");
    EXPECT_EQ(r->SeatToAct, 1);
    EXPECT_EQ(r->CallButtonState[1], 15);
    EXPECT_EQ(r->Phase, 22);
    // Mortkontra raises the step to 4 and starts play. The report line counter stays at 5.
    r.call(1, "Mortkont.", 1);
    EXPECT_EQ(r->DoublingStep(), 4);
    EXPECT_EQ(r->Izvestaj[5].Caption, "Ana: mortkontra");
    EXPECT_EQ(r->ReportLine(), 5) << "the last line does not advance";
    EXPECT_EQ(r->Phase, 14);

    // Without the answer the doubling stays.
    RelayRig plain(4, 1);
    // Here the kontra seat's caption holds no subkontra, so phase 21 leaves the doubling step at 0
    // and play starts.
    settle(plain, 1, QStringLiteral("Herc"));
    plain->KontraSeat() = 2;
    plain->Phase = 21;
    plain->RunPhase();
    EXPECT_EQ(plain->DoublingStep(), 0);
    EXPECT_EQ(plain->Phase, 14);
}
