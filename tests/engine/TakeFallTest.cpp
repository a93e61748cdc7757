// A defender taking the fall of the scored hand on himself, or punishing
// himself, once the other defender agrees.
#include "EngineFixture.h"
#include "RelayHarness.h"
#include "engine/ScoreRow.h"

#include <gtest/gtest.h>

using namespace kvtest;
using kv::Chr;

namespace {
QString block(int b) { return QStringLiteral("00001") + QString::number(b).rightJustified(3, '0') + QStringLiteral("0000"); }

// A hand of 10 declared by seat 1 against the defenders 2 and 3 (in that
// order), scored with the given falls.
void scoredHand(kv::Globals& g, kv::TableEngine& e, bool d1Fell, bool d2Fell, const QString& menuCaption)
{
    g.table.ScoreSheet = block(150).repeated(3).repeated(2);
    e.DeclarerSeat() = 1;
    e.DefenderOrder = QStringLiteral("23");
    e.HandValue = 10;
    e.DefenderBule = {0, -150, -150};
    g.table.SeatBule = {0, -160, d1Fell ? -160 : -150, d2Fell ? -160 : -150};
    e.ScoreRowSeatFlags = {false, !d1Fell, !d2Fell, true};
    e.ScoreRowDefenderValues = {0, 20, 30};
    e.SeatHandMark = {0, 1, 1, 1};
    e.WriteScoreRecord(0);
    e.frmMenu.mnPreuzmiPad.Caption = menuCaption;
    e.frmMenu.mnPreuzmiPad.Enabled = true;
    e.PicF[3].Visible = true;
}
}  // namespace

TEST(TakeFall, RelayedTakeOverByTheSecondDefender)
{
    struct Case {
        bool d2Fell;
        int bule3, mark3;
    };
    // Only the first defender fell: the taker pays once. Both fell: twice.
    const Case cases[] = {{false, -160, 1}, {true, -170, 2}};
    for (const Case& c : cases) {
        EngineRig rig(1);
        auto& e = rig.e();
        scoredHand(rig.g, e, true, c.d2Fell, QStringLiteral("Preuzmi pad"));
        e.HandleTableRelayMessage(QString(Chr(31)) + "3");
        EXPECT_EQ(rig.view.chat, QStringList{"Ceca je preuzeo pad na sebe!"});
        EXPECT_EQ(e.Izvestaj[6].Caption, "3");
        EXPECT_EQ(rig.g.table.SeatBule[2], -150);
        EXPECT_EQ(rig.g.table.SeatBule[3], c.bule3);
        EXPECT_EQ(e.SeatHandMark[3], c.mark3);
        EXPECT_TRUE(e.ScoreRowSeatFlags[1]);
        EXPECT_FALSE(e.ScoreRowSeatFlags[2]);
        EXPECT_EQ(e.ScoreRowDefenderValues[2], 50);
        EXPECT_EQ(e.ScoreRowDefenderValues[1], 0);
        EXPECT_EQ(e.FallTakenOver, "1");
        EXPECT_FALSE(e.frmMenu.mnPreuzmiPad.Enabled);
        EXPECT_FALSE(e.PicF[3].Visible);
        EXPECT_EQ(e.calls["SaveHandRecord"], 1);
        // The rewritten rows: the declarer's, no fall for seat 2, seat 3's fall.
        const QString& sheet = rig.g.table.ScoreSheet;
        ASSERT_EQ(kv::score::RecordCount(sheet), 5);
        EXPECT_EQ(kv::score::BuleDigits(kv::score::Record(sheet, 4), 3), c.mark3 * 10);
        EXPECT_EQ(kv::score::BuleDigits(kv::score::Record(sheet, 5), 2), 150);
    }
}

