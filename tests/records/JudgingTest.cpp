// The judge's side: a complaint handed over ("j") drawn with the players
// anonymous, the verdicts ("X") the panel stores, the judging menu's
// requests and answers, the judged-hands review (Chr(220)), and the refusal
// of judging while the member is seated or watching.
#include "RecordsRig.h"

#include "protocol/Codecs.h"
#include "records/HandRecord.h"
#include "records/HandRecordFile.h"
#include "records/JudgePanelModel.h"

#include <gtest/gtest.h>

using kv::Chr;

namespace {

// Turns a picture code into the index the grids store by subtracting 48, so '0' gives 0 and 'O'
// (79) gives 79 - 48 = 31.
int cell(char code) { return code - 48; }

// Records what judging asks of the client.
struct RecordingJudgingPort final : kv::JudgingPort {
    // Each text the judge sends, kept in the order sent so tests can compare whole request lists.
    QStringList sent;
    QStringList lines;
    QStringList views;
    int backToLobby = 0;
    int focusDescription = 0;
    int focusText3 = 0;
    void SaljiS(const QString& t) override { sent << t; }
    // Stores the pane and the text as "pane:text", so the lobby notice "Server: ..." on pane 0 is
    // checked as "0:Server: ...".
    void LobbyLine(const QString& t, int pane) override { lines << QString::number(pane) + ":" + t; }
    void PrepareTableView() override { views << QStringLiteral("prepare"); }
    void DockLobbyPanel() override { views << QStringLiteral("dock"); }
    void Form1uF9Igrac() override { ++backToLobby; }
    void FocusDescription() override { ++focusDescription; }
    void FocusText3() override { ++focusText3; }
};

// A judge away from any table, with the fixture game 125 at hand.
struct JudgeRig : kvtest::RecordsRig {
    // Fixtures are copied before ReviewFileName names game 000125, and the judge model is built
    // last so it starts from a judge who is not at a table.
    JudgeRig()
    {
        copyFixtures();
        g.session.IsAtTable = false;
        g.session.JudgeLevel = QStringLiteral("5");
        engine->ReviewFileName = gameFile("000125", 1, "Ana", "Boris", "Ceca", "006");
        // The model holds references to the rig's game state, engine, replay and port; port is
        // declared before judge, so it is built first and destroyed last.
        judge = std::make_unique<kv::JudgePanelModel>(g, *engine, *replay, port);
    }
    // The complaint text of hand n of the fixture game, as "b" carries it.
    QString complaintText(int n)
    {
        // Reads hand n from the game file the replay points at and formats it as the complaint
        // text for game 000125.
        return kv::ComplaintHandText(*kv::ReadHandRecord(replay->GameFilePath(), n), "000125", n);
    }
    // "j" for hand n: case 000007, by seat `from` against `against`.
    QString judgeText(int n, const QString& head = QStringLiteral("0000072" "3" "0"))
    {
        // Keeps the complaint text from index 5 on and puts the head in front of it, so the hand
        // follows the case number and the two seat digits.
        return head + complaintText(n).mid(5);
    }
    RecordingJudgingPort port;
    std::unique_ptr<kv::JudgePanelModel> judge;
    // These references let tests write r.sent and r.lines instead of going through port.
    QStringList& sent = port.sent;
    QStringList& lines = port.lines;
    int& backToLobby = port.backToLobby;
    // The table takes the lobby's place and the lobby docks beside it.
    QStringList& views = port.views;
};

}  // namespace

