// The full record's fields and placeholders, the off-line outbox Part.dat,
// and the resume records the restore must take or refuse.
#include "RecordRig.h"
#include "SeededPlay.h"

#include "protocol/Codecs.h"
#include "table/GameRecord.h"
#include "table/SnapshotRestore.h"
#include "support/FullDisk.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kvtest;
using kv::Chr;

namespace {

// A table in card play: seat 2 declares, "231" plays, one trick done.
void midHand(kv::Globals& g, kv::TableEngine& e)
{
    // A fixed mid-hand state shared by every test here: 32 deck characters from Chr(48) to
    // Chr(79), counters whose padded digits the header test reads back, and one finished trick, so
    // each field of the record has a known value to look for.
    QString deck;
    for (int c = 48; c <= 79; ++c)
        deck += Chr(c);
    // DealRecord and DealtDeck hold the same text, so the restore finds the same deck whichever
    // one it reads; the phase 3 test sets them equal again after its other changes.
    e.DealtDeck = deck;
    e.DealRecord = deck;
    // MoveCounter 1234 and HandNumber 7 come back padded as "001234" and "0007" in the header's
    // digit pairs.
    e.MoveCounter = 1234;
    g.table.HandNumber = 7;
    // Elements 1 to 3 are written as "0061", "0000" and "9999"; 9999 fills all four digits of its
    // slot.
    g.table.PauseTotal = {0, 61, 0, 9999};
    e.ScoreRowCount = 5;
    e.FallTakenOver = QStringLiteral("1");
    // The refe marks and the 72-character sheet are written after the header, packed by
    // PackZeroRuns and split by Chr(238).
    g.table.RefeMarks = QStringLiteral("1000002");
    g.table.ScoreSheet = QString(72, QLatin1Char('0'));
    // Phase 16 shows up in the hand section's slot at positions 27 to 32; the malformed test below
    // puts an 'x' into the second digit of that 16.
    e.Phase = 16;
    e.PlayOrder = QStringLiteral("231");
    e.DefenderOrder = QStringLiteral("31");
    e.SeatToAct = 3;
    e.DealerSeat = 1;
    e.LastStatusCode = 27;
    e.TricksPlayed = 1;
    // Three captions of different kinds: a word, a single character and an empty one. They are
    // written as one character each, "j1r".
    e.Igrac[1].Caption = QStringLiteral("Pratim");
    e.Igrac[2].Caption = QStringLiteral("1");
    e.Igrac[3].Caption = QString();
    e.FinalCalls[2] = QStringLiteral("Igra Pik");
    // Five characters, the width of one trick's slot at hand position 107; later trick slots hold
    // "ccccc" until they are played.
    e.TrickRecords[1] = QStringLiteral("2") + Chr(48) + Chr(58) + Chr(68) + QStringLiteral("2");
    e.TrickCards[1] = QString(Chr(59));
    e.TrickCardBySeat[2] = QString(Chr(59));
    e.TrickSuits = {0, 2, 0, 0};
    // Element 5 is the slot the phase 3 test fills with the declarer's seat; element 4 is set
    // alongside it.
    e.HandState[5] = 2;
    e.HandState[4] = 2;
    e.Izvestaj[0].Caption = QStringLiteral("Boris igra Pik");
}
// Lets a rig that owns its own engine use the same state.
void midHand(RecordRig& r) { midHand(r.g, *r); }

// The hand section is everything after the first Chr(239). If that character is missing, indexOf
// gives -1 and the whole text is returned.
QString HandSection(const QString& record) { return record.mid(record.indexOf(Chr(239)) + 1); }

TEST(RecordLayout, HeaderCountersAndHandFieldsKeepTheirPlaces)
{
    RecordRig r(1);
    midHand(r);
    // The flag is the record's first character, ahead of the packed header.
    r->GameRecordFlag = 3;  // the record speaks for the seat that lost the connection
    kv::SaveP1(*r, 1);
    // SaveP1 sends exactly one request, "w" followed by the mode digit and then the record.
    ASSERT_EQ(r.sink.requests.size(), 1);
    const QString w = r.sink.requests[0];
    EXPECT_EQ(w.left(2), QStringLiteral("w1"));
    const QString rec = w.mid(2);
    EXPECT_EQ(rec.left(1), QStringLiteral("3"));
    // The 16 characters starting at index 1 unpack to 32 digits in fixed widths 6+6+4+4+4+4+3+1: a
    // six-digit number, the move counter, the hand number, three pause totals, the row count 005
    // and the taken-over flag 1.
    EXPECT_EQ(kv::UnpackDigitPairs(rec.mid(1, 16)),
              QStringLiteral("123456" "001234" "0007" "0061" "0000" "9999" "005" "1"));
    // The text between the header and Chr(239) is the refe marks and the sheet, each packed, with
    // Chr(238) between them.
    EXPECT_EQ(rec.mid(17, rec.indexOf(Chr(239)) - 17),
              kv::PackZeroRuns(QStringLiteral("1000002")) + Chr(238) + kv::PackZeroRuns(QString(72, QLatin1Char('0'))));

    const QString h = HandSection(rec);
    // Positions are 1-based, so at(9,3) reads h.mid(8,3).
    auto at = [&](int pos, int width) { return h.mid(pos - 1, width); };
    EXPECT_EQ(at(9, 3), QStringLiteral("j1r"));   // "Pratim", a one-character caption, an empty one
    EXPECT_EQ(at(18, 3), QStringLiteral("231"));
    EXPECT_EQ(at(21, 2), QStringLiteral("31"));
    // LastStatusCode 27 and Phase 16 from midHand lie at the two ends of this six-character slot.
    EXPECT_EQ(at(27, 6), QStringLiteral("270116"));
    EXPECT_EQ(at(33, 2), QStringLiteral("30"));
    EXPECT_EQ(at(67, 2), QStringLiteral("cc"));   // no discard
    // Three Chr(0) characters stand for hand results that are not there yet; they are not digit
    // placeholders.
    EXPECT_EQ(at(104, 3), QString(3, Chr(0)));     // no hand results yet
    EXPECT_EQ(at(107, 5), r->TrickRecords[1]);
    EXPECT_EQ(at(112, 5), QStringLiteral("ccccc"));
    // Trick slots hold one card character per position; an empty one is written as 'c'. Here
    // TrickCards[1] is Chr(59) and positions 2 and 3 are empty.
    EXPECT_EQ(at(162, 3), QString(Chr(59)) + QStringLiteral("cc"));
    // Per-seat cards: only seat 2 holds Chr(59), so the card sits between two 'c' placeholders.
    EXPECT_EQ(at(165, 3), QStringLiteral("c") + Chr(59) + QStringLiteral("c"));
    EXPECT_EQ(at(168, 1), QStringLiteral("c"));
    EXPECT_EQ(at(169, 5), QStringLiteral("20001"));
    // Everything before position 173 is fixed in length. The tail after it varies in length but
    // must end with Chr(254).
    EXPECT_EQ(h.size(), kv::kHandSectionFixedLength + h.mid(173).size());
    EXPECT_TRUE(h.mid(173).endsWith(Chr(254)));

    // Mode 0 differs on the wire only in its digit.
    kv::SaveP1(*r, 0);
    // The same record text follows "w0", so the mode changes nothing inside the record.
    EXPECT_EQ(r.sink.requests[1], QStringLiteral("w0") + rec);
}

TEST(RecordLayout, ShortAndOversizedFieldsKeepTheFieldsAfterThem)
{
    struct Case {
        const char* what;
        std::function<void(kv::TableEngine&)> set;
        int pos;
        QString expected;
    };
    // Each case checks two things: the record keeps its length, and the field is padded, zeroed or
    // replaced with one character so that the fields after it stay in place. For example, "23"
    // becomes "230" and a lone defender becomes "00".
    const Case cases[] = {
        {"two-seat play order", [](kv::TableEngine& e) { e.PlayOrder = QStringLiteral("23"); }, 18, QStringLiteral("230")},
        {"empty play order", [](kv::TableEngine& e) { e.PlayOrder.clear(); }, 18, QStringLiteral("000")},
        {"defenders not two", [](kv::TableEngine& e) { e.DefenderOrder = QStringLiteral("3"); }, 21, QStringLiteral("00")},
        {"ten taken tricks in a one-digit slot", [](kv::TableEngine& e) { e.HandState[14] = 10; }, 7,
         QString(Chr(9))},
        {"a caption outside the call table", [](kv::TableEngine& e) { e.Igrac[1].Caption = QStringLiteral("Xyz"); }, 9,
         QStringLiteral("r")},
    };
    for (const Case& c : cases) {
        RecordRig r(1);
        midHand(r);
        // The length is measured from a fresh rig before the change, because each case builds its
        // own RecordRig.
        const int plainLength = kv::BuildGameRecord(*r, 0).size();
        c.set(*r);
        const QString rec = kv::BuildGameRecord(*r, 0);
        // A field that is too short or too long must never move the fields after it.
        EXPECT_EQ(rec.size(), plainLength) << c.what;
        EXPECT_EQ(HandSection(rec).mid(c.pos - 1, c.expected.size()), c.expected) << c.what;
    }
}

TEST(RecordLayout, OfflineRecordGoesToPartDatWithItsSumAndReplacesTheOldOne)
{
    RecordRig r(1);
    midHand(r);
    // With no connection, SaveP1 writes Part.dat instead of sending.
    r.g.session.IsConnected = false;
    // A 200-character caption makes the first record longer, so the file's size can show which
    // record it holds.
    r->Izvestaj[1].Caption = QString(200, QLatin1Char('x'));
    kv::SaveP1(*r, 0);
    const QString first = kv::ReadPendingRecordFile(r.data.path()).value_or(QString());
    r->Izvestaj[1].Caption.clear();
    kv::SaveP1(*r, 0);
    // Nothing is sent while offline, not even for the second save.
    EXPECT_TRUE(r.sink.requests.isEmpty());

    const QString record = kv::BuildGameRecord(*r, 0);
    QFile f(kv::PendingRecordPath(r.data.path()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file is rewritten, not appended to: it is smaller than the first record alone.
    EXPECT_LT(bytes.size(), first.size());  // the shorter second record alone
    EXPECT_EQ(bytes.size(), record.size() + 9);
    // The trailer is the addend plus every byte of the record read as unsigned, written as nine
    // zero-padded digits after the record's bytes.
    qint64 sum = kv::kDefaultRecordSumAddend;
    for (char b : bytes.left(record.size()))
        sum += static_cast<unsigned char>(b);
    EXPECT_EQ(bytes.right(9), QByteArray::number(sum).rightJustified(9, '0'));
    // The record's bytes are its text in cp1250.
    EXPECT_EQ(kv::decodeCp1250(bytes.left(record.size())), record);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(r.data.path()).entryList(QDir::Files), QStringList{QStringLiteral("Part.dat")});
}

TEST(RecordLayout, ARecordThatCannotBeSentIsKeptInPartDat)
{
    // The connection takes the "w" and loses the line on it, as a failed
    // send does; a record it sends stays with the server alone.
    struct LineLostOnSend : kv::MessageSink {
        kv::Globals& g;
        QStringList sent;
        explicit LineLostOnSend(kv::Globals& g) : g(g) {}
        // The send is recorded first and the connection dropped after it, so SaveP1 sees the line
        // lost only once the "w" has gone out.
        void SaljiS(const QString& text) override
        {
            sent << text;
            g.session.IsConnected = false;
        }
        void Salji(const QString&) override {}
        void SaljiGresku(const QString&) override {}
    };
    for (int mode : {0, 1}) {
        RecordRig r(2);
        LineLostOnSend line(r.g);
        kv::TableEngine e(r.g, line, r.view, r.port, r.clock, r.random);
        midHand(r.g, e);
        e.GameRecordFlag = 3;  // a lost player's seat
        kv::SaveP1(e, mode);
        const QString record = kv::BuildGameRecord(e, mode);
        // The record still went out once, in the same form as an ordinary send.
        ASSERT_EQ(line.sent, QStringList{QStringLiteral("w") + QString::number(mode) + record}) << mode;
        // Because the line was lost on the send, the same record is also kept in Part.dat with the
        // default addend.
        EXPECT_EQ(kv::ReadPendingRecordFile(r.data.path()), kv::PendingRecordFileText(record, kv::kDefaultRecordSumAddend))
            << mode;
    }
    // Sent: nothing is kept here.
    RecordRig sent(1);
    midHand(sent);
    kv::SaveP1(*sent, 0);
    EXPECT_EQ(sent.sink.requests.size(), 1);
    EXPECT_FALSE(QFile::exists(kv::PendingRecordPath(sent.data.path())));
}

TEST(RecordLayout, SumOfAnEmptyRecordIsTheAddendAlone)
{
    // With an empty record and addend 0 the sum is 0, padded to "000000000".
    EXPECT_EQ(kv::PendingRecordFileText(QString(), 0), QStringLiteral("000000000"));
    // A worked sum: 255 + 1 + addend 7 = 263, padded to "000000263".
    EXPECT_EQ(kv::PendingRecordFileText(QString(Chr(255)) + Chr(1), 7), QString(Chr(255)) + Chr(1) + QStringLiteral("000000263"));
}

TEST(RecordLayout, UnwritablePartDatIsToldToTheMember)
{
    // A data folder that is gone, and a Part.dat that is a folder: neither
    // can take the file, and the member is told.
    RecordRig r(1);
    midHand(r);
    r.g.session.IsConnected = false;
    // A folder two levels below the data folder that was never created.
    r.g.window.DataFolder = r.data.path() + QStringLiteral("/missing/deeper");
    kv::SaveP1(*r, 0);
    EXPECT_EQ(r.view.lobby, QStringList{kv::PendingRecordWriteFailedText()});

    RecordRig q(1);
    midHand(q);
    q.g.session.IsConnected = false;
    // A folder named Part.dat, with something inside it, stands where the file should go.
    ASSERT_TRUE(QDir(q.data.path()).mkpath(QStringLiteral("Part.dat/inside")));
    kv::SaveP1(*q, 0);
    EXPECT_EQ(q.view.lobby, QStringList{kv::PendingRecordWriteFailedText()});
    // The folder is left as it was.
    EXPECT_TRUE(QFileInfo(kv::PendingRecordPath(q.data.path())).isDir());
}

// On a full disk the game's record cannot be kept: the member is told, and
// an earlier record that still waits for the server stays whole.
TEST(RecordLayout, APartDatOnAFullDiskIsToldAndTheEarlierOneStays)
{
    RecordRig r(1);
    midHand(r);
    r.g.session.IsConnected = false;
    // Addend 0 gives the earlier file a known sum; its bytes are kept for the comparison below.
    ASSERT_TRUE(kv::WritePendingRecordFile(r.data.path(), QStringLiteral("earlier"), 0));
    const auto partDat = [&] { return kvtest::fileBytes(kv::PendingRecordPath(r.data.path())).toStdString(); };
    const std::string earlier = partDat();
    {
        // The block limits the FullDisk object's lifetime to this one save.
        kvtest::FullDisk disk;
        ASSERT_TRUE(disk.full());
        kv::SaveP1(*r, 0);
    }
    EXPECT_EQ(r.view.lobby.join('\n').toStdString(), kv::PendingRecordWriteFailedText().toStdString());
    // The failed write leaves the earlier record byte for byte as it was.
    EXPECT_EQ(partDat(), earlier);
}

// Part.dat refused: the member is told at the table as well as in the
// lobby, and the record is kept for the last try before the program ends;
// room made before it, the record is written and the table's line goes. A
// record written, or sent, says nothing at the table.
TEST(RecordLayout, APartDatTheDiskRefusedIsToldAtTheTableAndTriedOnceMore)
{
    RecordRig r(1);
    midHand(r);
    r.g.session.IsConnected = false;
    {
        kvtest::FullDisk disk;
        ASSERT_TRUE(disk.full());
        // The record cannot be written, so it is held in the session's UnwrittenPendingRecord and
        // no file is left behind.
        kv::SaveP1(*r, 0);
    }
    EXPECT_EQ(r.view.lobby, QStringList{kv::PendingRecordWriteFailedText()});
    // Besides the lobby line, the table shows its own notice with the not-written text.
    EXPECT_TRUE(r->Notice.Label.Visible);
    EXPECT_EQ(r->Notice.Label.Caption.toStdString(), kv::PendingRecordNotWrittenText().toStdString());
    EXPECT_FALSE(QFile::exists(kv::PendingRecordPath(r.data.path())));

    // The later try writes the held record as the same file SaveP1 would have written, then hides
    // and clears the table's notice.
    kv::WriteUnwrittenPendingRecord(*r);
    EXPECT_EQ(kv::ReadPendingRecordFile(r.data.path()),
              kv::PendingRecordFileText(kv::BuildGameRecord(*r, 0), kv::kDefaultRecordSumAddend));
    EXPECT_FALSE(r->Notice.Label.Visible);
    EXPECT_TRUE(r->Notice.Label.Caption.isEmpty());

    // Both paths that do not fail, written offline and sent online, leave no notice and hold
    // nothing for a later try.
    for (const bool connected : {false, true}) {
        SCOPED_TRACE(connected ? "sent" : "written");
        RecordRig w(1);
        midHand(w);
        w.g.session.IsConnected = connected;
        kv::SaveP1(*w, 0);
        EXPECT_FALSE(w->Notice.Label.Visible);
        EXPECT_TRUE(w.g.session.UnwrittenPendingRecord.isEmpty());
    }
}

// Sending the file at the next login is the club's (its own entry in the
// players list); it stays until the server confirms it.
TEST(RecordLayout, PartDatIsDeletedOnTheServersConfirmation)
{
    QTemporaryDir dir;
    // Addend 0 keeps the trailer equal to the byte sum of the record alone.
    ASSERT_TRUE(kv::WritePendingRecordFile(dir.path(), QStringLiteral("R"), 0));
    // "R" is byte 82, so the trailer is "000000082".
    EXPECT_EQ(kv::ReadPendingRecordFile(dir.path()), QStringLiteral("R000000082"));
    kv::PendingRecordReceived(dir.path());
    EXPECT_FALSE(kv::ReadPendingRecordFile(dir.path()).has_value());
    // A second confirmation, with no file left, must not fail.
    kv::PendingRecordReceived(dir.path());  // no file: nothing happens
}

TEST(RecordLayout, ResumeRecordWithoutHandSectionRestoresCountersRefeAndSheetOnly)
{
    RecordRig r(1);
    midHand(r);
    // The last row of 36 digits: four-digit fields at offsets 4, 16 and 28 become SeatBule 5, -70
    // and -80 below.
    QString last(36, QLatin1Char('0'));
    last.replace(16, 4, QStringLiteral("1070"));
    last.replace(28, 4, QStringLiteral("1080"));
    last.replace(4, 4, QStringLiteral("0005"));
    // The first row carries "100" at offset 17, and that value appears as "-100-" in the review
    // file name.
    r.g.table.ScoreSheet = QString(36, QLatin1Char('0')).replace(17, 3, QStringLiteral("100")) + last;
    const QString rec = kv::BuildGameRecord(*r, 0);
    // Keeps only the part before Chr(239), without its first four characters, so there is no hand
    // section. The other resume texts here also drop four characters.
    const QString withoutHand = rec.left(rec.indexOf(Chr(239))).mid(4);

    RecordRig back(2);
    back->Phase = 9;
    back->SnapshotMark = QStringLiteral("old");
    back->SnapshotText = withoutHand;
    // Without a hand section the result is CountersOnly, and nothing but the counters, refe and
    // sheet is taken.
    EXPECT_EQ(kv::RestoreTableSnapshot(*back), kv::RestoreResult::CountersOnly);
    EXPECT_EQ(back->MoveCounter, 1234);
    EXPECT_EQ(back.g.table.HandNumber, 7);
    EXPECT_EQ(back.g.table.PauseTotal, (std::array<int, 4>{0, 61, 0, 9999}));
    EXPECT_EQ(back->ScoreRowCount, 5);
    EXPECT_FALSE(back->frmMenu.mnPreuzmiPad.Enabled);  // the fall was taken over
    EXPECT_EQ(back.g.table.RefeMarks, QStringLiteral("1000002"));
    EXPECT_EQ(back->RefeLeft, 2);
    EXPECT_EQ(back.g.table.ScoreSheet, r.g.table.ScoreSheet);
    // Element 0 stays 0; seats 1 to 3 come from the last row as traced above.
    EXPECT_EQ(back.g.table.SeatBule, (std::array<int, 4>{0, -70, -80, 5}));
    // No names are known, so their 32 characters are spaces; "-2" is the restoring rig's seat.
    EXPECT_EQ(back->ReviewFileName, QStringLiteral("Part123456-") + QString(32, QLatin1Char(' ')) + QStringLiteral("-100-2"));
    EXPECT_TRUE(back->SnapshotMark.isEmpty());
    // Phase 9 was set before the restore and is left as it was.
    EXPECT_EQ(back->Phase, 9);  // nothing of the hand is touched
}

// A game whose bule were changed (its heading now says 120) resumes: it goes
// on in the file it began with ("-100-"), whether this client still holds
// the name or was restarted and finds the one file of the game and seat.
TEST(RecordLayout, AResumedGameKeepsTheFileItBeganWith)
{
    // Three names of ten characters, each followed by '-', make up the 32 characters between the
    // game number and the bule.
    const QString names = QStringLiteral("Ana       -Boris     -Ceca      ");
    const QString began = QStringLiteral("Part123456-") + names + QStringLiteral("-100-2");
    const QString fromHeading = QStringLiteral("Part123456-") + QString(32, QLatin1Char(' ')) + QStringLiteral("-120-2");
    struct Case {
        const char* what;
        QString held;        // ReviewFileName before the resume
        QStringList files;   // the saved games' files
        QString expected;
    };
    const Case cases[] = {
        {"the client holds the game's name", began, {}, began},
        {"held, beside another file of the game", began, {QStringLiteral("Part123456-") + names + QStringLiteral("-120-2")}, began},
        {"restarted: the one file of the game and seat", QString(),
         {began, QStringLiteral("Part123456-") + names + QStringLiteral("-100-1"),
          QStringLiteral("Part654321-") + names + QStringLiteral("-100-2")},
         began},
        {"the name held is another game's (a review)", QStringLiteral("Part000007-") + names + QStringLiteral("-100-2"),
         {began}, began},
        {"the name held is another seat's", QStringLiteral("Part123456-") + names + QStringLiteral("-100-1"),
         {began}, began},
        {"no file of the game: a new name", QString(), {QStringLiteral("Part123456-") + names + QStringLiteral("-100-3")},
         fromHeading},
        {"two files of the game and seat: no guess", QString(),
         {began, QStringLiteral("Part123456-") + names + QStringLiteral("-110-2")}, fromHeading},
        {"a file name of another shape", QString(), {began + QStringLiteral(".bak")}, fromHeading},
    };
    RecordRig r(1);
    midHand(r);
    // The heading's value 1120 at offset 16 gives the "-120-" of fromHeading.
    QString heading(36, QLatin1Char('0'));
    heading.replace(16, 4, QStringLiteral("1120"));
    r.g.table.ScoreSheet = heading + heading;
    // The resume text includes the hand section, so every case must be Resumed.
    const QString record = kv::BuildGameRecord(*r, 0).mid(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordRig back(2);
        QDir(back.data.path()).mkpath(QStringLiteral("Partije"));
        for (const QString& f : c.files) {
            QFile file(back.data.path() + QStringLiteral("/Partije/") + f);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // The files' contents do not matter here; only their names are matched.
            file.write(QByteArray(145, '1'));
        }
        // A held name is used only if it is this game's and this seat's name; otherwise the saved
        // files are searched.
        back->ReviewFileName = c.held;
        back->SnapshotText = record;
        ASSERT_EQ(kv::RestoreTableSnapshot(*back), kv::RestoreResult::Resumed);
        EXPECT_EQ(back->ReviewFileName, c.expected);
    }
}

TEST(RecordLayout, MalformedResumeRecordsChangeNothingAndAreReported)
{
    RecordRig r(1);
    midHand(r);
    const QString good = kv::BuildGameRecord(*r, 0).mid(4);
    QString noScoreSeparator = good;
    // Without Chr(238) the refe marks and the sheet cannot be split.
    noScoreSeparator.remove(Chr(238));
    // The hand section is cut 100 characters after Chr(239), well short of its fixed length.
    QString shortHand = good.left(good.indexOf(Chr(239)) + 100);
    QString badPhase = good;
    // Index 31 after Chr(239) is hand position 32, the second digit of the phase 16.
    badPhase[good.indexOf(Chr(239)) + 31] = QLatin1Char('x');
    QString badSeat = good;
    // Hand position 34 set to '7' is refused as the badSeat case.
    badSeat[good.indexOf(Chr(239)) + 33] = QLatin1Char('7');
    const QString cases[] = {QStringLiteral("abc"), good.left(13), noScoreSeparator, shortHand, badPhase, badSeat};
    for (const QString& bad : cases) {
        RecordRig back(2);
        back->Phase = 9;
        back.g.table.ScoreSheet = QStringLiteral("keep");
        back->SnapshotText = bad;
        // Each bad text is refused as a whole: the phase and sheet set before the restore stay as
        // they were.
        EXPECT_EQ(kv::RestoreTableSnapshot(*back), kv::RestoreResult::Rejected) << bad.size();
        EXPECT_EQ(back->Phase, 9);
        EXPECT_EQ(back.g.table.ScoreSheet, QStringLiteral("keep"));
        ASSERT_EQ(back.sink.errors.size(), 1);
        // Exactly one error is reported for each bad text, starting with the given prefix.
        EXPECT_TRUE(back.sink.errors[0].startsWith(QStringLiteral("8 2 123456 Y ")));
    }
}

}  // namespace

namespace {

// A hand stopped right after the bidding (phase 3), seat 1's table, "231"
// playing: the restore applies the bidding's result as its case says.
TEST(RecordLayout, Phase3RestoreTakesTheFirstCaseThatFits)
{
    struct Case {
        const char* what;
        QString c1, c2, c3;
        int bestGameCall;
        int actionMode;
        int declarerSlot;  // DeclarerSeat in the record
        int phase, declarer, contract;
    };
    const QString dalje = QStringLiteral("Dalje");
    // A phase of -1 only requires that the restore moves on from 3. Declarer and contract 0 mean
    // none has been fixed yet.
    const Case cases[] = {
        {"Sans", dalje, QStringLiteral("Sans"), dalje, 0, 0, 0, -1, 2, 7},
        {"Betl of the third alone", dalje, dalje, QStringLiteral("Betl"), 0, 0, 0, -1, 3, 6},
        {"a seven", dalje, QStringLiteral("7"), dalje, 0, 0, 2, 4, 2, 7},
        {"Igra waits for the naming", dalje, QStringLiteral("Igra"), dalje, 0, 0, 0, 3, 0, 0},
        {"named game", dalje, QStringLiteral("Tref"), dalje, 1, 0, 0, 4, 2, 5},
        {"two passes", dalje, QStringLiteral("2"), dalje, 0, 0, 0, 4, 2, 2},
        {"three passes", dalje, dalje, dalje, 0, 0, 0, 3, 0, 0},
        {"the OK of the hand", dalje, QStringLiteral("2"), dalje, 0, 4, 0, 3, 0, 0},
    };
    for (const Case& c : cases) {
        RecordRig r(1);
        midHand(r);
        // The trick state is cleared so that the record looks like a hand with no card played yet.
        r->Phase = 3;
        r->PlayOrder = QStringLiteral("231");
        r->TrickRecords = kv::TableEngine::EmptyTrickRecords();
        r->TrickCards = {};
        r->TrickCardBySeat = {};
        r->TricksPlayed = 0;
        // The deal record is set to the deck again so that both hold the same text after the phase
        // 3 changes.
        r->DealRecord = r->DealtDeck;
        r->HandState = {};
        r->HandState[9] = c.bestGameCall;
        r->HandState[6] = c.actionMode;
        r->HandState[5] = c.declarerSlot;
        r->Igrac[1].Caption = c.c1;
        r->Igrac[2].Caption = c.c2;
        r->Igrac[3].Caption = c.c3;
        RecordRig back(1);
        back->SnapshotText = kv::BuildGameRecord(*r, 0).mid(4);
        ASSERT_EQ(kv::RestoreTableSnapshot(*back), kv::RestoreResult::Resumed) << c.what;
        // A phase of -1 asks only that the contract step ran on past 3.
        if (c.phase >= 0)
            EXPECT_EQ(back->Phase, c.phase) << c.what;
        else
            EXPECT_NE(back->Phase, 3) << c.what;  // the contract step ran on
        EXPECT_EQ(back->DeclarerSeat(), c.declarer) << c.what;
        EXPECT_EQ(back->ContractValue(), c.contract) << c.what;
        // The talon goes to the declarer, who acts next.
        if (c.phase == 4 && c.contract != 5) {
            EXPECT_EQ(back->SeatToAct, c.declarer) << c.what;
        }
        // A record that fits any case resumes without reporting an error.
        EXPECT_TRUE(back.sink.errors.isEmpty()) << c.what << back.sink.errors.join(" | ").toStdString();
    }
}

}  // namespace
