// Invitations to the user, the user's own proposal and their answers.
#include "ClubRig.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using kv::Chr;
using kvtest::ClubRig;

TEST(ClubInvitation, ABusyMemberOnlyAnswersTwo)
{
    ClubRig r;
    r.F9.Picture8.Visible = true;
    r.g.lobby.ProposalFrom = QStringLiteral("Stari");
    // An open lobby panel (Picture8 visible) means the user is busy. A one-player invitation is
    // answered Chr(6)+"2". The two-player one gets the same answer followed by its body from the
    // fifth character on.
    r.A(QStringLiteral(":300150" "3Laza"));
    r.A(QStringLiteral("7300150" "3Laza      Mika"));
    EXPECT_EQ(r.view.sent, (QStringList{QString(Chr(6)) + QStringLiteral("2"),
                                        QString(Chr(6)) + QStringLiteral("2") + QStringLiteral("503Laza      Mika")}));
    // The open question keeps its proposer, and the busy answers print nothing and play nothing.
    EXPECT_EQ(r.g.lobby.ProposalFrom, QStringLiteral("Stari"));
    EXPECT_TRUE(r.view.lines.isEmpty());
    EXPECT_TRUE(r.view.sounds.isEmpty());
}

TEST(ClubInvitation, FromOnePlayerInTheLobbyAsksOnThePanel)
{
    ClubRig r;
    r.view.lobbyMinimized = true;
    // The body fields after ":" are one character, the credit digit, the kind digit, three digits
    // of bule, one digit of refe, then the name. So "080" shows as 80 and "2" as refe 2 in credit.
    r.A(QStringLiteral(":011080" "2Laza"));
    EXPECT_EQ(r.g.lobby.ProposalFrom, QStringLiteral("Laza"));
    EXPECT_EQ(r.club->s.CreditGame, QStringLiteral("1"));
    const QString text = QStringLiteral("Poziv za igru od: Laza, 80(2), u kredit");
    EXPECT_EQ(r.view.texts(), QStringList{QStringLiteral("! ") + text});
    EXPECT_EQ(r.view.lines[0].colour, 0);
    EXPECT_EQ(r.F9.Label7.Caption, text);
    EXPECT_EQ(r.F9.Frame1.Caption, QStringLiteral("Prihvatate predlog:"));
    EXPECT_TRUE(r.F9.Picture8.Visible);
    EXPECT_EQ(r.g.table.SeatBule[1], 80);
    EXPECT_EQ(r.table->RefeLeft, 2);
    // The balloon appears because the lobby is minimized, and it carries the same text as Label7.
    EXPECT_EQ(r.view.balloons, QStringList{text});
    EXPECT_EQ(r.view.sounds, QStringList{"s3.wav"});
}

TEST(ClubInvitation, FromTwoPlayersByGameKind)
{
    struct Case {
        QString kindAndCredit;  // credit digit, kind digit
        QString tail;
        QString creditGame;
    };
    // The kind digit picks the tail. Bule and refe appear only for kinds 0 and 5, "u kredit" is
    // shown for kinds 3 and 5 when the credit digit is 1, and kind 9 adds nothing. Kind 4
    // (continuation) shows neither and stores CreditGame "0" even with credit digit 1.
    const QList<Case> cases = {
        {QStringLiteral("00"), QStringLiteral(", 150(3)"), QStringLiteral("0")},
        {QStringLiteral("15"), QStringLiteral(", 150(3), u kredit"), QStringLiteral("1")},
        {QStringLiteral("01"), QStringLiteral(", Kup"), QStringLiteral("0")},
        {QStringLiteral("02"), QStringLiteral(", Nedeljna liga"), QStringLiteral("0")},
        {QStringLiteral("13"), QStringLiteral(", u kredit, Mesečna liga"), QStringLiteral("1")},
        {QStringLiteral("14"), QStringLiteral(", Nastavak partije"), QStringLiteral("0")},
        {QStringLiteral("09"), QString(), QStringLiteral("0")},
    };
    for (const Case& c : cases) {
        ClubRig r;
        r.A(QStringLiteral("73") + c.kindAndCredit + QStringLiteral("1503Laza      Mika"));
        EXPECT_EQ(r.F9.Label7.Caption, QStringLiteral("Poziv za igru od: Laza i Mika") + c.tail) << c.kindAndCredit.toStdString();
        EXPECT_EQ(r.club->s.CreditGame, c.creditGame);
        EXPECT_EQ(r.club->s.NextGameStatusKind, c.kindAndCredit.right(1));
        EXPECT_EQ(r.g.lobby.ProposalPartner, QStringLiteral("Mika"));
        EXPECT_EQ(r.F9.Label7.ForeColor, 0u);
        EXPECT_EQ(r.view.sounds, QStringList{"s3.wav"});
    }
}