TEST(JudgeHandView, AComplaintIsDrawnWithAnonymousPlayersSeenFromSeatOne)
{
    JudgeRig r;
    r.engine->SeatRotation = QStringLiteral("123");
    const QString j = r.judgeText(3);
    // The offsets used later, such as 106 for the value, hold only for a text of this length.
    ASSERT_EQ(j.size(), 133);
    r.judge->ShowComplaintForJudging(j);
    const kv::JudgePanelModel& p = *r.judge;
    EXPECT_EQ(r.views, (QStringList{"prepare", "dock"}));
    EXPECT_TRUE(p.Visible);
    EXPECT_TRUE(r.engine->Frame3.Visible);
    EXPECT_EQ(p.JudgedComplaintId, "000007");
    EXPECT_EQ(p.lblSudjenje[0], "B");
    EXPECT_EQ(p.lblSudjenje[1], "C");
    EXPECT_EQ(p.lblSudjenje[2], "Nekorektna licitacija");
    EXPECT_EQ(p.lblStatusZ, "Status");
    EXPECT_EQ(r.g.table.PlayerNames[1], "A");
    EXPECT_EQ(r.engine->Igrac3[3].Caption, "C");
    // Showing the complaint replaces the rotation "123" with "312", so hands are drawn from seat
    // one.
    EXPECT_EQ(r.engine->SeatRotation, "312");
    // The same hand as the replay draws it: Boris led trick 1 and took it.
    const kv::ReplayGrid& t = r.replay->Grid5;
    EXPECT_EQ(t.cell(0, 1).Text, "C");
    EXPECT_EQ(t.cell(0, 2).Text, "A");
    EXPECT_EQ(t.cell(0, 4).Text, "Nosi");
    EXPECT_EQ(t.cell(1, 3).Picture, cell('O'));
    EXPECT_EQ(t.cell(1, 3).BackColor, kv::kReplayWhite);
    EXPECT_EQ(t.cell(1, 4).Text, "B");
    EXPECT_EQ(t.cell(2, 4).Text, "A");
    EXPECT_EQ(r.replay->LicDo[1].Caption, "Betl");
    EXPECT_TRUE(r.engine->Igrac3[1].FontUnderline);
    EXPECT_EQ(r.replay->Grid6.cell(0, 0).Picture, cell('N'));
    // The hands are always in dealt order, whatever the member's sort order.
    r.g.settings.CardSortOrder = 1;
    // Drawn again with a different sort order, the first seat's ten cards must still match the
    // dealt order, card by card.
    r.judge->ShowComplaintForJudging(j);
    const char seat1[] = "0347;>FHJM";
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(r.replay->Grid4[1].cell(0, i).Picture, cell(seat1[i])) << i;
}

TEST(JudgeHandView, ShortAndMalformedTextsAreSafe)
{
    JudgeRig r;
    // A null text and a two-character text are both too short, and each gives the same pane-0
    // notice.
    for (const QString& none : {QString(), QStringLiteral("ab")}) {
        r.judge->ShowComplaintForJudging(none);
        EXPECT_EQ(r.lines.takeLast(), "0:Server: nema partija za suđenje!");
    }
    EXPECT_TRUE(r.views.isEmpty());
    EXPECT_FALSE(r.judge->Visible);
    // Seats outside 1..3 leave their labels empty; a text cut short draws
    // what there is; the value reads as a number.
    r.judge->ShowComplaintForJudging(QStringLiteral("00000191x4") + QString(20, QChar(60)));
    EXPECT_EQ(r.judge->lblSudjenje[0], "");
    EXPECT_EQ(r.judge->lblSudjenje[1], "A");
    EXPECT_EQ(r.judge->lblSudjenje[2], "Nekorektno vučena karta");
    EXPECT_EQ(r.judge->lblSudjenje[3], "0");
    EXPECT_FALSE(r.engine->Igrac3[1].FontUnderline);
    EXPECT_EQ(r.replay->Grid5.cell(1, 4).Text, "");
    QString value = r.judgeText(4);
    // The three digits of the value sit at offset 106; "012" shows as 12, without the leading
    // zero.
    value.replace(106, 3, "012");
    r.judge->ShowComplaintForJudging(value);
    EXPECT_EQ(r.judge->lblSudjenje[3], "12");
}

