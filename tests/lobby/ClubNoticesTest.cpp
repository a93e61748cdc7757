// Loans, the login mailbox, renames, table joining and the continuation
// proposal of the club family.
#include "ClubRig.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using kv::Chr;
using kvtest::ClubRig;

TEST(ClubLoans, AnswersNameTheLoanTargetAndThenEmptyIt)
{
    ClubRig r;
    r.g.lobby.LoanTarget = QStringLiteral("Zoki");
    // The digits after the code are the credit count that the text repeats, here 12.
    r.A(QStringLiteral("o12"));
    r.A(QStringLiteral("n"));
    // The second line has two blanks where a name would go, because the first answer already
    // emptied the loan target.
    EXPECT_EQ(r.view.texts(),
              (QStringList{QStringLiteral("Server: Igraču Zoki ste uspešno pozajmili kredit! Sada imate 12 kredit(a)!"),
                           QStringLiteral("Server: Ne može pozajmica! Igraču  ste već pozajmili 3 kredita!")}));
    EXPECT_TRUE(r.g.lobby.LoanTarget.isEmpty());
    r.g.lobby.LoanTarget = QStringLiteral("Zoki");
    // The "j" answer is the one case shown that keeps the target. By the end of the three answers
    // the loan menu item is disabled.
    r.A(QStringLiteral("j"));
    EXPECT_EQ(r.g.lobby.LoanTarget, QStringLiteral("Zoki"));  // "j" leaves it
    EXPECT_FALSE(r.frmMenu.mnPozajmica.Enabled);
}

// Status 0 gets three lines, the third of them sized 12, while statuses 3 and 5 get a single line.
// Every status plays s1.wav.
TEST(ClubLoans, ReceivedCreditAsksToLogInAgainUnlessStatusThreeOrFive)
{
    for (const int status : {0, 3, 5}) {
        ClubRig r;
        r.g.session.MyStatus = status;
        r.A(QStringLiteral("mDobili ste 2 kredita"));
        EXPECT_EQ(r.view.lines.size(), status == 0 ? 3 : 1) << status;
        EXPECT_EQ(r.view.sounds, QStringList{QStringLiteral("s1.wav")});
        if (status == 0) {
            EXPECT_EQ(r.view.lines[2].size, 12);
        }
    }
}

// The header is 32 characters: the code, a blank, the sender padded to 10, and a 20-character
// stamp ending in a blank. The record starts right after it, which is why the test below counts 31
// characters after the code.
QString mail(const QString& sender, const QString& record)
{
    return QStringLiteral("L ") + kv::padRight(sender, 10) + QStringLiteral("2026-12-14 10:00:00 ") + record;
}

// Records "111" and "222" from the server set the Slike preference to "1" and "0". They print
// nothing and play nothing, and "222" also turns ShowPlayerPictures off.
TEST(ClubMailbox, SettingsRecordsWriteThePictureSettingOnly)
{
    ClubRig r;
    r.A(mail(QStringLiteral("Server"), QStringLiteral("111")));
    EXPECT_EQ(r.view.prefs.value(QStringLiteral("Slike")), QStringLiteral("1"));
    EXPECT_TRUE(r.view.lines.isEmpty());
    EXPECT_TRUE(r.view.sounds.isEmpty());
    r.A(mail(QStringLiteral("Server"), QStringLiteral("222")));
    EXPECT_EQ(r.view.prefs.value(QStringLiteral("Slike")), QStringLiteral("0"));
    EXPECT_FALSE(r.club->s.ShowPlayerPictures);
}

// A second "V" while the first show is running adds no further RadiVatromet call.
TEST(ClubMailbox, FireworksRecordStartsOneShowOnly)
{
    ClubRig r;
    r.A(mail(QStringLiteral("Server"), QStringLiteral("V")));
    r.A(mail(QStringLiteral("Server"), QStringLiteral("V")));
    EXPECT_EQ(r.view.calls, QStringList{QStringLiteral("RadiVatromet")});
    EXPECT_TRUE(r.view.lines.isEmpty());
}

