// Pause permission, pause penalties and the resignation of the declarer.
#include "EngineFixture.h"
#include "engine/ScoreRow.h"

#include <gtest/gtest.h>

using namespace kvtest;
using kv::Chr;
namespace score = kv::score;

namespace {
// One score-sheet block: "00001", then b padded to three digits, then "0000". For example,
// block(150) is "000011500000", twelve characters.
QString block(int b) { return QStringLiteral("00001") + QString::number(b).rightJustified(3, '0') + QStringLiteral("0000"); }
void newGame(kv::Globals& g, int b)
{
    // Six blocks carrying the starting bule; each penalty later appends one record to this sheet,
    // so counts are read against this start.
    g.table.ScoreSheet = block(b).repeated(3).repeated(2);
    // Index 0 is unused; seats 1 to 3 each start b bule down, so block(150) pairs with -150.
    g.table.SeatBule = {0, -b, -b, -b};
}
}  // namespace

TEST(PausePermission, TogglesAndHidesTheClock)
{
    EngineRig rig(3);
    auto& e = rig.e();
    // A running pause and a visible clock for seat 2, so the test can see that granting permission
    // resets both.
    rig.g.table.PauseCurrent[2] = 75;
    e.Vreme[2].Visible = true;
    // "L" with the granting seat and then the target seat toggles the target's permission; the
    // same message again takes it away, as the next lines show.
    e.HandleTableRelayMessage(QStringLiteral("L12"));
    EXPECT_TRUE(rig.g.table.PausePermitted[2]);
    EXPECT_EQ(rig.g.table.PauseCurrent[2], 0);
    EXPECT_FALSE(e.Vreme[2].Visible);
    EXPECT_EQ(rig.view.chat.last(), "Ana je dozvolio pauziranje igraču Boris");
    e.HandleTableRelayMessage(QStringLiteral("L12"));
    EXPECT_FALSE(rig.g.table.PausePermitted[2]);
    EXPECT_EQ(rig.view.chat.last(), "Ana je ukinuo dozvolu pauziranja igraču Boris");
    // A target digit outside seats 1 to 3 adds no chat line, so the chat stays at two.
    e.HandleTableRelayMessage(QStringLiteral("L19"));
    EXPECT_EQ(rig.view.chat.size(), 2);
}

TEST(PauseTimeout, LeavesTheTableAfterThreeSeconds)
{
    struct Case {
        bool spectator, inView;
        QStringList sent;
    };
    // A player in view asks to leave with "A", a spectator with "F", and a player whose view is
    // not shown asks for nothing.
    const Case cases[] = {{false, true, {"A"}}, {true, true, {"F"}}, {false, false, {}}};
    for (const Case& c : cases) {
        EngineRig rig(1);
        if (c.spectator)
            rig.makeSpectator(1);
        rig.view.inView = c.inView;
        // "K2" reports seat 2's pause timeout; the line goes to the lobby with a "Server: " prefix
        // and to the chat without it, and the view waits 3000 ms before leaving.
        rig.e().HandleTableRelayMessage(QStringLiteral("K2"));
        const QString line = "Boris je pauzirao duže od 3 minuta, pa Server prekida partiju!!";
        EXPECT_EQ(rig.view.lobby, QStringList{"Server: " + line});
        EXPECT_EQ(rig.view.chat, QStringList{line});
        EXPECT_EQ(rig.e().CallButtonState[0], 2);
        EXPECT_EQ(rig.view.pausedMs, 3000);
        EXPECT_EQ(rig.sink.requests, c.sent);
        // Form1uF9Igrac runs only in the case that sends "A".
        EXPECT_EQ(rig.e().calls["Form1uF9Igrac"], c.sent == QStringList{"A"} ? 1 : 0);
    }
}

