// Hands the disk refuses: kept by the client and counted as played, read by
// the previous-hands view and the complaint as written ones, changed by a
// fall taken over, and written in their places once there is room. The
// disk is the process's file size limit (FullDisk), which refuses a rewrite
// in place too.
#include "RecordsRig.h"
#include "ScoredHand.h"

#include "support/FullDisk.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using kvtest::FullDisk;
using kvtest::RecordsRig;

namespace {

// Hand `hand` of the game: scored, told apart from the others by its value
// (and its report when given).
kv::HandRecord playHand(RecordsRig& r, int hand, bool diskFull, const QString& report = {})
{
    kvtest::scoredHand(*r.engine, 10);
    r.engine->HandValue = 100 + hand;
    if (!report.isEmpty())
        r.engine->Izvestaj[0].Caption = report;
    const kv::HandRecord played = kv::BuildHandRecord(*r.engine, r.g);
    if (diskFull) {
        FullDisk disk;
        EXPECT_TRUE(disk.full());
        r.engine->SaveHandRecord(false);
    } else {
        r.engine->SaveHandRecord(false);
    }
    return played;
}

QStringList fileHands(const QString& path)
{
    QStringList hands;
    for (int n = 1; n <= kv::HandRecordCount(path); ++n)
        hands << kv::ReadHandRecord(path, n)->text();
    return hands;
}

QStringList texts(const QList<kv::HandRecord>& records)
{
    QStringList t;
    for (const kv::HandRecord& r : records)
        t << r.text();
    return t;
}

}  // namespace

// Two hands refused, then room: the notice names them while they are kept,
// and the file then holds every hand in order, each as it was played.
TEST(KeptHands, TwoHandsRefusedAreWrittenInTheirPlacesOnceThereIsRoom)
{
    RecordsRig r;
    const QString path = r.replay->GameFilePath();
    QList<kv::HandRecord> played;
    played << playHand(r, 1, false);
    played << playHand(r, 2, true);
    EXPECT_TRUE(r.engine->Notice.Label.Visible);
    EXPECT_EQ(r.engine->Notice.Label.Caption,
              "Ruka 2 nije upisana: disk je ne prima. Čuva se dok se na disku ne oslobodi mesto.");
    played << playHand(r, 3, true);
    EXPECT_EQ(r.g.table.HandNumber, 3);
    EXPECT_EQ(r.replay->lblRuka[1].Caption, "(3)");
    EXPECT_EQ(QFileInfo(path).size(), 145);
    EXPECT_EQ(r.engine->Notice.Label.Caption,
              "Ruke 2 i 3 nisu upisane: disk ih ne prima. Čuvaju se dok se na disku ne oslobodi mesto.");

    played << playHand(r, 4, false);
    EXPECT_EQ(r.g.table.HandNumber, 4);
    EXPECT_EQ(fileHands(path), texts(played));
    EXPECT_FALSE(r.engine->Notice.Label.Visible);
    EXPECT_TRUE(r.engine->Notice.Label.Caption.isEmpty());
}

// A first hand refused leaves no file: the review lists no game, and the
// hand is written first once there is room.
TEST(KeptHands, AFirstHandRefusedLeavesNoGameInTheReview)
{
    RecordsRig r;
    const QString path = r.replay->GameFilePath();
    QList<kv::HandRecord> played;
    played << playHand(r, 1, true);
    EXPECT_EQ(r.g.table.HandNumber, 1);
    EXPECT_FALSE(QFileInfo::exists(path));
    r.review->FillList();
    EXPECT_EQ(r.session->GridPP.Rows(), 1) << "the header row alone";

    played << playHand(r, 2, false);
    EXPECT_EQ(fileHands(path), texts(played));
}

// A fall taken over rewrites the hand's record: a kept hand's kept record,
// or a written hand whose rewrite in place the disk refused; either is in
// the file as rewritten once there is room.
TEST(KeptHands, AFallTakenOverChangesTheRecordTheDiskRefused)
{
    for (const bool handKept : {true, false}) {
        SCOPED_TRACE(handKept ? "the hand was kept" : "the hand was written");
        RecordsRig r;
        const QString path = r.replay->GameFilePath();
        const kv::HandRecord first = playHand(r, 1, false);
        playHand(r, 2, handKept);
        r.engine->Izvestaj[6].Caption = QStringLiteral("2");
        const kv::HandRecord rewritten = kv::BuildHandRecord(*r.engine, r.g);
        {
            FullDisk disk;
            ASSERT_TRUE(disk.full());
            r.engine->SaveHandRecord(true);
        }
        EXPECT_EQ(r.g.table.HandNumber, 2);
        EXPECT_EQ(r.replay->keptHands().Kept(path), QList<int>{2});
        const std::optional<kv::HandRecord> kept = r.replay->keptHands().Read(path, 2);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->text(), rewritten.text());

        const kv::HandRecord third = playHand(r, 3, false);
        EXPECT_EQ(fileHands(path), texts({first, rewritten, third}));
    }
}