// A record from any other sender is an offline message. It gives an italic header line carrying
// the stamp, then "sender: record" in pane 1, and moves the lobby caret to the end.
TEST(ClubMailbox, OfflineMessageComplaintResultAndAward)
{
    ClubRig r;
    r.A(mail(QStringLiteral("Mika"), QStringLiteral("javi se")));
    ASSERT_EQ(r.view.lines.size(), 2);
    EXPECT_EQ(r.view.lines[0].text, QStringLiteral("OffLine poruka: 2026-12-14 10:00:00 "));
    EXPECT_TRUE(r.view.lines[0].italic);
    EXPECT_EQ(r.view.lines[1].text, QStringLiteral("Mika: javi se"));
    EXPECT_EQ(r.view.lines[1].pane, 1);
    EXPECT_TRUE(r.view.calls.contains(QStringLiteral("MoveLobbyCaretToEnd 1")));

    r.view.clear();
    // A server record about an advertised game opens the info pane and writes its text to pane 2
    // instead of pane 1.
    r.A(mail(QStringLiteral("Server"), QStringLiteral("Reklamirana partija 12")));
    EXPECT_TRUE(r.view.infoShown);
    EXPECT_EQ(r.view.lines[1].pane, 2);

    // An award while the info pane is open: the pane closes, the show starts.
    r.view.clear();
    r.A(mail(QStringLiteral("Server"), QStringLiteral("Za osvojeno prvo mesto")));
    EXPECT_EQ(r.view.lines[1].pane, 1);
    EXPECT_FALSE(r.view.infoShown);
    EXPECT_TRUE(r.view.calls.contains(QStringLiteral("RadiVatromet")));
    EXPECT_TRUE(r.g.lobby.FireworksActive);
}

// A body exactly as long as the header is a message with empty text. The two shorter bodies must
// not read past their end. Six lines in all across the three calls show they are still taken as
// messages, not dropped.
TEST(ClubMailbox, ThirtyOneCharactersIsAnEmptyOfflineMessageAndShorterBodiesAreSafe)
{
    ClubRig r;
    const QString body = mail(QStringLiteral("Mika"), QString());
    ASSERT_EQ(body.size(), 32);  // code + 31
    r.A(body);
    EXPECT_EQ(r.view.texts().value(1), QStringLiteral("Mika: "));
    r.A(QStringLiteral("L"));
    r.A(QStringLiteral("L Mi"));
    EXPECT_EQ(r.view.lines.size(), 6);
}

// After "i" come the new name and password, each padded to 10. The account is stored as
// "name/password", a message box follows, and the program is saved and quit, with s3.wav.
TEST(ClubRenames, ServerRenameStoresTheAccountAndEndsTheProgram)
{
    ClubRig r;
    r.A(QStringLiteral("iNovoIme   lozinka1  "));
    EXPECT_EQ(r.view.calls, (QStringList{QStringLiteral("StoreAccount NovoIme/lozinka1"),
                                         QStringLiteral("MessageBox Sa Servera je urađena promena korisničkih imena. "
                                                        "Izađite iz programa, a zatim se ponovo prijavite..."),
                                         QStringLiteral("SaveAndQuit")}));
    EXPECT_EQ(r.view.sounds, QStringList{QStringLiteral("s3.wav")});

    // At a running game the game's record is made before the program ends;
    // a spectator has none to make.
    for (const bool spectating : {false, true}) {
        ClubRig atTable;
        atTable.g.session.CurrentGameId = QStringLiteral("123456");
        atTable.g.session.IsAtTable = !spectating;
        atTable.g.session.IsSpectating = spectating;
        atTable.A(QStringLiteral("iNovoIme   lozinka1  "));
        // The first two calls are always StoreAccount and MessageBox, so only the tail that
        // differs is compared.
        const QStringList last = atTable.view.calls.mid(2);
        // Only a seated player (not a spectator) in a running game gets "SaveP1 0" before
        // SaveAndQuit.
        EXPECT_EQ(last, spectating ? QStringList{QStringLiteral("SaveAndQuit")}
                                   : (QStringList{QStringLiteral("SaveP1 0"), QStringLiteral("SaveAndQuit")}))
            << spectating;
    }
}

// The stored KorIme is replaced only when it equals the old user name, while another stored name
// survives. Either way Chr(1)+"3"+new name is sent and the session name changes.
TEST(ClubRenames, NameChangeKeepsADifferentStoredName)
{
    for (const bool storedIsCurrent : {true, false}) {
        ClubRig r;
        r.view.prefs[QStringLiteral("KorIme")] = storedIsCurrent ? QStringLiteral("Pera") : QStringLiteral("Drugi");
        r.A(QStringLiteral("VPetar"));
        EXPECT_EQ(r.view.prefs.value(QStringLiteral("KorIme")), storedIsCurrent ? QStringLiteral("Petar") : QStringLiteral("Drugi"));
        EXPECT_EQ(r.view.sent, QStringList{QString(Chr(1)) + QStringLiteral("3Petar")});
        EXPECT_EQ(r.view.texts(), QStringList{QStringLiteral("Server: urađena je promena korisničkog imena Pera-->Petar!")});
        EXPECT_EQ(r.view.lines[0].pane, 1);
        EXPECT_EQ(r.g.session.UserName, QStringLiteral("Petar"));
    }
}