// A start argument of only the user's name accepts a two-player invitation at once. The panel
// stays hidden, Chr(6)+"0" goes out and Label7 turns to colour 0xC0, though the sound still plays.
TEST(ClubInvitation, StartArgumentAcceptsAnInvitationFromTwoAtOnce)
{
    ClubRig r;
    r.g.session.CommandLineText = QStringLiteral("!Pera");
    r.A(QStringLiteral("70041003Laza      Mika"));
    EXPECT_FALSE(r.F9.Picture8.Visible);
    EXPECT_EQ(r.view.sent, QStringList{QString(Chr(6)) + QStringLiteral("0")});
    EXPECT_TRUE(r.g.lobby.ProposalAccepted);
    EXPECT_EQ(r.F9.Label7.ForeColor, 0xC0u);
    EXPECT_EQ(r.view.sounds, QStringList{"s3.wav"});
}

// While spectating, bule and refe are held in PendingBule and PendingRefe. The question is asked
// on the table with a "[b]" line and the lobby panel stays hidden. The balloon is due to the
// minimized table.
TEST(ClubInvitation, WhileSpectatingTheTableAsks)
{
    ClubRig r;
    r.g.session.IsSpectating = true;
    r.view.tableMinimized = true;
    r.A(QStringLiteral(":300120" "1Laza"));
    EXPECT_EQ(r.club->s.PendingBule, 120);
    EXPECT_EQ(r.club->s.PendingRefe, 1);
    EXPECT_EQ(r.view.tableLines, QStringList{QStringLiteral("[b]Poziv za igru od: Laza, 120(1)")});
    EXPECT_TRUE(r.table->PKrajP.Visible);
    EXPECT_EQ(r.table->Frame1.Caption, QStringLiteral("Prihvatate predlog:"));
    EXPECT_FALSE(r.F9.Picture8.Visible);
    EXPECT_EQ(r.view.balloons.size(), 1);
    EXPECT_EQ(r.view.sounds, QStringList{"s3.wav"});
}

TEST(ClubInvitation, ShortBodiesReadAsEmptyAndZero)
{
    ClubRig r;
    // With nothing after ":", every field reads as empty, and the bule still prints as "00" with
    // empty parentheses.
    r.A(QStringLiteral(":"));
    EXPECT_EQ(r.F9.Label7.Caption, QStringLiteral("Poziv za igru od: , 00()"));
    ClubRig r2;
    // A bare "7" still opens the lobby panel.
    r2.A(QStringLiteral("7"));
    EXPECT_TRUE(r2.F9.Picture8.Visible);
}

TEST(ClubProposalEcho, ContinuationHasNoBuleAndNoCredit)
{
    ClubRig r;
    // Echoing the user's own kind-4 proposal gives one bold line with no bule or credit, and
    // stores kind "4".
    r.A(QStringLiteral("%314100" "3"));
    EXPECT_EQ(r.view.texts(), QStringList{QStringLiteral("! Predložili ste nastavak partije")});
    EXPECT_TRUE(r.view.lines[0].bold);
    EXPECT_EQ(r.club->s.NextGameStatusKind, QStringLiteral("4"));
}

