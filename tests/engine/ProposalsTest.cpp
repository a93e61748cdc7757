// End and delete proposals, their answers on the yes/no panel and the
// counting of agreements on every client.
#include "EngineFixture.h"
#include "RelayHarness.h"

#include <gtest/gtest.h>

using namespace kvtest;
using kv::Chr;

namespace {
// One character with the given code, followed by the rest of the message.
QString msg(int code, const QString& rest) { return QString(Chr(code)) + rest; }
// A bule-change message: "#", the step code, the seat digit and an optional amount.
QString bule(int step, int seat, const QString& amount = {})
{
    return QStringLiteral("#") + Chr(step) + QString::number(seat) + amount;
}
}  // namespace

TEST(EndProposal, AskedOfPlayersOnlyAndCountedPerSeat)
{
    EngineRig rig(3);
    auto& e = rig.e();
    // Seat 1's end proposal, code 17: a player's client adds a bold chat line, asks the question
    // on PKrajP and disables its own end item.
    e.HandleTableRelayMessage(msg(17, "1"));
    EXPECT_EQ(rig.view.chat, QStringList{"Ana predlaže završetak partije! Partija se završava sa trenutnim rezultatom!"});
    EXPECT_TRUE(rig.view.chatBold[0]);
    EXPECT_EQ(rig.view.questions, QStringList{"Prihvatate završetak:"});
    EXPECT_TRUE(e.PKrajP.Visible);
    EXPECT_FALSE(e.frmMenu.mnZavPart.Enabled);

    // The own "Da" counts here, the other acceptor's relayed one completes it.
    e.cmdDa_MouseUp();
    EXPECT_FALSE(e.PKrajP.Visible);
    // "Da" hides the panel, sends code 18 with the own seat 3 and counts it once.
    EXPECT_EQ(rig.sink.table, QStringList{msg(18, "3")});
    EXPECT_EQ(rig.g.table.EndGameAccepts, 1);
    e.HandleTableRelayMessage(msg(18, "3"));  // a relayed answer in the own seat's name
    EXPECT_EQ(rig.g.table.EndGameAccepts, 1);
    // Seat 2's relayed acceptance brings the count to 2 and reports the end; a repeat from seat 2
    // reports nothing more.
    e.HandleTableRelayMessage(msg(18, "2"));
    EXPECT_EQ(rig.g.table.EndGameAccepts, 2);
    EXPECT_EQ(e.calls["ReportGameEnd"], 1);
    e.HandleTableRelayMessage(msg(18, "2"));
    EXPECT_EQ(e.calls["ReportGameEnd"], 1);

    EngineRig spectator;
    spectator.makeSpectator(1);
    // A spectator shows nothing but still counts acceptances from seats 2 and 3 and reports the
    // end once.
    spectator.e().HandleTableRelayMessage(msg(17, "1"));
    EXPECT_TRUE(spectator.view.chat.isEmpty());
    EXPECT_TRUE(spectator.view.questions.isEmpty());
    spectator.e().HandleTableRelayMessage(msg(18, "2"));
    spectator.e().HandleTableRelayMessage(msg(18, "3"));
    EXPECT_EQ(spectator.e().calls["ReportGameEnd"], 1);
}

TEST(EndProposal, SecondAcceptanceFromOneSeatDoesNotCountAndARefusalZeroes)
{
    EngineRig rig(1);
    auto& e = rig.e();
    // The proposer sends code 17 with its own seat and marks EndGameProposed.
    e.mnZavPart_Click();
    EXPECT_EQ(rig.sink.table, QStringList{msg(17, "1")});
    EXPECT_TRUE(rig.g.table.EndGameProposed);
    EXPECT_EQ(rig.view.chat.last(), "Predložili ste igračima završetak partije! Sačekajte odgovor...");

    // A repeat from seat 2, the proposer's own seat 1 and seat 7 all add nothing, so the count
    // stays 1.
    e.HandleTableRelayMessage(msg(18, "2"));
    e.HandleTableRelayMessage(msg(18, "2"));
    e.HandleTableRelayMessage(msg(18, "1"));
    e.HandleTableRelayMessage(msg(18, "7"));
    EXPECT_EQ(rig.g.table.EndGameAccepts, 1);
    EXPECT_EQ(e.calls["ReportGameEnd"], 0);

    // Code 20 is a refusal: it zeroes the count, clears the proposal and enables the end item
    // again.
    e.HandleTableRelayMessage(msg(20, "3"));
    EXPECT_EQ(rig.view.chat.last(), "Ceca NE prihvata završetak partije!");
    EXPECT_EQ(rig.g.table.EndGameAccepts, 0);
    EXPECT_FALSE(rig.g.table.EndGameProposed);
    EXPECT_TRUE(e.frmMenu.mnZavPart.Enabled);

    // After the refusal the same seat counts again from 0.
    e.HandleTableRelayMessage(msg(18, "2"));
    EXPECT_EQ(rig.g.table.EndGameAccepts, 1);
    e.HandleTableRelayMessage(msg(18, "3"));
    EXPECT_EQ(e.calls["ReportGameEnd"], 1);
}

