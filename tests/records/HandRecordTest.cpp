// The hand record: its 145-byte layout as the writer fills it from the table,
// the file it goes to, and reading it back within the file's bounds.
#include "RecordsRig.h"
#include "ScoredHand.h"

#include "engine/GameFileName.h"
#include "protocol/Codecs.h"
#include "protocol/ReportCompression.h"
#include "records/ReplayCells.h"
#include "support/FullDisk.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using kv::Chr;
using kvtest::RecordsRig;
using kvtest::scoredHand;

TEST(HandRecordLayout, FieldsStandAtTheirOffsets)
{
    struct Case {
        const char* what;
        int played;
        bool allPassed;
        QString fallMark;
    };
    const Case cases[] = {
        {"all tricks played", 10, false, "0"},
        {"claimed after four tricks", 4, false, "0"},
        {"fall taken over by seat 2", 10, false, "2"},
        {"seat 1 penalised himself", 10, false, "3"},
        {"everybody passed", 0, true, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordsRig r;
        kv::TableEngine& e = *r.engine;
        scoredHand(e, c.played, c.fallMark);
        if (c.allPassed) {
            e.FinalCalls = {QString(), QStringLiteral("Dalje"), QStringLiteral("Dalje"), QStringLiteral("Dalje")};
            e.DiscardedCards.clear();
            e.SeatHandResults = {};
            e.TrickRecords = kv::TableEngine::EmptyTrickRecords();
            e.HandValue = 0;
        }
        e.SaveHandRecord(false);
        const QByteArray bytes = kvtest::fileBytes(r.replay->GameFilePath());
        ASSERT_EQ(bytes.size(), 145);
        const QString text = kv::decodeCp1250(bytes);
        EXPECT_EQ(text.mid(0, 1), "2");
        EXPECT_EQ(text.mid(1, 32), e.DealRecord);
        // The played cards carry their mark, the unplayed ones none.
        for (int t = 1; t <= 10; ++t)
            EXPECT_EQ(kv::Asc(text[t]) >= 88, t <= c.played) << t;
        EXPECT_EQ(text.mid(33, 2), c.allPassed ? "cc" : "NO");
        EXPECT_EQ(kv::UnpackDigitPairs(text.mid(35, 3)), c.allPassed ? "000000" : "020099");
        EXPECT_EQ(text.mid(38, 3), c.allPassed ? QString(3, Chr(0)) : QString() + Chr(6) + Chr(3) + Chr(1));
        for (int t = 1; t <= 10; ++t)
            EXPECT_EQ(text.mid(41 + 5 * (t - 1), 5) == "ccccc", t > c.played) << t;
        EXPECT_EQ(text.mid(91, 3), c.allPassed ? "000" : "004");
        EXPECT_EQ(kv::DecodeInt16(text.mid(94, 3)), "0");
        EXPECT_EQ(kv::DecodeInt16(text.mid(97, 3)), "-12");
        EXPECT_EQ(kv::DecodeInt16(text.mid(118, 3)), "100");
        const QStringList report = kv::ExpandReportText(text.mid(121, 24), {"Ana", "Boris", "Ceca"}, 0)
                                       .split(kv::ListSeparator());
        ASSERT_GE(report.size(), 7);
        EXPECT_EQ(report[0], "Ana je igrala");
        EXPECT_EQ(report[6], c.fallMark);
    }
}

TEST(HandRecordLayout, ValuesAreCutOrPaddedToTheirFields)
{
    RecordsRig r;
    kv::TableEngine& e = *r.engine;
    scoredHand(e, 10);
    const struct {
        int value;
        const char* stored;
    } values[] = {{7, "007"}, {999, "999"}, {1234, "123"}, {-5, "-00"}};
    for (const auto& v : values) {
        e.HandValue = v.value;
        EXPECT_EQ(kv::BuildHandRecord(e, r.g).Value, v.stored);
    }
    // A long report loses its tail; a short deal is padded with blanks.
    e.Izvestaj[1].Caption = QString(40, QLatin1Char('x'));
    e.DealRecord = QStringLiteral("0123");
    const kv::HandRecord rec = kv::BuildHandRecord(e, r.g);
    EXPECT_EQ(rec.text().size(), 145);
    EXPECT_EQ(rec.Report.size(), 24);
    EXPECT_EQ(rec.Deal, QStringLiteral("0123").leftJustified(32));
}

// The record in the place of a hand lost with an earlier run, as a reader
// that knows nothing of it takes it (an older version of the program, the
// server that asks for the file): a hand with no dealer, no card, no call,
// no trick and zero totals, whose report says it was not kept; without the
// message end, so the file is still sent whole.
TEST(HandRecordLayout, TheRecordOfALostHandReadsAsAnEmptyHandThatSaysSo)
{
    const QByteArray bytes = kv::HandRecord::NotKept().toBytes();
    ASSERT_EQ(bytes.size(), 145);
    EXPECT_FALSE(bytes.contains(char(255)));
    const kv::HandRecord r = kv::HandRecord::fromBytes(bytes);
    EXPECT_TRUE(r.IsNotKept());
    EXPECT_EQ(kv::seatDigit(r.Dealer[0]), 0);
    for (const QChar c : r.Deal + r.Discard)
        EXPECT_EQ(kv::cardCell(c), -1) << int(c.unicode());
    EXPECT_EQ(r.Discard, "cc");
    EXPECT_EQ(kv::UnpackDigitPairs(r.CallCodes), "999999");
    EXPECT_EQ(kv::UnpackDigitPairs(r.Results), "000000");
    EXPECT_EQ(r.Tricks, QString(50, QLatin1Char('c')));
    for (int j = 0; j < 9; ++j)
        EXPECT_EQ(kv::DecodeInt16(r.Scores.mid(3 * j, 3)), "0") << j;
    const QStringList report =
        kv::ExpandReportText(r.Report, kv::SeatNames{"Ana", "Boris", "Ceca"}, 0).split(kv::ListSeparator());
    EXPECT_EQ(report.value(0), "Ruka nije sačuvana.");
    EXPECT_TRUE(report.mid(1).join(QString()).trimmed().isEmpty());
}

TEST(HandRecordWriter, FirstHandCreatesThePrivateFolderAndEnablesTheReplay)
{
    RecordsRig r;
    kv::TableEngine& e = *r.engine;
    e.frmMenu.mnPrethodneRuke.Enabled = false;
    e.lblF[2].Enabled = false;
    e.PicF[2].Enabled = false;
    ASSERT_FALSE(QDir(r.partije()).exists());
    scoredHand(e, 10);
    e.SaveHandRecord(false);
    EXPECT_EQ(r.g.table.HandNumber, 1);
    EXPECT_EQ(r.replay->lblRuka[1].Caption, "(1)");
    EXPECT_TRUE(e.frmMenu.mnPrethodneRuke.Enabled);
    EXPECT_TRUE(e.lblF[2].Enabled);
    EXPECT_TRUE(e.lblF[2].FontBold);
    EXPECT_TRUE(e.PicF[2].Enabled);
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_FALSE(QFileInfo(r.partije()).permissions() & others) << "the folder is the user's alone";
    EXPECT_EQ(kv::HandRecordCount(r.replay->GameFilePath()), 1);
}

TEST(HandRecordWriter, RewriteReplacesOnlyTheLastRecord)
{
    RecordsRig r;
    kv::TableEngine& e = *r.engine;
    scoredHand(e, 10);
    e.SaveHandRecord(false);
    e.HandValue = 8;
    e.SaveHandRecord(false);
    const QByteArray first = kvtest::fileBytes(r.replay->GameFilePath()).left(145);
    e.Izvestaj[6].Caption = QStringLiteral("4");
    e.SaveHandRecord(true);
    EXPECT_EQ(r.g.table.HandNumber, 2);
    EXPECT_EQ(r.replay->lblRuka[1].Caption, "(2)");
    const QByteArray bytes = kvtest::fileBytes(r.replay->GameFilePath());
    ASSERT_EQ(bytes.size(), 290);
    EXPECT_EQ(bytes.left(145), first);
    const auto second = kv::ReadHandRecord(r.replay->GameFilePath(), 2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Value, "008");
    EXPECT_TRUE(kv::ExpandReportText(second->Report, {"Ana", "Boris", "Ceca"}, 0).contains("4" + QString(kv::ListSeparator())));
}

TEST(HandRecordWriter, SpectatorsAndUndealtHandsRecordNothing)
{
    RecordsRig spectator(4);
    spectator.g.session.IsSpectating = true;
    scoredHand(*spectator.engine, 10);
    spectator.engine->SaveHandRecord(false);
    EXPECT_EQ(spectator.g.table.HandNumber, 0);
    EXPECT_FALSE(QDir(spectator.partije()).exists());

    RecordsRig undealt;
    undealt.engine->SaveHandRecord(false);
    EXPECT_EQ(undealt.g.table.HandNumber, 0);
    EXPECT_FALSE(QDir(undealt.partije()).exists());
}

// A hand that cannot be stored counts all the same: its number went to the
// server with the game's record.
TEST(HandRecordWriter, AHandThatCannotBeStoredIsCountedAndKept)
{
    RecordsRig r;
    // A plain file where the folder should be: nothing can be written.
    QFile blocker(r.partije());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    scoredHand(*r.engine, 10);
    r.engine->SaveHandRecord(false);
    EXPECT_EQ(r.g.table.HandNumber, 1);
    EXPECT_EQ(r.replay->lblRuka[1].Caption, "(1)");
    EXPECT_EQ(r.replay->keptHands().Kept(r.replay->GameFilePath()), QList<int>{1});
}

// A hand met by a full disk with room for part of its record: the hand is
// kept and counted, the file cut back to the earlier hands, which read as
// they were, and the next hand writes both in their places.
TEST(HandRecordWriter, AHandMetByAFullDiskIsCountedAndTheEarlierHandsStay)
{
    RecordsRig r;
    scoredHand(*r.engine, 10);
    r.engine->SaveHandRecord(false);
    r.engine->SaveHandRecord(false);
    const QString path = r.replay->GameFilePath();
    const QByteArray before = kvtest::fileBytes(path);
    ASSERT_EQ(before.size(), 2 * 145);
    r.engine->HandValue = 7;
    const kv::HandRecord third = kv::BuildHandRecord(*r.engine, r.g);
    {
        kvtest::FullDisk disk(2 * 145 + 100);
        ASSERT_TRUE(disk.full());
        r.engine->SaveHandRecord(false);
    }
    EXPECT_EQ(r.g.table.HandNumber, 3);
    EXPECT_EQ(r.replay->lblRuka[1].Caption, "(3)");
    EXPECT_EQ(kvtest::fileBytes(path), before) << "the cut record's part is gone";
    r.engine->HandValue = 8;
    r.engine->SaveHandRecord(false);
    EXPECT_EQ(r.g.table.HandNumber, 4);
    EXPECT_EQ(QFileInfo(path).size(), 4 * 145);
    EXPECT_EQ(kv::ReadHandRecord(path, 3)->text(), third.text());
    EXPECT_EQ(kv::ReadHandRecord(path, 4)->Value, "008");
}

TEST(HandRecordFile, CountIsWholeRecordsAndAPartialLastRecordIsNoHand)
{
    RecordsRig r;
    scoredHand(*r.engine, 10);
    r.engine->SaveHandRecord(false);
    r.engine->SaveHandRecord(false);
    const QString path = r.replay->GameFilePath();
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(QByteArray(100, 'x'));  // a write cut off by a crash
    }
    EXPECT_EQ(kv::HandRecordCount(path), 2);
    EXPECT_TRUE(kv::ReadHandRecord(path, 2));
    EXPECT_FALSE(kv::ReadHandRecord(path, 3));
    EXPECT_FALSE(kv::ReadHandRecord(path, 0));
    EXPECT_FALSE(kv::ReadHandRecord(path, -1));
    EXPECT_EQ(kv::HandRecordCount(r.data.file("missing")), 0);
    // The next hand takes the partial record's place.
    r.engine->SaveHandRecord(false);
    EXPECT_EQ(QFileInfo(path).size(), 3 * 145);
    EXPECT_EQ(kv::ReadHandRecord(path, 3)->text(), kv::ReadHandRecord(path, 2)->text());
}