TEST(ClubRefusals, NameTheInvitedPlayerAndForgetTheProposal)
{
    ClubRig r;
    r.g.lobby.InvitedPlayers = {QStringLiteral("Ana"), QStringLiteral("Boris")};
    // The last digit, 1 or 2, picks the invited player, here the second. Both invited slots are
    // then emptied, and the line uses colour 2 with s5.wav.
    r.A(QStringLiteral("e2"));
    EXPECT_EQ(r.view.texts().value(0), QStringLiteral("Server: Boris nema potreban broj kredita! Možete ponuditi partiju bez igre u kredit..."));
    EXPECT_EQ(r.view.lines[0].colour, 2);
    EXPECT_EQ(r.view.sounds, QStringList{QStringLiteral("s5.wav")});
    EXPECT_TRUE(r.g.lobby.InvitedPlayers[0].isEmpty() && r.g.lobby.InvitedPlayers[1].isEmpty());
    // A last character other than 1 or 2 names nobody.
    r.A(QStringLiteral("b7"));
    EXPECT_EQ(r.view.texts().value(1), QStringLiteral("!  već igra. Predlog nije prosleđen!"));
}

TEST(ClubRefusals, CategoryMismatchOtherThanOneToThreeShowsNothingButForgets)
{
    ClubRig r;
    r.g.lobby.InvitedPlayers = {QStringLiteral("Ana"), QStringLiteral("Boris")};
    // Digits 1 to 3 print a mismatch naming the user and the picked player. Any other digit prints
    // and plays nothing but still empties the invited list, so the line count stays at 1.
    r.A(QStringLiteral("s2"));
    EXPECT_EQ(r.view.texts(), QStringList{QStringLiteral("Server: Neusklađene kategorije igrača Pera i Boris. Predlog nije prosleđen!")});
    r.g.lobby.InvitedPlayers = {QStringLiteral("Ana"), QStringLiteral("Boris")};
    r.A(QStringLiteral("s9"));
    EXPECT_EQ(r.view.lines.size(), 1);
    EXPECT_TRUE(r.g.lobby.InvitedPlayers[0].isEmpty());
    EXPECT_TRUE(r.view.sounds.isEmpty());
}

TEST(ClubAnswers, ExpiredInvitationInTheLobbyClosesThePanelEvenWhenAccepted)
{
    ClubRig r;
    r.g.lobby.ProposalFrom = QStringLiteral("Laza");
    r.g.lobby.ProposalPartner = QStringLiteral("Mika");
    r.g.lobby.ProposalAccepted = true;
    r.F9.Picture8.Visible = true;
    // "9" closes the lobby panel, names the proposer and clears both ProposalFrom and
    // ProposalAccepted, even after an acceptance.
    r.A(QStringLiteral("9"));
    EXPECT_FALSE(r.F9.Picture8.Visible);
    EXPECT_EQ(r.view.texts(), QStringList{QStringLiteral("! Laza Vam je uputio poziv za igru. Niste odgovorili...")});
    EXPECT_EQ(r.view.sounds, QStringList{QStringLiteral("s1.wav")});
    EXPECT_TRUE(r.g.lobby.ProposalFrom.isEmpty());
    EXPECT_FALSE(r.g.lobby.ProposalAccepted);
}

TEST(ClubAnswers, QuietSilenceSpeaksOnlyAfterAnAcceptance)
{
    ClubRig r;
    r.g.lobby.ProposalFrom = QStringLiteral("Laza");
    r.g.lobby.ProposalPartner = QStringLiteral("Mika");
    // Without an acceptance "." prints nothing. After one it names the partner and clears
    // ProposalPartner.
    r.A(QStringLiteral("."));
    EXPECT_TRUE(r.view.lines.isEmpty());
    r.g.lobby.ProposalPartner = QStringLiteral("Mika");
    r.g.lobby.ProposalAccepted = true;
    r.A(QStringLiteral("."));
    EXPECT_EQ(r.view.texts(), QStringList{QStringLiteral("! Mika ne odgovara na poziv za igru!")});
    EXPECT_TRUE(r.g.lobby.ProposalPartner.isEmpty());
}