TEST(JudgePanel, VerdictsAreEncodedAsTheServerReadsThem)
{
    JudgeRig r;
    kv::JudgePanelModel& p = *r.judge;
    p.ShowComplaintForJudging(r.judgeText(3));
    // An amount box stays disabled until an option in its group is chosen.
    EXPECT_FALSE(p.TextZ[1].Enabled);
    // Store without a description: nothing goes out.
    p.CmdOK_Click();
    EXPECT_EQ(p.lblStatusZ, "Nedostaje opis!");
    EXPECT_TRUE(r.sent.isEmpty());
    // Index 0 is the first option of group 1, which enables TextZ[1].
    p.Option1_Click(0);
    p.Option1_Click(4);  // the second option of group 2
    EXPECT_TRUE(p.TextZ[1].Enabled);
    EXPECT_TRUE(p.TextZ[2].Enabled);
    EXPECT_FALSE(p.TextZ[3].Enabled);
    EXPECT_EQ(p.VerdictChoices[2], "B");
    p.SetText(1, "-3");
    p.SetText(2, "3");
    // Each click appends "IgracB " to the description and moves focus to it, so two clicks give
    // the text below and a focus count of 2.
    p.cmdIgracABC_Click(1);
    p.cmdIgracABC_Click(1);
    EXPECT_EQ(p.TextZ[0].Text, "IgracB IgracB ");
    EXPECT_EQ(r.port.focusDescription, 2);  // the description box takes the typing on
    EXPECT_TRUE(p.CmdOK);
    p.CmdOK_Click();
    ASSERT_EQ(r.sent.size(), 1);
    // Layout: "X", the case id, flag 0, then a choice letter and a three-character amount for each
    // group, and finally the description. Group 1 is A with -3, group 2 is B with 3, and group 3
    // is unchosen, so it is X with 0.
    EXPECT_EQ(r.sent[0], QString("X000007" "0" "A") + Chr(10) + Chr(0) + Chr(3) + "B" + kv::EncodeInt16(3) + "X"
                             + kv::EncodeInt16(0) + "IgracB IgracB ");
    EXPECT_EQ(p.lblStatusZ, "OK");
    EXPECT_FALSE(p.CmdOK);
    // Leaving after storing sends nothing more.
    p.CmdIzlaz_Click();
    EXPECT_EQ(r.sent.size(), 1);
    EXPECT_EQ(r.backToLobby, 1);
    EXPECT_FALSE(p.Visible);
    EXPECT_FALSE(r.engine->Frame3.Visible);
}

TEST(JudgePanel, NotUpheldForgetsTheGroupsAndIzlazAloneLeavesItUndecided)
{
    JudgeRig r;
    kv::JudgePanelModel& p = *r.judge;
    p.ShowComplaintForJudging(r.judgeText(3));
    p.Option1_Click(2);
    p.SetText(1, "-20");
    // Checking the box clears every option, resets the amounts to "0" and hides the first group
    // frame.
    p.Check1_Click(true);
    for (const auto& o : p.Option1)
        EXPECT_FALSE(o.Value);
    EXPECT_EQ(p.TextZ[1].Text, "0");
    EXPECT_FALSE(p.Frame5[0]);
    // Each of Chr(254), Chr(255) and Chr(0) in the description goes out as '?'.
    p.SetText(0, QStringLiteral("Bez osnova") + Chr(254) + Chr(255) + Chr(0));
    p.CmdOK_Click();
    // A checked verdict carries only the case id, flag 1 and the description, with no groups.
    EXPECT_EQ(r.sent.takeLast(), "X0000071Bez osnova???");
    // Taken off again, a verdict names only what the panel shows.
    p.Check1_Click(false);
    EXPECT_TRUE(p.Frame5[0]);
    EXPECT_FALSE(p.TextZ[1].Enabled);
    p.SetText(0, "x");
    p.CmdOK_Click();
    // Offset 8 is group 1's letter. The options were cleared, so the letter is X even with the
    // groups shown again.
    EXPECT_EQ(r.sent.takeLast().mid(8, 1), "X");

    JudgeRig fresh;
    fresh.judge->ShowComplaintForJudging(fresh.judgeText(2));
    fresh.judge->CmdIzlaz_Click();
    // Leaving without storing sends the case id with flag 2, and the notice goes to pane 1.
    EXPECT_EQ(fresh.sent, QStringList{"X0000072"});
    EXPECT_EQ(fresh.lines, QStringList{"1:Server: podaci o suđenju nisu zapamćeni!"});
}