TEST(GameFileName, NamesMapOneCharacterForOne)
{
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {"Ana", "Ana"},
        {"Ce/ca", "Ce_ca"},
        {QString("a") + QChar(0) + "b", "a_b"},
        {"tab\there", "tab_here"},
        {QString("x") + Chr(127) + Chr(129), "x__"},
        {"Đorđe?*!.", "Đorđe?*!."},
        {"..", ".."},
        {"a\\b c", "a\\b c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kv::FileSafeName(c.in), c.out) << c.in.toStdString();
}

TEST(GameFileName, PartsReadBackAndTheServerLookupFindsTheFile)
{
    RecordsRig r;
    r.g.table.PlayerNames = {QString(), "Šćepan", "Ne/ko", "Žika*"};
    // The table fills the names in as the seats are announced.
    r.engine->ReviewFileName = "Part000042-" + QString(32, ' ') + "-030-2";
    r.engine->HandleTableRelayMessage("J21" + QString(Chr(4)) + "Ne/ko");
    r.g.session.MySeat = 2;
    const QString name = r.engine->ReviewFileName;
    const kv::GameFileParts parts = kv::ParseGameFileName(name);
    EXPECT_EQ(parts.GameNumber, "000042");
    EXPECT_EQ(parts.Names[3], "Žika*");
    EXPECT_EQ(parts.Names[2], "Ne_ko");
    EXPECT_EQ(parts.Bule, "030");
    EXPECT_EQ(parts.Seat, 2);
    EXPECT_EQ(kv::ParseGameFileName("Part12").Seat, 2);
    EXPECT_EQ(kv::ParseGameFileName("").Names[1], "");

    // Whatever the table holds as the name, the file stays in the folder.
    r.engine->ReviewFileName = "Part0/../x";
    scoredHand(*r.engine, 10);
    r.engine->SaveHandRecord(false);
    EXPECT_EQ(QDir(r.partije()).entryList({"Part0*"}, QDir::Files), QStringList{"Part0_.._x"});
}
