// Hands the disk refuses: kept by the client and counted as played, read by
// the previous-hands view and the complaint as written ones, changed by a
// fall taken over, and written in their places once there is room; hands
// that went with an earlier run keep their numbers in every later run. The
// disk is the process's file size limit (FullDisk), which refuses a rewrite
// in place too.
#include "RecordsRig.h"
#include "ScoredHand.h"

#include "ReplayShown.h"
#include "support/FullDisk.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <map>
#include <memory>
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
// counts more hands than the file holds. Each lost hand's place gets a
// record that holds no hand, so the hand written after them is the record
// of its own number; the lost hands are named once, and a refused write
// there names them no second time when it is tried again.
TEST(KeptHands, AHandPastTheFilesEndLeavesARecordThatHoldsNoHandInEachLostPlace)
{
    RecordsRig r;
    const QString path = r.replay->GameFilePath();
    QList<kv::HandRecord> played;
    played << playHand(r, 1, false) << playHand(r, 2, false);
    // The resume restores the server's count; the disk is still full.
    r.g.table.HandNumber = 4;
    const kv::HandRecord fifth = playHand(r, 5, true);
    EXPECT_EQ(kv::HandRecordCount(path), 2);
    EXPECT_EQ(r.replay->keptHands().Kept(path), QList<int>{5});
    const QString lost = "Ruke 3 i 4 ove partije nisu sačuvane: program je zatvoren pre nego što su upisane.";
    EXPECT_EQ(r.engine->Notice.Lines[kv::RecordNotice::LostHands], lost);
    r.engine->Notice.Click();
    {
        // Tried once more (the box's last try), still refused.
        FullDisk disk;
        ASSERT_TRUE(disk.full());
        r.replay->WriteKeptHands();
    }
    EXPECT_EQ(kv::HandRecordCount(path), 2);

    // Room again: the places of the lost hands, then the kept hand.
    const kv::HandRecord sixth = playHand(r, 6, false);
    played << kv::HandRecord::NotKept() << kv::HandRecord::NotKept() << fifth << sixth;
    EXPECT_EQ(fileHands(path), texts(played));
    EXPECT_FALSE(r.engine->Notice.Label.Visible) << "the lost hands are not named again";
    EXPECT_EQ(r.engine->Notice.Lines[kv::RecordNotice::LostHands], lost);

    EXPECT_FALSE(r.replay->keptHands().Read(path, 4));
    EXPECT_EQ(r.replay->keptHands().Read(path, 5)->text(), fifth.text());
    EXPECT_EQ(r.replay->keptHands().HandCount(path), 6);
}