TEST(JudgePanel, AmountsAreFilteredAndKeptWithinTheirRange)
{
    // Amount boxes 1 to 3 accept digits, '-' and key code 8. Box 0, the description, accepts any
    // key.
    EXPECT_TRUE(kv::JudgePanelModel::TextZ_KeyPress(1, '7'));
    EXPECT_TRUE(kv::JudgePanelModel::TextZ_KeyPress(2, '-'));
    EXPECT_TRUE(kv::JudgePanelModel::TextZ_KeyPress(3, 8));
    EXPECT_FALSE(kv::JudgePanelModel::TextZ_KeyPress(1, 'a'));
    EXPECT_FALSE(kv::JudgePanelModel::TextZ_KeyPress(1, '+'));
    EXPECT_TRUE(kv::JudgePanelModel::TextZ_KeyPress(0, 'a'));

    JudgeRig r;
    kv::JudgePanelModel& p = *r.judge;
    p.ShowComplaintForJudging(r.judgeText(3));
    p.SetText(0, "opis");
    // Each of these lies outside -32767..32767, including -32768, so storing is refused and
    // nothing is sent.
    for (const char* amount : {"-32768", "40000", "999999"}) {
        p.Option1_Click(0);
        p.SetText(1, amount);
        p.CmdOK_Click();
        EXPECT_EQ(p.lblStatusZ, "Iznos mora biti između -32767 i 32767!") << amount;
        EXPECT_TRUE(r.sent.isEmpty());
    }
    p.SetText(1, "-32767");
    p.CmdOK_Click();
    // The lower bound itself is accepted and encoded right after group 1's letter at offset 8.
    EXPECT_EQ(r.sent.takeLast().mid(8, 4), "A" + kv::EncodeInt16(-32767));
    p.SetText(1, "");  // an empty box reads 0
    p.SetText(0, "opet");
    p.CmdOK_Click();
    // With the box left empty, the amount at offsets 9 to 11 encodes 0.
    EXPECT_EQ(r.sent.takeLast().mid(9, 3), kv::EncodeInt16(0));
}

TEST(JudgingMenu, RequestsAndTheStatisticsAnswer)
{
    JudgeRig r;
    r.g.session.JudgeLevel = "2";
    r.judge->mnSBrojPartija_Click();
    r.judge->mnSUcitajPartiju_Click();
    r.judge->mnSStatistika_Click();
    // The first two requests end with the member's level "2".
    EXPECT_EQ(r.sent, (QStringList{".2", ",2", QString(Chr(2))}));
    // The answer holds two five-digit counts, current month then previous month, and each shows
    // without leading zeros.
    r.judge->HandleJudgeStatistics("00012" "00003");
    EXPECT_EQ(r.lines, (QStringList{"0:Server: broj suđenih partija u tekućem mesecu: 12",
                                    "0:Server: broj suđenih partija u prethodnom mesecu: 3"}));
}

TEST(JudgingMenu, JudgingIsRefusedWhileSeatedOrWatching)
{
    for (int busy = 0; busy < 2; ++busy) {
        JudgeRig r;
        (busy ? r.g.session.IsSpectating : r.g.session.IsAtTable) = true;
        r.g.table.PlayerNames[1] = "Ana";
        r.judge->mnSUcitajPartiju_Click();
        r.judge->PregledSudjenja();
        r.judge->ShowComplaintForJudging(r.judgeText(3));
        r.judge->HandleJudgeReviewMessage("1000009");
        // The complaint that arrived anyway goes back undecided.
        EXPECT_EQ(r.sent, QStringList{"X0000072"});
        // Each of the four calls is refused with its own lobby line, and none draws the table.
        EXPECT_EQ(r.lines.size(), 4);
        EXPECT_TRUE(r.lines.first().endsWith("Suđenje nije moguće dok sedite za stolom ili pratite partiju!"));
        EXPECT_TRUE(r.views.isEmpty());
        EXPECT_FALSE(r.judge->Visible);
        EXPECT_EQ(r.g.table.PlayerNames[1], "Ana");
    }
}