TEST(TakeFall, RelayedSelfPenalty)
{
    EngineRig rig(3);
    auto& e = rig.e();
    scoredHand(rig.g, e, false, false, QStringLiteral("Kazni sebe"));
    e.HandleTableRelayMessage(QString(Chr(31)) + "2");
    EXPECT_EQ(rig.view.chat, QStringList{"Boris je kaznio sebe sa 10 bula!"});
    EXPECT_EQ(e.Izvestaj[6].Caption, "4");
    EXPECT_EQ(rig.g.table.SeatBule[2], -160);
    EXPECT_EQ(rig.g.table.SeatBule[3], -150);
    EXPECT_FALSE(e.ScoreRowSeatFlags[1]);
    EXPECT_EQ(e.ScoreRowDefenderValues[1], 50);

    // Not a defender's seat: ignored.
    EngineRig other(2);
    scoredHand(other.g, other.e(), false, false, QStringLiteral("Kazni sebe"));
    other.e().HandleTableRelayMessage(QString(Chr(31)) + "1");
    EXPECT_EQ(other.g.table.SeatBule[1], -160);
    EXPECT_NE(other.e().FallTakenOver, "1");
}

TEST(TakeFall, ProposalAgreementAndTakeOverOnThreeClients)
{
    for (bool selfPenalty : {true, false}) {
        RelayHarness h(1, 1, Chr(5));
        for (int s = 1; s <= 3; ++s)
            // The take-over: seat 3 fell and his partner takes it on himself.
            scoredHand(h.clients[s].g, *h.clients[s].engine, false, !selfPenalty,
                       selfPenalty ? QStringLiteral("Kazni sebe") : QStringLiteral("Preuzmi pad"));
        auto& proposer = h.clients[2];
        proposer.engine->mnPreuzmiPad_Click();
        EXPECT_EQ(proposer.view.questions, QStringList{"Sigurni ste:"});
        EXPECT_FALSE(proposer.engine->frmMenu.mnPreuzmiPad.Enabled);
        proposer.engine->cmdDa_MouseUp();
        h.pump();
        EXPECT_TRUE(h.clients[1].view.questions.isEmpty());  // the declarer is not asked
        EXPECT_EQ(h.clients[3].view.questions, QStringList{"Slažem se: "});
        EXPECT_EQ(h.clients[3].view.chat.last(),
                  selfPenalty ? "Igrač Boris želi da kazni sebe sa 10 bula!" : "Igrač Boris želi da preuzme pad na sebe!");
        h.clients[3].engine->cmdDa_MouseUp();
        h.pump();

        EXPECT_EQ(proposer.view.chat.last(), selfPenalty ? "Kaznili ste sebe sa 10 bula!" : "Pad ste preuzeli na sebe!");
        EXPECT_EQ(proposer.engine->Izvestaj[6].Caption, selfPenalty ? "4" : "2");
        for (int s = 1; s <= 3; ++s) {
            auto& c = h.clients[s];
            EXPECT_EQ(c.g.table.SeatBule, proposer.g.table.SeatBule) << s;
            EXPECT_EQ(c.g.table.ScoreSheet, proposer.g.table.ScoreSheet) << s;
            EXPECT_EQ(c.engine->Izvestaj[6].Caption, proposer.engine->Izvestaj[6].Caption) << s;
            EXPECT_EQ(c.engine->FallTakenOver, "1") << s;
        }
        EXPECT_EQ(proposer.g.table.SeatBule[2], -160);
        EXPECT_EQ(proposer.g.table.SeatBule[3], -150);
    }
}