TEST(PausePenalty, TenThenFourBuleOnTheScoreSheet)
{
    EngineRig rig(1);
    auto& e = rig.e();
    newGame(rig.g, 150);
    e.HandValue = 6;
    e.UnderRefe = true;
    // A hand in progress (value 6, declarer 3, defenders 1 and 2) that the penalty must leave
    // untouched.
    e.DeclarerSeat() = 3;
    e.DefenderOrder = QStringLiteral("12");
    const qint64 moves = e.MoveCounter;

    // "I2" fines seat 2 10 bule for passing the allowance: SeatBule[2] goes from -150 to -160,
    // seat 1 stays at -150, and one record is added.
    e.HandleTableRelayMessage(QStringLiteral("I2"));
    EXPECT_EQ(rig.view.chat.last(),
              "Ukupno vreme pauziranja igrača Boris je veće od 15 minuta, pa ga je Server kaznio sa 10 bula!");
    EXPECT_EQ(rig.g.table.SeatBule[2], -160);
    EXPECT_EQ(rig.g.table.SeatBule[1], -150);
    const QString& sheet = rig.g.table.ScoreSheet;
    ASSERT_EQ(score::RecordCount(sheet), 3);
    // The penalty row: seat 2 lost 10 as declarer, nobody else changed.
    EXPECT_EQ(score::RowValues(score::Record(sheet, 2)), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, -10, 0}));
    // The record after the penalty row holds seat 2's bule as 160, the positive form of
    // SeatBule[2].
    EXPECT_EQ(score::BuleDigits(score::Record(sheet, 3), 2), 160);
    // The running hand is as it was.
    EXPECT_EQ(e.HandValue, 6);
    EXPECT_TRUE(e.UnderRefe);
    EXPECT_EQ(e.DeclarerSeat(), 3);
    // The penalty counts as one move.
    EXPECT_EQ(e.MoveCounter, moves + 1);

    // Each "M" adds 4 bule and one record: two of them take -160 to -168, the record count from 3
    // to 5 and the move counter up by 2 more.
    e.HandleTableRelayMessage(QStringLiteral("M2"));
    e.HandleTableRelayMessage(QStringLiteral("M2"));
    EXPECT_EQ(rig.view.chat.last(), "Novi minut prekoračenja ukupnog vremena igrača Boris Server je kaznio sa 4 bule!");
    EXPECT_EQ(rig.g.table.SeatBule[2], -168);
    EXPECT_EQ(score::RecordCount(sheet), 5);
    EXPECT_EQ(e.MoveCounter, moves + 3);
}

TEST(PausePenalty, AllowanceIsATenthOfTheBule)
{
    EngineRig rig(1);
    // A start of 155 bule gives an allowance of 15.5 minutes, where 150 gave 15: a tenth of the
    // starting bule, in minutes.
    newGame(rig.g, 155);
    rig.e().HandleTableRelayMessage(QStringLiteral("I3"));
    EXPECT_EQ(rig.view.chat.last(),
              "Ukupno vreme pauziranja igrača Ceca je veće od 15.5 minuta, pa ga je Server kaznio sa 10 bula!");
}

TEST(Resignation, TrickLabelsAndScoring)
{
    struct Case {
        int contract, follow1;
        QString d1, d2, declarer;
    };
    const Case cases[] = {
        {6, 0, "_", "_", "1"},  // Betl: the defenders keep their labels
        {3, 3, "5", "0", "0"},  // the first defender said kontra
        {3, 0, "0", "5", "0"},  // the second defender said kontra
    };
    for (const Case& c : cases) {
        EngineRig rig(2);
        auto& e = rig.e();
        e.Phase = 16;
        e.ContractValue() = c.contract;
        e.DeclarerSeat() = 1;
        // Seat 3 is the first defender and seat 2 the second, so FollowState[1] belongs to seat 3.
        e.DefenderOrder = QStringLiteral("32");
        e.FollowState[1] = c.follow1;
        e.FollowState[2] = c.follow1 == 3 ? 1 : 3;  // one kontra, as giving up needs
        for (int s = 1; s <= 3; ++s)
            e.Igrac[s].Caption = QStringLiteral("_");
        // A relayed "l" is the declarer's resignation. The defender whose FollowState is 3 is
        // labelled "5", the other defender and the declarer "0"; in Betl the defenders keep "_"
        // and the declarer gets "1".
        e.HandleTableRelayMessage(QStringLiteral("l"));
        EXPECT_EQ(rig.view.chat, QStringList{"Server: igrač Ana je predao ruku..."});
        EXPECT_EQ(e.Igrac[3].Caption, c.d1);
        EXPECT_EQ(e.Igrac[2].Caption, c.d2);
        EXPECT_EQ(e.Igrac[1].Caption, c.declarer);
        // Play moves from phase 16 to 18 and the hand is scored exactly once.
        EXPECT_EQ(e.Phase, 18);
        EXPECT_EQ(e.calls["ScoreHand"], 1);
    }
}

