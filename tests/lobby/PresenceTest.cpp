// Presence: arrivals, departures, the own entry, lost connections, table
// states and the removal of tables and games from the lobby's lists.
#include "ClubRig.h"
#include "support/FullDisk.h"
#include "support/TestSupport.h"
#include "table/GameRecord.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using kv::Chr;
using kvtest::ClubRig;

TEST(Presence, ArrivalAddsAFormattedRowAndAnnouncesIt)
{
    ClubRig r;
    r.online(QStringLiteral("Mika"), QStringLiteral("1A31"));
    r.online(QStringLiteral("Zoki"), QStringLiteral("0-20"));
    // The third arrival passes true, and only Mika's and Zoki's lines are expected, so this
    // arrival adds a grid row but no announcement line.
    r.online(QStringLiteral("Laza"), QStringLiteral("570x"), true);
    // The rows are read back by index, and the count label is expected to follow them: three
    // arrivals give a caption of "3".
    const kv::PlayersList& g = r.F9.Grid1;
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("10"));
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral(" "));
    EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("7"));
    EXPECT_EQ(g.cell(0, 0).ForeColor, 0x008000u);
    EXPECT_TRUE(g.cell(0, 0).Strikethrough);
    EXPECT_EQ(g.cell(0, 2).Picture, 3);
    EXPECT_EQ(g.cell(0, 3).Picture, kv::kMarkPicture);
    EXPECT_EQ(g.cell(1, 3).Picture, -1);
    EXPECT_EQ(r.F9.Label1[2].Caption, QStringLiteral("3"));
    EXPECT_EQ(r.view.texts(), (QStringList{QStringLiteral(">   Mika"), QStringLiteral(">> Zoki")}));  // "K" is quiet
    EXPECT_EQ(r.view.lines[0].colour, 1);
    EXPECT_EQ(r.view.lines[0].size, 9);
    // After three arrivals, the grid's current row is expected at index 2.
    EXPECT_EQ(g.Row, 2);
}

TEST(Presence, ArrivalWhileTheLobbyIsMinimisedShowsABalloonWhenAsked)
{
    ClubRig r;
    // With the lobby minimised and this notification setting, an arrival shows a balloon; once the
    // table is visible, a further arrival adds neither a balloon nor an arrival line.
    r.view.lobbyMinimized = true;
    r.g.settings.Notifications = QStringLiteral("10");
    r.online(QStringLiteral("Mika"));
    EXPECT_EQ(r.view.balloons, QStringList{QStringLiteral("Prijavljuje se: Mika")});
    r.view.tableVisible = true;
    r.online(QStringLiteral("Zoki"));
    EXPECT_EQ(r.view.lines.size(), 1);  // at the table: no arrival line
}

TEST(Presence, OwnEntrySetsIdentityAndTheInvisibleStateComesAndGoes)
{
    ClubRig r;
    // The stored name differs from the incoming one only in case, so the own entry is recognised
    // regardless of case, and the spelling from the entry replaces the stored one.
    r.g.session.UserName = QStringLiteral("PERA");
    // Worked example: "7B20" sets MyStatus 7, MyCategory "B" and SelfRating "2". With status 7,
    // the broadcast box, its button and its caption are disabled or cleared, and the menu offers
    // "Postani vidljiv".
    r.online(QStringLiteral("Pera"), QStringLiteral("7B20"));
    EXPECT_EQ(r.g.session.UserName, QStringLiteral("Pera"));
    EXPECT_EQ(r.g.session.MyStatus, 7);
    EXPECT_EQ(r.club->s.MyCategory, QStringLiteral("B"));
    EXPECT_EQ(r.club->s.SelfRating, QStringLiteral("2"));
    EXPECT_FALSE(r.F9.Text1.Enabled);
    EXPECT_FALSE(r.F9.Picture4.Enabled);
    EXPECT_TRUE(r.F9.Label4.Caption.isEmpty());
    EXPECT_EQ(r.frmMenu.mnZauzetost.Caption, QStringLiteral("Postani vidljiv"));
    EXPECT_TRUE(r.view.lines.isEmpty());  // no arrival line for the own entry
    EXPECT_EQ(r.F9.Grid1.cell(0, 0).ForeColor, 0x0080FFu);

    // A second own entry with status 3 replaces the own row rather than adding one, and it
    // re-enables everything the invisible state turned off.
    r.online(QStringLiteral("Pera"), QStringLiteral("3B20"));
    EXPECT_EQ(r.F9.Grid1.Rows(), 1);  // the old own row went silently
    EXPECT_TRUE(r.F9.Text1.Enabled);
    EXPECT_TRUE(r.F9.Picture4.Enabled);
    EXPECT_EQ(r.F9.Label4.Caption, QStringLiteral("Slanje poruke svim igračima"));
    EXPECT_EQ(r.frmMenu.mnZauzetost.Caption, QStringLiteral("Zauzetost"));
    EXPECT_TRUE(r.frmMenu1.mnKupOnLine.Enabled);
    EXPECT_TRUE(r.view.lines.isEmpty());
}