TEST(EndProposal, RefusalClosesTheOtherPlayersPanel)
{
    EngineRig rig(3);
    rig.e().HandleTableRelayMessage(msg(17, "1"));
    // Seat 2's refusal hides seat 3's panel and its question once.
    rig.e().HandleTableRelayMessage(msg(20, "2"));
    EXPECT_FALSE(rig.e().PKrajP.Visible);
    EXPECT_EQ(rig.view.questionsHidden, 1);
    EXPECT_TRUE(rig.e().frmMenu.mnZavPart.Enabled);

    // The own "Ne" refuses, zeroes and re-enables the menu item.
    EngineRig own(3);
    // A count of 1 set beforehand shows that the own "Ne" zeroes it.
    own.g.table.EndGameAccepts = 1;
    own.e().HandleTableRelayMessage(msg(17, "1"));
    own.e().cmdNe_MouseUp();
    EXPECT_EQ(own.sink.table, QStringList{msg(20, "3")});
    EXPECT_EQ(own.g.table.EndGameAccepts, 0);
    EXPECT_TRUE(own.e().frmMenu.mnZavPart.Enabled);
}

TEST(EndConfirm, ThreeConfirmationsFromThreeSeatsLeaveTheGame)
{
    EngineRig rig(1);
    auto& e = rig.e();
    e.EndGameAgreements = 1;  // the own confirmation, counted where it was given
    // Code 21 with a trailing "x" turns seat 2's name yellow. Seat 2's two messages count once and
    // the own seat 1's not at all, so the count goes from 1 to 2.
    e.HandleTableRelayMessage(msg(21, "2x"));
    EXPECT_EQ(e.Igrac1[2].ForeColor, kv::kYellow);
    e.HandleTableRelayMessage(msg(21, "2"));
    e.HandleTableRelayMessage(msg(21, "1"));
    EXPECT_EQ(e.EndGameAgreements, 2);
    EXPECT_EQ(e.calls["KrajPartije1"], 0);
    // A third seat reaches three and calls KrajPartije1.
    e.HandleTableRelayMessage(msg(21, "3"));
    EXPECT_EQ(e.calls["KrajPartije1"], 1);

    EngineRig spectator;
    spectator.makeSpectator(2);
    // A spectator counts seats 1, 2 and 3 once each, so the repeat of seat 2 still gives exactly
    // one call.
    for (const char* s : {"1", "2", "2", "3"})
        spectator.e().HandleTableRelayMessage(msg(21, QLatin1String(s)));
    EXPECT_EQ(spectator.e().calls["KrajPartije1"], 1);
}

TEST(DeleteProposal, AcceptorsSendWithoutCountingAndTheProposerDeletes)
{
    EngineRig rig(2);
    auto& e = rig.e();
    // "a1" is seat 1's delete proposal: a warning in the chat, the question, and the delete item
    // disabled.
    e.HandleTableRelayMessage(QStringLiteral("a1"));
    EXPECT_EQ(rig.view.chat, QStringList{"PAŽNJA!!! Ana predlaže BRISANJE partije!"});
    EXPECT_EQ(rig.view.questions, QStringList{"Prihvatate brisanje:"});
    EXPECT_FALSE(e.frmMenu.mnBrisanjePartije.Enabled);
    // An acceptor sends "b2" but keeps DeleteGameAccepts at 0.
    e.cmdDa_MouseUp();
    EXPECT_EQ(rig.sink.table, QStringList{"b2"});
    EXPECT_EQ(rig.g.table.DeleteGameAccepts, 0);

    EngineRig proposer(1);
    proposer.e().mnBrisanjePartije_Click();
    EXPECT_EQ(proposer.sink.table, QStringList{"a1"});
    EXPECT_TRUE(proposer.g.table.DeleteGameProposed);
    // Two "b2" from one seat do not finish it; after the "c3" refusal, "b2" and "b3" from two
    // seats delete the game.
    proposer.e().HandleTableRelayMessage(QStringLiteral("b2"));
    proposer.e().HandleTableRelayMessage(QStringLiteral("b2"));
    EXPECT_EQ(proposer.e().calls["EndDeletedGame"], 0);
    proposer.e().HandleTableRelayMessage(QStringLiteral("c3"));
    EXPECT_EQ(proposer.view.chat.last(), "Ceca NE prihvata BRISANJE partije!");
    EXPECT_FALSE(proposer.g.table.DeleteGameProposed);
    EXPECT_TRUE(proposer.e().frmMenu.mnBrisanjePartije.Enabled);
    proposer.e().HandleTableRelayMessage(QStringLiteral("b2"));
    proposer.e().HandleTableRelayMessage(QStringLiteral("b3"));
    EXPECT_EQ(proposer.e().calls["EndDeletedGame"], 1);
}