TEST(Resignation, OnlyFromTheDeclarerDuringPlay)
{
    EngineRig bidding(2);
    // Phase 4 is before card play, so the relayed resignation is ignored and the phase stays 4.
    bidding.e().Phase = 4;
    bidding.e().DeclarerSeat() = 1;
    bidding.e().HandleTableRelayMessage(QStringLiteral("l"));
    EXPECT_EQ(bidding.e().Phase, 4);

    EngineRig declarer(1);  // the declarer's own client never takes one
    declarer.e().Phase = 16;
    declarer.e().DeclarerSeat() = 1;
    // Even with a kontra standing, a relayed "l" on seat 1's own client changes neither the phase
    // nor the chat.
    declarer.e().FollowState[1] = 3;
    declarer.e().HandleTableRelayMessage(QStringLiteral("l"));
    EXPECT_EQ(declarer.e().Phase, 16);
    EXPECT_TRUE(declarer.view.chat.isEmpty());

    // The declarer's own resignation does the same and tells the table.
    EngineRig own(1);
    own.e().Phase = 16;
    own.e().DeclarerSeat() = 1;
    own.e().ContractValue() = 6;
    // PredajRuku on the declarer's client sends "l" to the table and scores as the relayed path
    // does; with contract 6 the declarer is labelled "1".
    own.e().PredajRuku();
    EXPECT_EQ(own.view.chat, QStringList{"Server: predali ste ruku..."});
    EXPECT_EQ(own.sink.table, QStringList{"l"});
    EXPECT_EQ(own.e().Igrac[1].Caption, "1");
    EXPECT_EQ(own.e().calls["ScoreHand"], 1);
}

TEST(Resignation, OnlyWhereTheDeclarerIsOfferedIt)
{
    // Giving up is offered in card play against a kontra nobody answered.
    struct Case {
        // doubling goes to DoublingStep.
        int phase, follow1, follow2, doubling;
        bool taken;
    };
    const Case cases[] = {
        {16, 3, 1, 0, true},   // kontra of the first defender
        {17, 0, 3, 0, true},   // of the second, while a trick completes
        {16, 1, 1, 0, false},  // no kontra
        {16, 0, 0, 0, false},
        {16, 3, 1, 1, false},  // answered with rekontra
        {16, 3, 1, 2, false},
        {18, 3, 1, 0, false},  // the hand is scored already
        {12, 3, 1, 0, false},  // still in the doubling chain
    };
    // Only phase 16 or 17, with FollowState 3 on one defender and DoublingStep 0, scores the hand;
    // every other row leaves it alone.
    for (const Case& c : cases) {
        EngineRig rig(2);
        auto& e = rig.e();
        e.Phase = c.phase;
        e.ContractValue() = 3;
        e.DeclarerSeat() = 1;
        e.DefenderOrder = QStringLiteral("23");
        e.FollowState[1] = c.follow1;
        e.FollowState[2] = c.follow2;
        e.DoublingStep() = c.doubling;
        e.HandleTableRelayMessage(QStringLiteral("l"));
        // The streamed values name the failing case.
        EXPECT_EQ(e.calls["ScoreHand"], c.taken ? 1 : 0) << c.phase << " " << c.follow1 << c.follow2 << c.doubling;
        EXPECT_EQ(rig.view.chat.size(), c.taken ? 1 : 0);
    }
}