// Chr(20) when not seated clears JoiningTable, AwaitingReconnect and the countdown timer, and
// sends and calls nothing. Once seated, it saves the game, returns to the lobby through
// Form1uF9Igrac and sends "A".
TEST(ClubTableJoin, ClosedTableWhenNotAtATableOnlyClearsTheFlags)
{
    ClubRig r;
    r.g.session.CurrentGameId = QStringLiteral("000042");
    r.table->JoiningTable = true;
    r.g.session.AwaitingReconnect = true;
    r.table->timerOdbrojava.Enabled = true;
    r.A(QString(Chr(20)));
    EXPECT_FALSE(r.table->JoiningTable);
    EXPECT_FALSE(r.g.session.AwaitingReconnect);
    EXPECT_FALSE(r.table->timerOdbrojava.Enabled);
    EXPECT_TRUE(r.view.sent.isEmpty());
    EXPECT_TRUE(r.view.calls.isEmpty());
    r.g.session.IsAtTable = true;
    r.A(QString(Chr(20)));
    EXPECT_EQ(r.view.calls, (QStringList{QStringLiteral("SaveP1 0"), QStringLiteral("Form1uF9Igrac")}));
    EXPECT_EQ(r.view.sent, QStringList{QStringLiteral("A")});
}

TEST(ClubTableJoin, FailedJoinRemovesTheGameAndResyncsWhenTheUserIsMissing)
{
    ClubRig r;
    r.addBlock(42, {QStringLiteral("Ana"), QStringLiteral("Pera"), QStringLiteral("Ceca")});
    r.addBlock(7, {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")});
    r.g.session.CurrentGameId = QStringLiteral("000042");
    r.g.session.IsAtTable = true;
    // Two blocks make 8 rows. "Q" with the table window hidden leaves the grid untouched.
    r.A(QStringLiteral("Q"));  // the table is out of view: nothing
    EXPECT_EQ(r.F9.Grid2.Rows(), 8);
    r.view.tableVisible = true;
    // With the table visible, service "B" removes the block whose number matches CurrentGameId
    // "000042", leaving game 7 in row 0. It then sends Chr(7) and returns to the lobby.
    r.service(QStringLiteral("B"));
    EXPECT_EQ(r.F9.Grid2.Rows(), 4);
    EXPECT_EQ(r.F9.Grid2.row(0).gameNumber, 7);
    EXPECT_EQ(r.view.sent, QStringList{QString(Chr(7))});
    EXPECT_TRUE(r.view.calls.contains(QStringLiteral("Form1uF9Igrac")));
}

// "Z" does nothing unless the user is spectating. While spectating it waits 2000 ms, sends "F" and
// fills the status caption.
TEST(ClubSpectating, ForbiddenSendsTheLeaveAfterAPause)
{
    ClubRig r;
    r.A(QStringLiteral("Z"));
    EXPECT_TRUE(r.view.sent.isEmpty());
    r.g.session.IsSpectating = true;
    r.A(QStringLiteral("Z"));
    EXPECT_EQ(r.view.calls, QStringList{QStringLiteral("Pause 2000")});
    EXPECT_EQ(r.view.sent, QStringList{QStringLiteral("F")});
    EXPECT_FALSE(r.table->Status.Caption.isEmpty());
}

TEST(ClubSpectating, SpectatorMarksCountAndTheOwnNameFocusesOrLeaves)
{
    ClubRig r;
    r.online(QStringLiteral("Pera"));
    r.addBlock(812, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // These are the three characters that the test pairs with block 812 and, further on, with
    // CurrentGameId "000812".
    const QString game = kvtest::chars({0, 8, 12});
    // "I" raises the spectator count in Grid2 column 1 and marks the user in Grid1 column 4 with
    // "k". For the user's own name it also focuses the text box.
    r.A(QStringLiteral("I") + game + QStringLiteral("Pera  "));
    EXPECT_EQ(r.F9.Grid2.TextMatrix(0, 1), QStringLiteral("1"));
    EXPECT_EQ(r.F9.Grid1.TextMatrix(0, 4), QStringLiteral("k"));
    EXPECT_TRUE(r.view.calls.contains(QStringLiteral("FokusTekstC")));
    r.A(QStringLiteral("J") + game + QStringLiteral("Pera"));
    // A second "J" after the count has reached 0 leaves it at "0", so the count does not go
    // negative.
    r.A(QStringLiteral("J") + game + QStringLiteral("Pera"));
    EXPECT_EQ(r.F9.Grid2.TextMatrix(0, 1), QStringLiteral("0"));
    EXPECT_FALSE(r.view.calls.contains(QStringLiteral("Form1uF9Kibic")));
    r.g.session.IsSpectating = true;
    // Only while spectating does the user's own "J" take him back to the lobby through
    // Form1uF9Kibic.
    r.A(QStringLiteral("J") + game + QStringLiteral("Pera"));
    EXPECT_TRUE(r.view.calls.contains(QStringLiteral("Form1uF9Kibic")));
    // Shorter than the game number: dropped.
    r.A(QStringLiteral("I") + kvtest::chars({0, 8}));
    EXPECT_EQ(r.F9.Grid2.TextMatrix(0, 1), QStringLiteral("0"));
}

TEST(ClubSpectating, TheAnswerToHisRewatchAsksForTheSeatAgainAndKeepsHimAtTheTable)
{
    // He left the table he watches to watch it again: the first answer that
    // names him asks for the seat again, the other form only clears his mark.
    const QString game = kvtest::chars({0, 8, 12});
    // Whichever of "g" or "J" arrives first, the outcome must be the same. That means exactly one
    // request, made of "D", the game id and the view seat ("D" + "000812" + "2"), and Rewatch
    // moves from Leaving to Entering.
    for (const QString& first : {QStringLiteral("gPera"), QStringLiteral("J") + game + QStringLiteral("Pera")}) {
        ClubRig r;
        r.online(QStringLiteral("Pera"));
        r.g.session.IsSpectating = true;
        r.g.session.CurrentGameId = QStringLiteral("000812");
        r.g.lobby.SpectatorViewSeat = QStringLiteral("2");
        r.g.session.Rewatch = kv::SpectatorRewatch::Leaving;
        r.A(first);
        r.A(first.startsWith(QLatin1Char('g')) ? QStringLiteral("J") + game + QStringLiteral("Pera") : QStringLiteral("gPera"));
        EXPECT_EQ(r.sink.requests, QStringList{QStringLiteral("D0008122")});
        EXPECT_FALSE(r.view.calls.contains(QStringLiteral("Form1uF9Kibic")));
        EXPECT_TRUE(r.g.session.IsSpectating);
        EXPECT_EQ(r.F9.Grid1.TextMatrix(0, 4), QString());
        EXPECT_EQ(r.g.session.Rewatch, kv::SpectatorRewatch::Entering);
    }

    // Refused, or sent away before the new "L", he is back in the club.
    struct Case {
        const char* what;
        std::function<void(ClubRig&)> message;
    };
    // Each case arrives while Rewatch is Entering. After it, the following "g" must send him to
    // the lobby and make no seat request.
    const Case cases[] = {
        {"too many spectators", [](ClubRig& r) { r.A(QStringLiteral("H")); }},
        {"spectators forbidden", [](ClubRig& r) { r.A(QStringLiteral("Z")); }},
        {"a player's connection lost", [](ClubRig& r) { r.club->HandlePlayerConnectionLost(QStringLiteral("Ana")); }},
    };
    for (const Case& c : cases) {
        ClubRig r;
        r.g.session.IsSpectating = true;
        r.g.session.Rewatch = kv::SpectatorRewatch::Entering;
        // The caption makes the connection-lost name match a seated player.
        r.table->Igrac1[1].Caption = QStringLiteral("Ana");
        c.message(r);
        r.A(QStringLiteral("gPera"));
        EXPECT_TRUE(r.view.calls.contains(QStringLiteral("Form1uF9Kibic"))) << c.what;
        EXPECT_TRUE(r.sink.requests.isEmpty()) << c.what;
    }
}

// With status 5, a start argument naming the user and two partners turns the "h" league update
// into a continuation proposal. It pauses 2000 ms and sends "|041003" followed by the partners
// padded to 10. The 100 and 3 inside the message match SeatBule[1] and RefeLeft.
TEST(ClubContinuation, AfterTheLeagueUpdateTheStartArgumentProposesTheGame)
{
    ClubRig r;
    r.g.session.CommandLineText = QStringLiteral("!Pera      Ana       Boris");
    r.g.session.MyStatus = 5;
    r.A(QStringLiteral("hx"));
    EXPECT_EQ(r.view.calls, (QStringList{QStringLiteral("UpdateLeagueCupMenus x"), QStringLiteral("Pause 2000")}));
    EXPECT_EQ(r.view.sent, QStringList{QStringLiteral("|041003Ana       Boris")});
    EXPECT_EQ(r.g.table.SeatBule[1], 100);
    EXPECT_EQ(r.table->RefeLeft, 3);
    EXPECT_EQ(r.view.texts(), QStringList{QStringLiteral("! Predlažete partiju igračima: Ana, Boris")});
    EXPECT_EQ(r.view.lines[0].colour, 5);
    ClubRig shortArg;
    // An argument holding only one name has no partners, so nothing is sent.
    shortArg.g.session.CommandLineText = QStringLiteral("!Pera");
    shortArg.A(QStringLiteral("h"));
    EXPECT_TRUE(shortArg.view.sent.isEmpty());
}

}  // namespace