// "Prethodne ruke" (F8) shows the kept last hand, and a complaint about it
// carries that hand under its own number.
TEST(KeptHands, ThePreviousHandsViewAndTheComplaintReadAKeptHand)
{
    RecordsRig r;
    playHand(r, 1, false);
    const kv::HandRecord second = playHand(r, 2, true, QStringLiteral("Boris je igrao"));
    r.replay->mnPrethodneRuke_Click();
    EXPECT_EQ(r.replay->lblRuka[0].Caption, "2");
    EXPECT_EQ(r.replay->lblRuka[1].Caption, "(2)");
    EXPECT_EQ(r.replay->lblIzvestaj[0].Caption, "Boris je igrao");
    EXPECT_EQ(r.replay->ComplaintHandNumber, 2);
    EXPECT_EQ(r.replay->ComplaintHandRecord, kv::ComplaintHandText(second, r.g.session.CurrentGameId, 2));
    // Stepping back reads the written hand.
    r.replay->cmdRuka_Click(0, false);
    EXPECT_EQ(r.replay->lblRuka[0].Caption, "1");
    EXPECT_EQ(r.replay->lblIzvestaj[0].Caption, "Ana je igrala");
    EXPECT_EQ(r.replay->ComplaintHandNumber, 0);
}

// A game resumed after the program ended with hands still kept: the server
// counts more hands than the file holds. The next hand goes at the file's
// end, with no bytes between; the hands lost are named; the view finds the
// hand by its number.
TEST(KeptHands, AHandPastTheFilesEndGoesAtItsEndAndTheLostHandsAreNamed)
{
    RecordsRig r;
    const QString path = r.replay->GameFilePath();
    QList<kv::HandRecord> played;
    played << playHand(r, 1, false) << playHand(r, 2, false);
    // The resume restores the server's count.
    r.g.table.HandNumber = 4;
    played << playHand(r, 5, false);
    EXPECT_EQ(r.g.table.HandNumber, 5);
    EXPECT_EQ(fileHands(path), texts(played));
    EXPECT_FALSE(kvtest::fileBytes(path).contains(QByteArray(145, '\0')));
    EXPECT_TRUE(r.engine->Notice.Label.Visible);
    EXPECT_EQ(r.engine->Notice.Label.Caption,
              "Ruke 3 i 4 ove partije nisu sačuvane: program je zatvoren pre nego što su upisane.");

    r.replay->mnPrethodneRuke_Click();
    EXPECT_EQ(r.replay->ComplaintHandRecord, kv::ComplaintHandText(played[2], r.g.session.CurrentGameId, 5));
    EXPECT_FALSE(r.replay->keptHands().Read(path, 4));
    EXPECT_EQ(r.replay->keptHands().Read(path, 2)->text(), played[1].text());

    // The next hand follows it.
    played << playHand(r, 6, false);
    EXPECT_EQ(fileHands(path), texts(played));
}

// Hands still kept when the game ends are named in the lobby, and in the
// box that ends the program; the box's last try writes them.
TEST(KeptHands, HandsStillKeptAtTheGamesEndAreNamedInTheLobbyAndForTheBox)
{
    RecordsRig r;
    const QString path = r.replay->GameFilePath();
    QList<kv::HandRecord> played;
    played << playHand(r, 1, true) << playHand(r, 2, true);
    {
        FullDisk disk;
        ASSERT_TRUE(disk.full());
        r.replay->GameLeft();
    }
    EXPECT_EQ(r.view.lobby, QStringList{"Ruke 1 i 2 partije 42 nisu upisane: disk ih ne prima. Čuvaju se dok se "
                                        "na disku ne oslobodi mesto."});
    EXPECT_EQ(r.replay->KeptHandsLines(), QStringList{"Ruke 1 i 2 partije 42 nisu upisane: disk ih ne prima."});
    r.replay->WriteKeptHands();
    EXPECT_EQ(fileHands(path), texts(played));
    EXPECT_TRUE(r.replay->KeptHandsLines().isEmpty());

    // A game left with its hands written says nothing.
    r.view.lobby.clear();
    r.replay->GameLeft();
    EXPECT_TRUE(r.view.lobby.isEmpty());
}

// The member clicks the notice away; it comes back with a line it did not
// hold, not with a change of a line it holds.
TEST(KeptHands, TheNoticeClickedAwayComesBackWithANewLineOnly)
{
    RecordsRig r;
    playHand(r, 1, true);
    ASSERT_TRUE(r.engine->Notice.Label.Visible);
    r.engine->Notice.Click();
    playHand(r, 2, true);
    EXPECT_FALSE(r.engine->Notice.Label.Visible);
    EXPECT_TRUE(r.engine->Notice.Label.Caption.startsWith("Ruke 1 i 2 "));
    r.engine->Notice.SetLine(kv::RecordNotice::PendingRecord, QStringLiteral("Part.dat"));
    EXPECT_TRUE(r.engine->Notice.Label.Visible);
    EXPECT_EQ(r.engine->Notice.Label.Caption.count('\n'), 1);
}