// Every own entry offers the gifts and the payment report by its state, the
// first one as every later one: an invisible member gives no credits.
TEST(Presence, EveryOwnEntryOffersTheGiftsUnlessInvisible)
{
    // The sequence repeats state 7 and returns to it after other states, so both directions of the
    // switch are checked, as well as a first entry against later ones.
    ClubRig r;
    const struct {
        const char* state;
        bool gifts;
    } entries[] = {{"3", true}, {"7", false}, {"7", false}, {"3", true}, {"5", true}, {"0", true}, {"7", false}};
    for (const auto& e : entries) {
        r.frmMenu.mnPokloniKredite.Enabled = !e.gifts;  // as a pop-up or the last entry left it
        r.online(QStringLiteral("Pera"), QString::fromLatin1(e.state) + QStringLiteral("B20"));
        EXPECT_EQ(r.frmMenu.mnPokloniKredite.Enabled, e.gifts) << e.state;
        EXPECT_TRUE(r.frmMenu.MIzvUplata.Enabled) << e.state;
    }
}

TEST(Presence, OwnEntrySendsTheExactOutboxBytesAndKeepsThemUntilTheServerConfirms)
{
    kvtest::ScratchDir dir;
    ClubRig r;
    r.g.window.DataFolder = dir.path();
    // The outbox holds a padded name, a NUL byte and bytes above 0x7F. The sent line, encoded back
    // to cp1250, must equal "S" followed by these exact bytes, so nothing may be trimmed or
    // altered on the way.
    QByteArray bytes("1Ana       ");
    bytes.append('\x00').append('\xEE').append("\x9A\x8A").append("kraj");
    QFile f(dir.file(QStringLiteral("Part.dat")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    r.online(QStringLiteral("Mika"));
    EXPECT_TRUE(r.view.sent.isEmpty());  // another member: the file stays
    EXPECT_TRUE(f.exists());
    // The own entry sends the outbox but keeps Part.dat on disk; only the server's "S" answer
    // deletes it, and a further login then sends nothing.
    r.online(QStringLiteral("Pera"));
    ASSERT_EQ(r.view.sent.size(), 1);
    EXPECT_EQ(kv::encodeCp1250(r.view.sent[0]), QByteArray("S") + bytes);
    EXPECT_TRUE(f.exists());
    r.service(QStringLiteral("S"));
    EXPECT_FALSE(f.exists());
    r.online(QStringLiteral("Pera"));
    EXPECT_EQ(r.view.sent.size(), 1);
}

// A record the disk refused is the client's until the server confirms it,
// as the file would be: a login whose connection drops before the answer
// leaves it kept and named at the table, and the next login sends it again
// in place of the older Part.dat; the answer takes it and the table's line.
TEST(Presence, ARecordTheDiskRefusedIsSentAtEveryLoginUntilTheServerConfirmsIt)
{
    kvtest::ScratchDir dir;
    ClubRig r;
    r.g.window.DataFolder = dir.path();
    // An older pending record is already on disk before the game record fails to save.
    ASSERT_TRUE(kv::WritePendingRecordFile(dir.path(), QStringLiteral("older"), 0));
    r.table->DealRecord = QString(32, QLatin1Char('0'));
    {
        // While the disk is full, SaveP1 cannot write, so the record stays in the session as
        // UnwrittenPendingRecord.
        kvtest::FullDisk disk;
        ASSERT_TRUE(disk.full());
        kv::SaveP1(*r.table, 0); // the connection lost mid-game
    }
    const QString later = r.g.session.UnwrittenPendingRecord;
    ASSERT_FALSE(later.isEmpty());
    const QString sent = QStringLiteral("S") + later;

    r.g.session.IsConnected = true;
    // Both logins resend the unwritten record, not the older file, and keep it with the table's
    // notice shown, because no answer has arrived yet.
    for (int login = 1; login <= 2; ++login) {
        r.online(QStringLiteral("Pera"));
        ASSERT_EQ(r.view.sent.size(), login);
        EXPECT_EQ(r.view.sent.back(), sent) << login;
        EXPECT_EQ(r.g.session.UnwrittenPendingRecord, later) << login;
        EXPECT_TRUE(r.table->Notice.Label.Visible) << login;
        EXPECT_EQ(r.table->Notice.Label.Caption, kv::PendingRecordNotWrittenText()) << login;
    }

    // The server's "S" answer clears the unwritten record and the notice, and it removes the
    // pending record file as well, so the next login has nothing left to send.
    r.service(QStringLiteral("S"));
    EXPECT_TRUE(r.g.session.UnwrittenPendingRecord.isEmpty());
    EXPECT_FALSE(r.table->Notice.Label.Visible);
    EXPECT_TRUE(r.table->Notice.Label.Caption.isEmpty());
    EXPECT_FALSE(QFile::exists(kv::PendingRecordPath(dir.path())));
    r.online(QStringLiteral("Pera"));
    EXPECT_EQ(r.view.sent.size(), 2);
}

TEST(Presence, FirstLoginTipsOnce)
{
    ClubRig r;
    // With tips switched on, two own logins are expected to leave exactly three lines in all.
    r.view.tips = true;
    r.online(QStringLiteral("Pera"));
    r.online(QStringLiteral("Pera"));
    EXPECT_EQ(r.view.lines.size(), 3);
}

TEST(Presence, TablePlayerBackDuringTheCountdownReturnsToTheLobby)
{
    // A fresh rig is built on each pass, so the first case leaves no state behind for the second.
    for (const bool counting : {true, false}) {
        ClubRig r;
        r.g.session.IsAtTable = true;
        r.g.table.PlayerNames = {QString(), QStringLiteral("Pera"), QStringLiteral("Ana"), QStringLiteral("Boris")};
        r.table->timerOdbrojava.Enabled = counting;
        r.g.session.AwaitingReconnect = true;
        r.online(QStringLiteral("Ana"), QStringLiteral("3-00"), true);
        // Only while the countdown timer runs does a returning seated player make the client send
        // "A", call Form1uF9Igrac and stop awaiting the reconnect; otherwise nothing is sent and
        // the flag stays set.
        EXPECT_EQ(r.view.sent, counting ? QStringList{QStringLiteral("A")} : QStringList{}) << counting;
        EXPECT_EQ(r.view.calls.contains(QStringLiteral("Form1uF9Igrac")), counting);
        EXPECT_EQ(r.g.session.AwaitingReconnect, !counting);
    }
}

TEST(Presence, DepartureLinesByKind)
{
    ClubRig r;
    for (const char* n : {"Ana", "Boris", "Ceca", "Dule"})
        r.online(QString::fromLatin1(n), QStringLiteral("3-00"), true);
    // The first two characters are a code and the rest is the name. Worked example: "00Ana" gives
    // "* Konekcija: Ana", "51Boris" gives "<< Boris" in colour 5, and "02Ceca" removes the row
    // without a line.
    r.club->HandlePlayerOffline(QStringLiteral("00Ana"));
    r.club->HandlePlayerOffline(QStringLiteral("51Boris"));
    r.club->HandlePlayerOffline(QStringLiteral("02Ceca"));
    EXPECT_EQ(r.view.texts(), (QStringList{QStringLiteral("* Konekcija: Ana"), QStringLiteral("<< Boris")}));
    EXPECT_EQ(r.view.lines[1].colour, 5);
    EXPECT_EQ(r.F9.Grid1.Rows(), 1);
    EXPECT_EQ(r.F9.Label1[2].Caption, QStringLiteral("1"));
    EXPECT_EQ(r.F9.Label4.Caption, QStringLiteral("Slanje poruke svim igračima"));
    r.club->HandlePlayerOffline(QStringLiteral("02Dule"));
    EXPECT_EQ(r.F9.Grid1.Rows(), 0);
    r.club->HandlePlayerOffline(QStringLiteral("0"));  // no name: dropped
    EXPECT_EQ(r.view.lines.size(), 2);
}

TEST(Presence, DepartureOfThePrivateTargetAndOfProposalPartners)
{
    ClubRig r;
    for (const char* n : {"Ana", "Boris", "Ceca"})
        r.online(QString::fromLatin1(n), QStringLiteral("3-00"), true);
    // The target is stored in lower case with a trailing space, yet Ana's departure still clears
    // it together with the label.
    r.g.lobby.ChatTarget = QStringLiteral("ana ");
    r.F9.Label4.Caption = QStringLiteral("Slanje poruke igraču:   Ana");
    r.g.lobby.InvitedPlayers = {QStringLiteral("Boris"), QStringLiteral("X")};
    r.g.lobby.ProposalFrom = QStringLiteral("Ceca");
    r.g.lobby.ProposalAccepted = true;
    r.table->PendingSpectators[3] = QStringLiteral("Ceca");
    // Each departing name clears only the state tied to that name: the chat target, the invited
    // slot, or the proposal and the pending spectator seat.
    r.club->HandlePlayerOffline(QStringLiteral("32Ana"));
    EXPECT_TRUE(r.F9.Label4.Caption.isEmpty());
    EXPECT_TRUE(r.g.lobby.ChatTarget.isEmpty());
    r.club->HandlePlayerOffline(QStringLiteral("32Boris"));
    EXPECT_TRUE(r.g.lobby.InvitedPlayers[1].isEmpty());
    r.club->HandlePlayerOffline(QStringLiteral("32Ceca"));
    EXPECT_TRUE(r.g.lobby.ProposalFrom.isEmpty());
    EXPECT_FALSE(r.g.lobby.ProposalAccepted);
    EXPECT_TRUE(r.table->PendingSpectators[3].isEmpty());
}

TEST(Presence, PlayersLeftListRemovesThreeRowsWithoutLines)
{
    ClubRig r;
    for (const char* n : {"Ana", "Boris", "Ceca", "Dule"})
        r.online(QString::fromLatin1(n), QStringLiteral("3-00"), true);
    // Code "02" removes rows silently, so three departures leave one row and no lines.
    for (const char* n : {"Ana", "Boris", "Ceca"})
        r.club->HandlePlayerOffline(QStringLiteral("02") + QString::fromLatin1(n));
    EXPECT_EQ(r.F9.Grid1.Rows(), 1);
    EXPECT_TRUE(r.view.lines.isEmpty());
}

TEST(Presence, RemovingGamesAndOpenTablesUpdatesTheCount)
{
    ClubRig r;
    // A single block is added and removed by its zero-padded game number, which leaves the count
    // at "0".
    r.addBlock(7, {QStringLiteral("A")});
    r.club->ObrisiGrid2(QStringLiteral("000007"));
    EXPECT_EQ(r.F9.Grid2.Rows(), 0);
    EXPECT_EQ(r.F9.Label1[3].Caption, QStringLiteral("0"));
    for (int n = 1; n <= 5; ++n)
        r.addBlock(n * 10, {QStringLiteral("A")}, n == 2 ? QStringLiteral("k7x") : QString());
    r.club->ObrisiGrid2(QStringLiteral("000030"));
    EXPECT_EQ(r.F9.Label1[3].Caption, QStringLiteral(" 4"));
    // The key "k7xyz" still finds the block tagged "k7x", and the count drops to 3.
    r.club->ObrisiDvaIgraca(QStringLiteral("k7xyz"));
    EXPECT_EQ(r.F9.Label1[3].Caption, QStringLiteral(" 3"));
    EXPECT_EQ(r.F9.Grid2.row(4).gameNumber, 40);
    // An unknown number and an empty tag remove nothing, so three blocks remain.
    r.club->ObrisiGrid2(QStringLiteral("999999"));
    r.club->ObrisiDvaIgraca(QString());
    EXPECT_EQ(r.F9.Grid2.blockCount(), 3);
}

TEST(Presence, LostConnectionAndTableStateRecolourSeatsNeverHeaders)
{
    ClubRig r;
    // The block's rows are the header at index 0, then one seat row each for Ana, Boris and Ceca
    // at indexes 1 to 3.
    r.addBlock(0, {QStringLiteral("Ana"), QStringLiteral("Boris"), QStringLiteral("Ceca")});
    r.F9.Grid2.SetTextMatrix(0, 0, QStringLiteral("Boris"));  // a header whose text is a name
    // State "1Boris" colours Boris's seat row green, while the header carrying the same text keeps
    // no colour.
    r.club->HandlePlayerTableState(QStringLiteral("1Boris"));
    EXPECT_EQ(r.F9.Grid2.cell(0, 0).ForeColor, kv::kNoColour);
    EXPECT_EQ(r.F9.Grid2.cell(2, 0).ForeColor, 0x008000u);
    r.club->HandlePlayerTableState(QStringLiteral("7Boris"));
    EXPECT_EQ(r.F9.Grid2.cell(2, 0).ForeColor, 0x008000u);  // 7 leaves it
    // A lost connection greys the seat row and sends nothing while the member is not spectating.
    r.club->HandlePlayerConnectionLost(QStringLiteral("Ceca"));
    EXPECT_EQ(r.F9.Grid2.cell(3, 0).ForeColor, 0x808080u);
    EXPECT_TRUE(r.view.sent.isEmpty());
    // When spectating a table where Ceca sits, her lost connection sends "F" and adds a line at
    // the table saying that play returns to the club.
    r.g.session.IsSpectating = true;
    r.table->Igrac1[2].Caption = QStringLiteral("Ceca");
    r.club->HandlePlayerConnectionLost(QStringLiteral("Ceca"));
    EXPECT_EQ(r.view.sent, QStringList{QStringLiteral("F")});
    EXPECT_EQ(r.view.tableLines, QStringList{QStringLiteral("[b]Server: Prekid konekcije igrača Ceca! Vraćate se u klub...")});
    // An empty name sends nothing further.
    r.club->HandlePlayerConnectionLost(QString());
    EXPECT_EQ(r.view.sent.size(), 1);
}

TEST(Presence, FlashAndPrivateTargetLeft)
{
    ClubRig r;
    // The flash hides TextP and pauses for 320.
    r.club->HandleLobbyFlash();
    EXPECT_FALSE(r.F9.TextP.Visible);
    EXPECT_EQ(r.view.calls, QStringList{QStringLiteral("Pause 320")});
    r.g.lobby.ChatTarget = QStringLiteral("Ana");
    r.club->s.ChatTarget2 = QStringLiteral("Boris");
    r.F9.ImeIgraca = {QStringLiteral("Boris"), true};
    r.frmMenu.PromIgraca.Enabled = false;
    // When the second target leaves, the label falls back to the first target, the name box hides,
    // the menu item is re-enabled and s5.wav plays.
    r.club->HandlePrivateTargetLeft();
    EXPECT_EQ(r.F9.Label4.Caption, QStringLiteral("Slanje poruke igraču:   Ana"));
    EXPECT_TRUE(r.club->s.ChatTarget2.isEmpty());
    EXPECT_FALSE(r.F9.ImeIgraca.Visible);
    EXPECT_TRUE(r.frmMenu.PromIgraca.Enabled);
    EXPECT_EQ(r.view.sounds, QStringList{QStringLiteral("s5.wav")});
}

TEST(LobbyLists, GameNumberBeforeTheFirstDash)
{
    EXPECT_EQ(kv::fnIzdvojBrp(QStringLiteral("12345-150-N")), 12345);
    // Spaces around the number before the dash are ignored.
    EXPECT_EQ(kv::fnIzdvojBrp(QStringLiteral(" 812 -140")), 812);
    // Without a dash, "150(3)" gives 0 rather than 150.
    EXPECT_EQ(kv::fnIzdvojBrp(QStringLiteral("150(3)")), 0);
    EXPECT_EQ(kv::fnIzdvojBrp(QStringLiteral("x-1")), 0);
    // A number as long as 99999999999 gives 0 instead of a value.
    EXPECT_EQ(kv::fnIzdvojBrp(QStringLiteral("99999999999-1")), 0);
}

}  // namespace
