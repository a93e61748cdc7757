// The member services, the last ten games and the daily reminder.
#include "ClubRig.h"
#include "protocol/Codecs.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using kv::Chr;
using kvtest::ClubRig;

// Service "1" reports the gift to pane 1 with two blanks before "5", then clears the gift target
// and amount.
TEST(MemberServices, GiftWithTwoBlanksBeforeTheAmount)
{
    ClubRig r;
    r.g.lobby.GiftTarget = QStringLiteral("Mika");
    r.g.lobby.GiftAmount = 5;
    r.service(QStringLiteral("1"));
    EXPECT_EQ(r.view.texts(), QStringList{QStringLiteral("Server: Igraču Mika ste uspešno poklonili  5 kredit(a)!")});
    EXPECT_EQ(r.view.lines[0].pane, 1);
    EXPECT_TRUE(r.g.lobby.GiftTarget.isEmpty());
    EXPECT_EQ(r.g.lobby.GiftAmount, 0);
}

TEST(MemberServices, CommentTextsDifferBetweenLobbyAndTable)
{
    ClubRig r;
    // Only the last character picks the text, so "xyz" is ignored. At the table the wording
    // differs, and the line goes to the table with a "[b]" prefix.
    r.service(QStringLiteral("5xyz3"));
    r.g.session.IsAtTable = true;
    r.service(QStringLiteral("53"));
    r.service(QStringLiteral("0"));  // gift refusal, always the lobby
    r.service(QStringLiteral("5x"));  // unknown last character: nothing
    EXPECT_EQ(r.view.texts(), (QStringList{QStringLiteral("Server: Upamćen novi komentar o igraču. Stari je obrisan"),
                                           QStringLiteral("Server: ne možete pokloniti kredite, nemate dovoljno!")}));
    EXPECT_EQ(r.view.tableLines, QStringList{QStringLiteral("[b]Server: Upamćen komentar o igraču. Stari je obrisan")});
    EXPECT_TRUE(r.view.sounds.isEmpty());
}

TEST(MemberServices, SoundMessagePlaysOnlyTheProgramsSounds)
{
    ClubRig r;
    // Sound 7 plays "Sn7.wav" and prints "Mika->Pera: zs 7" in colour 1.
    r.service(QStringLiteral("4071Mika"));
    EXPECT_EQ(r.view.sounds, QStringList{QStringLiteral("Sn7.wav")});
    EXPECT_EQ(r.view.texts(), QStringList{QStringLiteral("Mika->Pera: zs 7")});
    EXPECT_EQ(r.view.lines[0].colour, 1);
    r.view.clear();
    // 99, 00 and the bare "4" play nothing, but each still prints a line, three in all.
    r.service(QStringLiteral("4991Mika"));
    r.service(QStringLiteral("4001Mika"));
    r.service(QStringLiteral("4"));
    EXPECT_TRUE(r.view.sounds.isEmpty());
    EXPECT_EQ(r.view.lines.size(), 3);
}