TEST(YesNoPanel, AnswersChosenByTheQuestionEnding)
{
    struct Case {
        QString question, da, ne;
        QString asker;  // the relayed message that asks it; else it is asked directly
    };
    // The question's text, down to its trailing spaces, picks what "Da" and "Ne" send; "Sigurni
    // ste:" sends only on "Da", and the others nothing.
    const Case cases[] = {
        {"Prihvatate završetak:", msg(18, "2"), msg(20, "2"), {}},
        {"Prihvatate brisanje:", "b2", "c2", {}},
        {"Slažem se: ", "!", msg(34, "2"), {}},
        // A bule change's answer names the proposer's seat after its own,
        // then the proposer's ordinal (his first proposal here).
        {"Slažem se:  ", bule(2, 2) + "11", bule(3, 2) + "11", bule(1, 1, "4")},
        {"Slažem se:   ", bule(12, 2) + "31", bule(13, 2) + "31", bule(10, 3, "4")},
        {"Sigurni ste:", msg(32, "2"), {}, {}},
        {"Prekid suđenja:", {}, {}, {}},
        {"Nešto drugo", {}, {}, {}},
        {{}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        for (bool yes : {true, false}) {
            EngineRig rig(2);
            // A relayed asker puts its own question on the panel, which the assert below confirms.
            if (c.asker.isEmpty())
                rig.e().AskQuestion(c.question);
            else
                rig.e().HandleTableRelayMessage(c.asker);
            ASSERT_EQ(rig.e().Frame1.Caption, c.question);
            yes ? rig.e().cmdDa_MouseUp() : rig.e().cmdNe_MouseUp();
            // Every answer hides the panel, whatever the question.
            EXPECT_FALSE(rig.e().PKrajP.Visible);
            const QString want = yes ? c.da : c.ne;
            EXPECT_EQ(rig.sink.table, want.isEmpty() ? QStringList{} : QStringList{want})
                << c.question.toStdString() << yes;
        }
    }
}

TEST(YesNoPanel, BreakingOffTheGame)
{
    EngineRig rig(2);
    auto& e = rig.e();
    e.timerOdbrojava.Enabled = true;
    e.Frame22.Visible = true;
    e.AskQuestion(QStringLiteral("Prekid partije: "));
    // "Da" sends code 15 followed by code 23, stops timerOdbrojava, hides Frame22, sets
    // GameRecordFlag to 2, saves and asks to leave with "A".
    e.cmdDa_MouseUp();
    EXPECT_EQ(rig.sink.table, QStringList{QString(Chr(15)) + Chr(23)});
    EXPECT_FALSE(e.timerOdbrojava.Enabled);
    EXPECT_FALSE(e.Frame22.Visible);
    EXPECT_EQ(e.GameRecordFlag, 2);
    EXPECT_EQ(e.calls["SaveP1"], 1);
    EXPECT_EQ(rig.sink.requests, QStringList{"A"});
    EXPECT_EQ(e.calls["Form1uF9Igrac"], 1);

    EngineRig no(2);
    no.e().AskQuestion(QStringLiteral("Prekid partije: "));
    // "Ne" sends nothing to the table or the server.
    no.e().cmdNe_MouseUp();
    EXPECT_TRUE(no.sink.table.isEmpty());
    EXPECT_TRUE(no.sink.requests.isEmpty());
}