// One game over three runs of the program, each run a new keeper and new
// readers over the same data folder. Run 1 writes hands 1 and 2; the disk
// refuses 3 and 4, and the run ends with them kept. Run 2 resumes the game
// at the server's count, finds them lost and plays 5 and 6; run 3 resumes
// at 6 and plays 7. In runs 2 and 3 the previous-hands view, the review
// and the complaint give each hand its own number, a lost hand shows as
// not kept, and run 3 names nothing lost.
TEST(KeptHands, HandsLostWithAnEarlierRunKeepTheirNumbersInEveryLaterRun)
{
    kvtest::ScratchDir folder;
    std::map<int, kv::HandRecord> played;
    const auto report = [](int hand) { return QStringLiteral("Igrana ruka %1").arg(hand); };
    // A run of the program: a new table and its readers over the folder.
    const auto run = [&](int resumedAt) {
        auto r = std::make_unique<RecordsRig>();
        r->g.window.DataFolder = folder.path();
        r->g.table.HandNumber = resumedAt;
        return r;
    };
    const auto play = [&](RecordsRig& r, int hand, bool diskFull) {
        played[hand] = playHand(r, hand, diskFull, report(hand));
    };
    // What the view shows of hand n: its report line, or that it is not kept.
    const auto expectShown = [&](const RecordsRig& r, int n) {
        SCOPED_TRACE(QStringLiteral("hand %1").arg(n).toStdString());
        const kv::ReplayModel& v = *r.replay;
        EXPECT_EQ(v.lblRuka[0].Caption, QString::number(n));
        const QStringList shown = kvtest::ShownOfAHand(v, *r.engine);
        if (played.count(n)) {
            EXPECT_EQ(v.lblIzvestaj[0].Caption, report(n));
            EXPECT_TRUE(shown.contains("Grid4"));
        } else {
            EXPECT_EQ(v.lblIzvestaj[0].Caption, "Ova ruka nije sačuvana.");
            EXPECT_EQ(v.lblIzvestaj[1].Caption, "Program je zatvoren pre");
            EXPECT_EQ(v.lblIzvestaj[2].Caption, "nego što je upisana.");
            for (const char* part : {"Grid4", "Grid6", "GridR1", "calls and tricks of seat 1"})
                EXPECT_FALSE(shown.contains(part)) << part;
        }
    };
    // "Prethodne ruke" at the table: the last hand, with the complaint about
    // it; then every hand round from the first.
    const auto expectPreviousHands = [&](RecordsRig& r, int hands) {
        SCOPED_TRACE("the previous-hands view");
        r.engine->Frame3.Visible = false;
        r.replay->mnPrethodneRuke_Click();
        expectShown(r, hands);
        EXPECT_EQ(r.replay->lblRuka[1].Caption, QStringLiteral("(%1)").arg(hands));
        EXPECT_EQ(r.replay->ComplaintHandNumber, hands);
        EXPECT_EQ(r.replay->ComplaintHandRecord,
                  kv::ComplaintHandText(played.at(hands), r.g.session.CurrentGameId, hands));
        for (int n = 1; n <= hands; ++n) {
            r.replay->cmdRuka_Click(1, false);
            expectShown(r, n);
            EXPECT_EQ(r.replay->ComplaintHandNumber, n == hands ? hands : 0);
        }
    };
    // "Pregled partija" away from the table: the game opened, every hand.
    const auto expectReview = [&](RecordsRig& r, int hands) {
        SCOPED_TRACE("the review");
        r.g.session.IsAtTable = false;
        r.review->PregledPartijaIzIgre();
        ASSERT_EQ(r.session->GridPP.Rows(), 2);
        r.review->GridPP_Click(1);
        r.review->cmdPregled_Click();
        EXPECT_EQ(r.g.table.HandNumber, hands);
        expectShown(r, hands);
        EXPECT_EQ(r.replay->lblRuka[1].Caption, QStringLiteral("(%1)").arg(hands));
        for (int n = 1; n <= hands; ++n) {
            r.review->cmdRuka_Click(1);
            expectShown(r, n);
        }
        r.review->cmdIzlazPregled_Click();
    };

    {
        SCOPED_TRACE("run 1");
        auto r = run(0);
        play(*r, 1, false);
        play(*r, 2, false);
        playHand(*r, 3, true, report(3));
        playHand(*r, 4, true, report(4));
        ASSERT_EQ(r->replay->keptHands().Kept(r->replay->GameFilePath()), (QList<int>{3, 4}));
    }
    {
        SCOPED_TRACE("run 2");
        auto r = run(4);
        // Before the run's first hand, resumed as it waits for the hand's
        // "OK": the last hand counted was lost, and no complaint is offered.
        r->engine->HandState[6] = 4;
        r->replay->mnPrethodneRuke_Click();
        expectShown(*r, 4);
        EXPECT_EQ(r->replay->ComplaintHandNumber, 0);
        EXPECT_FALSE(r->engine->PicF[3].Visible);
        play(*r, 5, false);
        EXPECT_EQ(r->engine->Notice.Label.Caption,
                  "Ruke 3 i 4 ove partije nisu sačuvane: program je zatvoren pre nego što su upisane.");
        play(*r, 6, false);
        expectPreviousHands(*r, 6);
        expectReview(*r, 6);
    }
    {
        SCOPED_TRACE("run 3");
        auto r = run(6);
        // Before the run's first hand: the last hand, as it was played, and
        // the complaint about it.
        r->engine->HandState[6] = 4;
        r->replay->mnPrethodneRuke_Click();
        expectShown(*r, 6);
        EXPECT_EQ(r->replay->ComplaintHandNumber, 6);
        EXPECT_EQ(r->replay->ComplaintHandRecord, kv::ComplaintHandText(played.at(6), r->g.session.CurrentGameId, 6));
        EXPECT_TRUE(r->engine->PicF[3].Visible);
        r->engine->HandState[6] = 0;
        play(*r, 7, false);
        EXPECT_TRUE(r->engine->Notice.Label.Caption.isEmpty()) << r->engine->Notice.Label.Caption.toStdString();
        EXPECT_FALSE(r->engine->Notice.Label.Visible);
        expectPreviousHands(*r, 7);
        expectReview(*r, 7);
    }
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

// A game ends with a hand kept (broken off while the disk was full); the
// next game's first hand finds room: the ended game's hand goes to its
// place in its own file before the new one, nothing stays kept, and the
// notice (here still holding the ended game's line) names nothing.
TEST(KeptHands, AHandKeptByAnEndedGameIsWrittenWithTheNextGamesHand)
{
    RecordsRig r;
    const QString pathA = r.replay->GameFilePath();
    QList<kv::HandRecord> playedA;
    playedA << playHand(r, 1, false) << playHand(r, 2, true, QStringLiteral("Boris je igrao"));
    {
        FullDisk disk;
        ASSERT_TRUE(disk.full());
        r.replay->GameLeft();
    }
    ASSERT_EQ(r.replay->keptHands().Kept(pathA), QList<int>{2});
    ASSERT_FALSE(r.engine->Notice.Label.Caption.isEmpty());

    r.g.session.CurrentGameId = QStringLiteral("000043");
    r.engine->ReviewFileName = RecordsRig::gameFile(QStringLiteral("000043"), 1);
    r.g.table.HandNumber = 0;
    const QString pathB = r.replay->GameFilePath();
    ASSERT_NE(pathA, pathB);
    const kv::HandRecord playedB = playHand(r, 1, false);

    EXPECT_EQ(fileHands(pathA), texts(playedA));
    EXPECT_EQ(QFileInfo(pathA).size(), 2 * QFileInfo(pathB).size()) << "two whole records";
    EXPECT_EQ(fileHands(pathB), texts({playedB}));
    EXPECT_TRUE(r.replay->keptHands().GamesWithKeptHands().isEmpty());
    EXPECT_TRUE(r.replay->KeptHandsLines().isEmpty());
    EXPECT_TRUE(r.engine->Notice.Label.Caption.isEmpty()) << r.engine->Notice.Label.Caption.toStdString();
    EXPECT_FALSE(r.engine->Notice.Label.Visible);
}

// The member clicks the notice away; it stands again when one of its lines
// tells something else (another hand kept, the record for the server), not
// when a line is told again as it was (a kept hand rewritten by a fall taken
// over).
TEST(KeptHands, TheNoticeClickedAwayComesBackWhenALineChanges)
{
    RecordsRig r;
    kv::RecordNotice& notice = r.engine->Notice;
    playHand(r, 1, true);
    ASSERT_TRUE(notice.Label.Visible);
    notice.Click();
    playHand(r, 2, true);
    EXPECT_TRUE(notice.Label.Visible);
    EXPECT_EQ(notice.Label.Caption,
        "Ruke 1 i 2 nisu upisane: disk ih ne prima. Čuvaju se dok se na disku ne oslobodi mesto.");

    notice.Click();
    r.engine->Izvestaj[6].Caption = QStringLiteral("2");
    {
        FullDisk disk;
        ASSERT_TRUE(disk.full());
        r.engine->SaveHandRecord(true);
    }
    EXPECT_FALSE(notice.Label.Visible);
    notice.SetLine(kv::RecordNotice::PendingRecord, QStringLiteral("Part.dat"));
    EXPECT_TRUE(notice.Label.Visible);
    EXPECT_EQ(notice.Label.Caption.count('\n'), 1);
}