TEST(JudgedHandsReview, ListsAppendAndEntriesAreAskedBackAsThreeDigits)
{
    JudgeRig r;
    kv::JudgePanelModel& p = *r.judge;
    p.PregledSudjenja();
    EXPECT_TRUE(p.ReviewControlsVisible);
    EXPECT_TRUE(p.Visible);
    EXPECT_EQ(r.views, (QStringList{"prepare", "dock"}));
    EXPECT_EQ(r.port.focusText3, 1);
    p.Text3 = "125";
    p.Command2_Click();
    // The request is Chr(220), 0 and the number typed in Text3.
    EXPECT_EQ(r.sent.takeLast(), QString(Chr(220)) + "0125");
    p.HandleJudgeReviewMessage("0");
    EXPECT_EQ(p.lblStatusZ, "Nema presuđenih ruku");
    // After the type digit 0, the text is split at line feeds. Only parts followed by a line feed
    // are listed, so "ostatak" and the empty tail are left out.
    p.HandleJudgeReviewMessage(QString("07") + QChar(10) + "slovo" + QChar(10) + "ostatak");
    p.HandleJudgeReviewMessage(QString("012") + QChar(10));
    EXPECT_EQ(p.List1, (QStringList{"7", "slovo", "12"}));
    p.Command3_Click();
    EXPECT_TRUE(r.sent.isEmpty()) << "nothing selected";
    // Command3 stays off until an entry is selected.
    EXPECT_FALSE(p.Command3);
    p.List1_Click(0);
    EXPECT_TRUE(p.Command3);
    p.Command3_Click();
    p.List1_Click(1);
    p.Command3_Click();
    // Each request is Chr(220), 1, the entry padded to three digits ("7" becomes "007", and
    // "slovo" stays as it is), then the game number 125.
    EXPECT_EQ(r.sent, (QStringList{QString(Chr(220)) + "1007125", QString(Chr(220)) + "1slovo125"}));
}

TEST(JudgedHandsReview, AJudgedHandFillsThePanelWithRealNames)
{
    JudgeRig r;
    kv::JudgePanelModel& p = *r.judge;
    p.PregledSudjenja();
    const QString hand = r.complaintText(3).mid(5);
    // After the leading 1 and the id 000031, the seat digits 2 and 1 put Boris and Ana in the
    // labels; then come four ten-wide names.
    const QString head = QStringLiteral("1" "000031" "2" "1" "1") + kv::padRight("Ana", 10) + kv::padRight("Boris", 10)
                         + kv::padRight("Ceca", 10) + kv::padRight("Sudija", 10);
    // The choices are 3, 1 and 7. Group 1 selects its third option (index 2) and group 2 its first
    // (index 3). 7 is outside 1..3, so group 3 selects nothing.
    const QString groups = "3" + kv::EncodeInt16(-15) + "1" + kv::EncodeInt16(10) + "7" + kv::EncodeInt16(5);
    // The 1 before the groups is the not-upheld flag that sets Check1.
    p.HandleJudgeReviewMessage(head + "1" + groups + "Opis IgracB" + kv::ListSeparator() + hand);
    EXPECT_EQ(p.JudgedComplaintId, "000031");
    EXPECT_EQ(r.g.table.PlayerNames[2], "Boris");
    EXPECT_EQ(r.engine->Igrac3[3].Caption, "Ceca");
    EXPECT_EQ(p.cmdIgracABC[0], "Ana");
    EXPECT_EQ(p.lblSudjenje[0], "Boris");
    EXPECT_EQ(p.lblSudjenje[1], "Ana");
    EXPECT_EQ(p.lblSudjenje[2], "Nekorektno vučena karta");
    EXPECT_EQ(p.lblSudjenje[4], "Sudija");
    // Not upheld, yet the groups show what the answer holds (disabled); a
    // choice outside 1..3 selects nothing.
    EXPECT_TRUE(p.Check1.Value);
    EXPECT_FALSE(p.Frame5[0]);
    EXPECT_TRUE(p.Option1[2].Value);
    EXPECT_TRUE(p.Option1[3].Value);
    for (int i = 6; i < 9; ++i)
        EXPECT_FALSE(p.Option1[i].Value);
    EXPECT_EQ(p.TextZ[1].Text, "-15");
    EXPECT_EQ(p.TextZ[2].Text, "10");
    EXPECT_EQ(p.TextZ[3].Text, "5");
    EXPECT_EQ(p.TextZ[0].Text, "Opis IgracB");
    EXPECT_EQ(r.replay->Grid5.cell(1, 4).Text, "Boris");
    // Without Chr(254) the description stays and the whole body is drawn.
    p.HandleJudgeReviewMessage(head + "0" + groups);
    EXPECT_EQ(p.TextZ[0].Text, "Opis IgracB");
    // An answer of an unknown type changes nothing, so the judged id stays 000031.
    p.HandleJudgeReviewMessage("9anything");
    EXPECT_EQ(p.JudgedComplaintId, "000031");
}
