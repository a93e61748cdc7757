// The yes/no panel's questions: how the answers recognise them, and the
// queue that keeps a question asked while another is open from replacing it.
#include "EngineFixture.h"
#include "engine/Questions.h"

#include <gtest/gtest.h>

using namespace kvtest;
using kv::Chr;
using kv::Question;
using kv::RecogniseQuestion;

TEST(Questions, RecognisedByTheirEndingAndTheInvitationByItsBeginning)
{
    struct Case {
        const char* text;
        Question yes, no;
    };
    const Case cases[] = {
        {"Prekid partije: ", Question::BreakOff, Question::BreakOff},
        {"Prekid suđenja:", Question::Judging, Question::Judging},
        {"Prihvatate završetak:", Question::End, Question::End},
        {"Prihvatate brisanje:", Question::Delete, Question::Delete},
        {"Dozvoljavate:", Question::Undo, Question::Undo},
        {"Sigurni ste:", Question::TakeFall, Question::TakeFall},
        // Three texts that differ only in their trailing blanks.
        {"Slažem se: ", Question::AgreeFall, Question::AgreeFall},
        {"Slažem se:  ", Question::AddBule, Question::AddBule},
        {"Slažem se:   ", Question::RemoveBule, Question::RemoveBule},
        {"Prihvatate predlog:", Question::Invitation, Question::Invitation},
        // Without its trailing blank the break-off reads as a deletion.
        {"Prekid partije:", Question::Delete, Question::Delete},
        {"Nešto drugo", Question::None, Question::None},
        {"", Question::None, Question::None},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(RecogniseQuestion(text, true), c.yes) << c.text;
        EXPECT_EQ(RecogniseQuestion(text, false), c.no) << c.text;
    }
}

TEST(Questions, NoOnTheBreakOffOrTheInvitation)
{
    // "Ne" on the break-off only closes; on the invitation it declines it.
    EngineRig rig(2);
    rig.e().AskQuestion(QStringLiteral("Prekid partije: "));
    rig.e().cmdNe_MouseUp();
    EXPECT_FALSE(rig.e().PKrajP.Visible);
    EXPECT_TRUE(rig.sink.table.isEmpty());
    EXPECT_TRUE(rig.sink.requests.isEmpty());
    EXPECT_EQ(rig.e().calls["Form1uF9Igrac"], 0);
}

TEST(QuestionQueue, TwoQuestionsInARowAreBothAnsweredInOrder)
{
    EngineRig rig(3);
    auto& e = rig.e();
    e.PlayOrder = QStringLiteral("123");
    e.HandleTableRelayMessage(QString(Chr(17)) + "1");  // seat 1 proposes the end
    e.HandleTableRelayMessage(QString(Chr(24)) + Chr(12));  // seat 2 asks to take back a move
    EXPECT_EQ(e.Frame1.Caption, "Prihvatate završetak:");
    EXPECT_EQ(e.PendingQuestions, QStringList{"Dozvoljavate:"});
    EXPECT_EQ(e.UndoRequestSeat, 2);

    e.cmdNe_MouseUp();  // the end refused, then the take-back is asked
    EXPECT_EQ(rig.sink.table, QStringList{QString(Chr(20)) + "3"});
    EXPECT_TRUE(e.PKrajP.Visible);
    EXPECT_EQ(e.Frame1.Caption, "Dozvoljavate:");
    e.cmdNe_MouseUp();
    EXPECT_EQ(rig.sink.table.last(), QString(Chr(26)) + "3");
    EXPECT_EQ(e.UndoRequestSeat, 0);  // the table is not left waiting
    EXPECT_FALSE(e.PKrajP.Visible);
    EXPECT_EQ(rig.view.questions, (QStringList{"Prihvatate završetak:", "Dozvoljavate:"}));
}

TEST(QuestionQueue, AClosingMessageWithdrawsItsOwnQuestionOnly)
{
    EngineRig rig(3);
    auto& e = rig.e();
    e.PlayOrder = QStringLiteral("123");
    e.AskQuestion(QStringLiteral("Prihvatate završetak:"));
    e.AskQuestion(QStringLiteral("Prihvatate predlog:"));
    e.AskQuestion(QStringLiteral("Prihvatate predlog:"));  // asked twice, waits once
    EXPECT_EQ(e.PendingQuestions.size(), 1);

    // The invitation expires while it waits: the shown question stays.
    e.WithdrawQuestion(QStringLiteral("Prihvatate predlog:"));
    EXPECT_TRUE(e.PKrajP.Visible);
    EXPECT_EQ(e.Frame1.Caption, "Prihvatate završetak:");
    EXPECT_TRUE(e.PendingQuestions.isEmpty());

    // The proposer's refusal relayed while a take-back waits behind it:
    // the end question goes, the take-back is asked.
    e.HandleTableRelayMessage(QString(Chr(24)) + Chr(12));
    e.HandleTableRelayMessage(QString(Chr(20)) + "2");
    EXPECT_TRUE(e.PKrajP.Visible);
    EXPECT_EQ(e.Frame1.Caption, "Dozvoljavate:");

    // Leaving the table forgets whatever waits.
    e.AskQuestion(QStringLiteral("Prihvatate brisanje:"));
    rig.g.session.IsAtTable = false;
    e.cmdNe_MouseUp();
    EXPECT_FALSE(e.PKrajP.Visible);
    EXPECT_TRUE(e.PendingQuestions.isEmpty());
}