class HandUpload : public ::testing::Test {
protected:
    // Points the data folder at a scratch directory, so the service reads only the files each test
    // writes.
    void SetUp() override { r.g.window.DataFolder = dir.path(); }
    void write(const QString& name, const QByteArray& bytes)
    {
        // `write` creates the Partije subfolder before the file. An `ASSERT` failure here returns
        // from `write` only.
        QDir(dir.path()).mkpath(QStringLiteral("Partije"));
        QFile f(dir.path() + QStringLiteral("/Partije/") + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    kvtest::ScratchDir dir;
    ClubRig r;
};

TEST_F(HandUpload, NoFolderSendsNothing)
{
    // With no Partije folder, not even the empty answer is sent.
    r.service(QStringLiteral("842"));
    EXPECT_TRUE(r.view.sent.isEmpty());
}

TEST_F(HandUpload, SendsTheFirstMatchingFileOrTheEmptyAnswer)
{
    write(QStringLiteral("Part000042-Ana       -Boris     -Pera      -150-2"), QByteArray("prva\x01" "cdef"));
    write(QStringLiteral("Part000042-Ana       -Boris     -Pera      -150-3"), QByteArray("druga"));
    write(QStringLiteral("Part000043-X-3"), QByteArray("treca"));
    // Game 42 sends the "-2" file as `Chr(1)` + "6" + name + "," + contents, keeping the `\x01`
    // byte; the "-3" file is not sent. Games 99 and −1 match no file and get `Chr(1)` + "6" alone.
    r.service(QStringLiteral("842"));
    r.service(QStringLiteral("899"));
    r.service(QStringLiteral("8-1"));
    const QString none = QString(Chr(1)) + QStringLiteral("6");
    EXPECT_EQ(r.view.sent,
              (QStringList{none + QStringLiteral("Part000042-Ana       -Boris     -Pera      -150-2,prva") + Chr(1)
                               + QStringLiteral("cdef"),
                           none, none}));
}

TEST_F(HandUpload, AFileHoldingTheMessageEndIsNotSent)
{
    write(QStringLiteral("Part000042-x-1"), QByteArray("ab\xFF" "cd"));
    // A file holding byte `0xFF` is withheld, and the empty answer goes out instead.
    r.service(QStringLiteral("842"));
    EXPECT_EQ(r.view.sent, QStringList{QString(Chr(1)) + QStringLiteral("6")});
}

TEST_F(HandUpload, OutboxIsDeletedOnTheServersWord)
{
    const QString path = dir.file(QStringLiteral("Part.dat"));
    r.service(QStringLiteral("S"));  // no file: nothing
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    // The server's "S" deletes `Part.dat` in the data folder. When the file is absent, nothing
    // happens.
    r.service(QStringLiteral("S"));
    EXPECT_FALSE(QFile::exists(path));
}

TEST(MemberServices, FriendshipProposalAsksOnTheLobbyPanel)
{
    ClubRig r;
    // A friendship proposal opens the lobby panel with the key "Pristajete:" and stores "0Mika" as
    // the pending request.
    r.service(QStringLiteral("D1Mika"));
    EXPECT_EQ(r.F9.Label7.Caption, QStringLiteral("Igrač Mika predlaže da budete prijatelji!"));
    EXPECT_EQ(r.F9.Frame1.Caption, QStringLiteral("Pristajete:"));
    EXPECT_TRUE(r.F9.Picture8.Visible);
    EXPECT_EQ(r.g.lobby.PendingConfirmRequest, QStringLiteral("0Mika"));
    r.g.lobby.FriendRequestTarget = QStringLiteral("Zoki");
    // "D4" prints a refusal naming the stored friendship target, Zoki. "D9" prints nothing.
    r.service(QStringLiteral("D4"));
    r.service(QStringLiteral("D9"));
    EXPECT_EQ(r.view.texts(), QStringList{QStringLiteral("Server: ne može predlog, Zoki ima drugu grupu prijatelja!")});
}

TEST(MemberServices, JudgingCountSwitchesTheLoadItem)
{
    ClubRig r;
    // A judging count of 0 disables the load item, and 3 enables it.
    r.service(QStringLiteral("P0"));
    EXPECT_FALSE(r.frmMenu.mnSUcitajPartiju.Enabled);
    r.service(QStringLiteral("P3"));
    EXPECT_TRUE(r.frmMenu.mnSUcitajPartiju.Enabled);
    r.service(QStringLiteral("R") + kvtest::chars({0, 1, 2}));
    EXPECT_EQ(r.view.texts().last(), QStringLiteral("Server: Obrisana je partija broj: 102"));
    // The three messages together played two sounds.
    EXPECT_EQ(r.view.sounds.size(), 2);
}

TEST(MemberServices, SpectatorCancelledFreesTheFirstMatchingSlotOnly)
{
    ClubRig r;
    r.table->PendingSpectators = {QStringLiteral("A"), QStringLiteral("Mika"), QStringLiteral("Mika"), {}, {}};
    // "C0" leaves the slots as they are, and "C1" with an unknown name matches nothing. "C1Mika"
    // clears slot 1 only, so the duplicate in slot 2 remains.
    r.service(QStringLiteral("C0Mika"));
    r.service(QStringLiteral("C1Nema"));
    EXPECT_EQ(r.table->PendingSpectators[1], QStringLiteral("Mika"));
    r.service(QStringLiteral("C1Mika"));
    EXPECT_TRUE(r.table->PendingSpectators[1].isEmpty());
    EXPECT_EQ(r.table->PendingSpectators[2], QStringLiteral("Mika"));
}

TEST(MemberServices, InvisibleTimeUpEndsTheConnection)
{
    ClubRig r;
    r.online(QStringLiteral("Mika"));
    r.g.session.IsConnected = true;
    r.F9.Timer1Enabled = true;
    // "G" closes the socket, drops the connection, stops the timer and empties the member grid.
    r.service(QStringLiteral("G"));
    EXPECT_FALSE(r.g.session.IsConnected);
    EXPECT_FALSE(r.F9.Timer1Enabled);
    EXPECT_EQ(r.F9.Grid1.Rows(), 0);
    EXPECT_TRUE(r.view.calls.contains(QStringLiteral("CloseServerSocket")));
}

TEST(LastTenGames, EmptyBodyShowsTitleHeaderAndRules)
{
    ClubRig r;
    // An empty body still gives a title, a 58-character header and two 58-dash rules, and it shows
    // the info pane.
    r.service(QStringLiteral("X"));
    const QStringList t = r.view.texts();
    ASSERT_EQ(t.size(), 4);
    EXPECT_EQ(t[1].size(), 58);
    EXPECT_EQ(t[2], QString(58, QLatin1Char('-')));
    EXPECT_EQ(t[3], t[2]);
    EXPECT_TRUE(r.view.infoShown);
}

TEST(LastTenGames, RecordsAndAShortLastRecord)
{
    ClubRig r;
    const QString rec = kv::padRight(QStringLiteral("Ana"), 10) + kv::padRight(QStringLiteral("Boris"), 10)
                        + kv::padRight(QStringLiteral("Ceca"), 10) + kv::EncodeInt16(-12) + kv::EncodeInt16(340)
                        + kv::EncodeInt16(0) + kv::PackDigitPairs(QStringLiteral("0150"));
    // Checking the length makes the appended "Mika" start a second, short record.
    ASSERT_EQ(rec.size(), 41);
    r.club->Poslednih10Partija(rec + QStringLiteral("Mika"));
    const QStringList t = r.view.texts();
    // The output has six lines: title, header, rule, two rows and a closing rule.
    ASSERT_EQ(t.size(), 6);
    EXPECT_EQ(t[3], QStringLiteral("Ana        Boris      Ceca         -12   340     0    150"));
    // Missing names and results are empty, the missing bule 0.
    EXPECT_EQ(t[4], QStringLiteral("Mika") + QString(21, QLatin1Char(' ')) + QStringLiteral("     0"));
}

TEST(DailyReminder, FireworksOnlyWhenTheUserIsNamedWithAComma)
{
    const QString sep(Chr(254));
    const QString nl(Chr(10));
    ClubRig r;
    r.club->Podsetnik(QStringLiteral("Mika, 300 Pera 200") + nl + QStringLiteral("Ana +15") + sep + QStringLiteral("Sutra turnir"));
    EXPECT_EQ(r.view.texts(), (QStringList{QStringLiteral("Podsetnik: Sutra turnir"), QStringLiteral(" "),
                                           QStringLiteral("Najaktivniji prethodnog dana:    Mika, 300 Pera 200 bula"),
                                           QStringLiteral("Najuspešniji prethodnog dana: Ana +15 povećan rejting")}));
    EXPECT_TRUE(r.view.calls.isEmpty());
    // "Pera, 300" starts them. The short second line "Ana" is not shown, so this call adds three
    // lines to the earlier four.
    r.club->Podsetnik(QStringLiteral("Pera, 300") + nl + QStringLiteral("Ana") + sep + QStringLiteral("x"));
    EXPECT_EQ(r.view.calls, QStringList{QStringLiteral("RadiVatromet")});
    EXPECT_EQ(r.view.lines.size(), 7);  // a short line 1 is not shown
    r.view.clear();
    // Without a newline only the reminder prints. An empty text still prints "Podsetnik: ".
    r.club->Podsetnik(QStringLiteral("Pera, 300") + sep + QStringLiteral("samo ovo"));
    r.club->Podsetnik(QString());
    EXPECT_EQ(r.view.texts(), (QStringList{QStringLiteral("Podsetnik: samo ovo"), QStringLiteral("Podsetnik: ")}));
}

}  // namespace