TEST(ClubAnswers, BothUnansweredAndDeclinedOwnProposal)
{
    ClubRig r;
    r.g.lobby.InvitedPlayers = {QStringLiteral("Ana"), QStringLiteral("Boris")};
    r.A(QStringLiteral("83"));
    EXPECT_EQ(r.view.texts().value(0),
              QStringLiteral("! Oba igrača ne odgovaraju na poziv za igru! Možete uputiti novi predlog za igru..."));
    r.g.lobby.InvitedPlayers = {QStringLiteral("Ana"), QStringLiteral("Boris")};
    r.table->AskQuestion(QStringLiteral("Prihvatate predlog:"));  // the invitation's question
    // "?" with a name among the invited closes the table question and empties the invited list.
    r.A(QStringLiteral("?Ana"));
    EXPECT_FALSE(r.table->PKrajP.Visible);
    EXPECT_TRUE(r.g.lobby.InvitedPlayers[1].isEmpty());
    // A partner declining a waiting invitation closes the lobby's question.
    r.g.lobby.ProposalFrom = QStringLiteral("Laza");
    r.g.lobby.InvitedPlayers = {QStringLiteral("X"), QStringLiteral("Y")};
    r.F9.Picture8.Visible = true;
    // A name not among the invited, while an invitation waits, closes the lobby panel and clears
    // ProposalFrom, but keeps the invited list.
    r.A(QStringLiteral("?Mika"));
    EXPECT_FALSE(r.F9.Picture8.Visible);
    EXPECT_TRUE(r.g.lobby.ProposalFrom.isEmpty());
    EXPECT_EQ(r.g.lobby.InvitedPlayers[0], QStringLiteral("X"));
}

TEST(ClubAnswers, AProposersLogoffClosesTheQuestionAndTheNextInvitationIsAsked)
{
    ClubRig r;
    r.online(QStringLiteral("Ana"));
    r.A(QStringLiteral(":3001003Ana"));
    ASSERT_TRUE(r.F9.Picture8.Visible);
    // The server's sequence when the proposer logs off: "?" with his name,
    // then his departure.
    r.A(QStringLiteral("?Ana"));
    // The body after the code carries two characters before the name, as the presence handler
    // expects.
    r.club->HandlePlayerOffline(QStringLiteral("31Ana"));
    EXPECT_FALSE(r.F9.Picture8.Visible);
    // The earlier panel closed, so the next invitation is asked rather than answered busy, and
    // nothing is sent.
    r.A(QStringLiteral(":3001003Lela"));
    EXPECT_TRUE(r.view.sent.isEmpty());
    EXPECT_TRUE(r.F9.Picture8.Visible);
    EXPECT_EQ(r.g.lobby.ProposalFrom, QStringLiteral("Lela"));
}

TEST(ClubAnswers, PanelCloseHidesTheWindowInView)
{
    ClubRig r;
    r.F9.Picture8.Visible = true;
    r.table->AskQuestion(QStringLiteral("Prihvatate predlog:"));  // the invitation's question
    r.view.lobbyVisible = false;
    // "S" always closes the table question, but hides the lobby panel only while the lobby window
    // is visible.
    r.A(QStringLiteral("S"));
    EXPECT_TRUE(r.F9.Picture8.Visible);
    EXPECT_FALSE(r.table->PKrajP.Visible);
    r.view.lobbyVisible = true;
    r.A(QStringLiteral("S"));
    EXPECT_FALSE(r.F9.Picture8.Visible);
}

TEST(ClubAnswers, AnswerToAnInvitationThroughTheLobby)
{
    ClubRig r;
    r.g.lobby.ProposalFrom = QStringLiteral("Laza");
    // Declining sends Chr(6)+"1", next to "0" for an accept and "2" for busy, then forgets the
    // proposer.
    r.club->OdgNaPredlog(false);
    EXPECT_EQ(r.view.sent, QStringList{QString(Chr(6)) + QStringLiteral("1")});
    EXPECT_EQ(r.view.texts(), QStringList{QStringLiteral("! Odbijate uključenje!")});
    EXPECT_TRUE(r.g.lobby.ProposalFrom.isEmpty());
}

}  // namespace