TEST(TakeFall, AgreementOnlyAfterTheOwnProposalAndRefusal)
{
    EngineRig rig(2);
    auto& e = rig.e();
    scoredHand(rig.g, e, true, false, QStringLiteral("Preuzmi pad"));
    e.HandleTableRelayMessage(QStringLiteral("!"));
    EXPECT_EQ(rig.g.table.SeatBule[2], -160);
    EXPECT_TRUE(rig.sink.table.isEmpty());

    e.mnPreuzmiPad_Click();
    e.cmdDa_MouseUp();
    e.HandleTableRelayMessage(QString(Chr(34)) + "3");
    EXPECT_EQ(rig.view.chat.last(), "Igrač Ceca NE želi da preuzmete pad na sebe!");
    EXPECT_TRUE(e.frmMenu.mnPreuzmiPad.Enabled);
    e.HandleTableRelayMessage(QStringLiteral("!"));  // an answer to nothing
    EXPECT_NE(e.FallTakenOver, "1");

    // Giving up the own question re-enables the item.
    e.mnPreuzmiPad_Click();
    e.cmdNe_MouseUp();
    EXPECT_EQ(rig.view.chat.last(), "Odustali ste od preuzimanja pada!");
    EXPECT_TRUE(e.frmMenu.mnPreuzmiPad.Enabled);
}

TEST(TakeFall, APausePenaltyAndATakeOverAgreeInEitherOrder)
{
    // Seat 3 fell and seat 2 takes the fall on himself, while a pause clock
    // penalises a seat after the hand. Each sender applies its own message
    // first; the third client gets them in the order they were sent.
    for (bool penaltyFirst : {true, false}) {
        for (int penalised : {1, 2, 3}) {
            RelayHarness h(1, 1, Chr(5));
            for (int s = 1; s <= 3; ++s)
                scoredHand(h.clients[s].g, *h.clients[s].engine, false, true, QStringLiteral("Preuzmi pad"));
            auto penalise = [&] {
                // What the penalised player's own pause clock does.
                h.clients[penalised].engine->ApplyBulePenalty(penalised, 10);
                h.clients[penalised].link->Salji(QStringLiteral("I") + QString::number(penalised));
            };
            auto takeOver = [&] { h.clients[2].engine->TakeFall(); };
            if (penaltyFirst) {
                penalise();
                takeOver();
            } else {
                takeOver();
                penalise();
            }
            h.pump();

            const std::string what = (penaltyFirst ? "penalty first, seat " : "take-over first, seat ")
                + std::to_string(penalised);
            const auto& bule = h.clients[1].g.table.SeatBule;
            const QString& sheet = h.clients[1].g.table.ScoreSheet;
            for (int s = 2; s <= 3; ++s) {
                EXPECT_EQ(h.clients[s].g.table.SeatBule, bule) << what << " client " << s;
                EXPECT_EQ(h.clients[s].g.table.ScoreSheet, sheet) << what << " client " << s;
            }
            // The declarer keeps his account, the taker pays the hand once,
            // his partner gets his fall back; the penalty stays on top.
            const std::array<int, 4> expected = {0, -160 - (penalised == 1 ? 10 : 0),
                                                 -160 - (penalised == 2 ? 10 : 0),
                                                 -150 - (penalised == 3 ? 10 : 0)};
            EXPECT_EQ(bule, expected) << what;
            // The header, the hand's three rows, the penalty, the totals.
            ASSERT_EQ(kv::score::RecordCount(sheet), 6) << what;
            EXPECT_EQ(kv::score::BuleDigits(kv::score::Record(sheet, 3), 2), 10) << what << ": the taker's fall";
            EXPECT_EQ(kv::score::BuleDigits(kv::score::Record(sheet, 5), penalised), 10) << what << ": the penalty";
            const std::vector<int> totals = kv::score::RowValues(kv::score::Record(sheet, 6));
            EXPECT_EQ(totals[4], bule[1]) << what;
            EXPECT_EQ(totals[7], bule[2]) << what;
            EXPECT_EQ(totals[1], bule[3]) << what;

            // A second take-over message of the hand charges nothing again.
            for (int s : {1, 3})
                h.clients[s].engine->HandleTableRelayMessage(QString(Chr(31)) + "2");
            for (int s = 1; s <= 3; ++s) {
                EXPECT_EQ(h.clients[s].g.table.SeatBule, expected) << what << " client " << s;
                EXPECT_EQ(h.clients[s].g.table.ScoreSheet, sheet) << what << " client " << s;
            }
        }
    }
}
