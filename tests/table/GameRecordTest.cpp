// The game record's layout (full record, short summary), the new-game and
// spectator branches of the restore, and the outbox file Part.dat.
#include "RecordRig.h"

#include "protocol/Codecs.h"
#include "table/GameRecord.h"
#include "table/SnapshotRestore.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kvtest;
using kv::Chr;

namespace {

// A table after its first deal, 100 bule, 3 refe, seat 2 dealing.
void dealt(RecordRig& r)
{
    kv::TableEngine& e = *r;
    // Filling both 32-character deal strings and the dealer seat makes the table count as dealt,
    // which the record builders in these tests check before writing anything.
    e.DealRecord = QString(32, Chr(60));
    e.DealtDeck = QString(32, Chr(61));
    e.DealerSeat = 2;
    e.CompetitionKind = QStringLiteral("2");
    e.CreditGame = QStringLiteral("1");
    r.g.table.RefeMarks = QStringLiteral("0000003");
    r.g.table.ScoreSheet = QString(72, QLatin1Char('0'));
}

TEST(GameRecord, NothingIsRecordedBeforeTheFirstDeal)
{
    RecordRig r;
    r.g.session.IsConnected = false;
    for (int mode : {0, 1, 2}) {
        // Before any deal, every mode from 0 to 2 builds an empty record, and SaveP1 sends no
        // request, keeps no saved record and writes no pending file.
        EXPECT_TRUE(kv::BuildGameRecord(*r, mode).isEmpty());
        kv::SaveP1(*r, mode);
    }
    EXPECT_TRUE(r.sink.requests.isEmpty());
    EXPECT_TRUE(r->SavedGameRecord.isEmpty());
    EXPECT_FALSE(QFile::exists(kv::PendingRecordPath(r.data.path())));
}

TEST(GameRecord, SummaryHasItsFixedFieldsThenRefeAndSheet)
{
    RecordRig r;
    dealt(r);
    r.g.table.PlayerNames[3] = QStringLiteral("Dugoimenko1X");  // longer than 10: cut
    kv::SaveP1(*r, 2);
    const QString s = r->SavedGameRecord;
    // The summary's first 35 characters are laid out as 2 + 3×10 + 1 + 2: two leading characters,
    // three names padded or cut to 10 ("Dugoimenko1X" keeps 10), the character from Chr(5), then
    // "21".
    EXPECT_EQ(s.left(35), QStringLiteral("12Ana       Boris     Dugoimenko") + Chr(5) + QStringLiteral("21"));
    // After the fixed part come the refe marks and the score sheet, each packed with PackZeroRuns,
    // joined by one Chr(238).
    EXPECT_EQ(s.mid(35), kv::PackZeroRuns(QStringLiteral("0000003")) + Chr(238) + kv::PackZeroRuns(QString(72, QLatin1Char('0'))));
    EXPECT_FALSE(s.contains(Chr(239)));
    EXPECT_TRUE(r.sink.requests.isEmpty());  // mode 2 only keeps it
    // Any higher mode is the summary too.
    EXPECT_EQ(kv::BuildGameRecord(*r, 7), s);
}

TEST(GameRecord, NewGameOf150BuleStartsEverySeatOwingIt)
{
    RecordRig r(2);
    r.g.table.SeatBule[1] = 150;
    r->RefeLeft = 4;
    r->SnapshotMark = QStringLiteral("old");
    // Seat 1's 150 bule, with a stale SnapshotMark and no snapshot text, sends the restore down
    // the new-game branch.
    EXPECT_EQ(kv::RestoreTableSnapshot(*r), kv::RestoreResult::NewGame);
    const QString row = r.g.table.ScoreSheet.left(36);
    // The new sheet is two identical 36-character rows.
    EXPECT_EQ(r.g.table.ScoreSheet, row + row);
    for (int i = 1; i <= 36; ++i) {
        // Each row holds three 4-character seat fields at 1-based positions 5, 17 and 29;
        // everything outside them stays '0'.
        const bool field = (i >= 5 && i <= 8) || (i >= 17 && i <= 20) || (i >= 29 && i <= 32);
        if (!field) {
            EXPECT_EQ(row[i - 1], QLatin1Char('0')) << i;
        }
    }
    for (int at : {5, 17, 29})
        EXPECT_EQ(row.mid(at - 1, 4), QStringLiteral("1150"));
    // Slot 0 is unused; each of the three seats starts at −150.
    EXPECT_EQ(r.g.table.SeatBule, (std::array<int, 4>{0, -150, -150, -150}));
    // RefeLeft 4 becomes the last digit of the 7-character refe marks.
    EXPECT_EQ(r.g.table.RefeMarks, QStringLiteral("0000004"));
    EXPECT_TRUE(r->SnapshotMark.isEmpty());
    // The name is "Part" + the 6-digit game id + "-" + 32 spaces + "-150-2", which is 4 + 6 + 1 +
    // 32 + 6 = 49 characters.
    EXPECT_EQ(r->ReviewFileName, QStringLiteral("Part123456-") + QString(32, QLatin1Char(' ')) + QStringLiteral("-150-2"));
    EXPECT_EQ(r->ReviewFileName.size(), 49);
}

TEST(GameRecord, SpectatorRestoresPlayersRefeSheetAndBuleFromTheSummary)
{
    RecordRig player(1);
    dealt(player);
    // Seat 1 has 40 to go, seat 2 is +12 (sign 0), seat 3 owes 100.
    QString last(36, QLatin1Char('0'));
    last.replace(16, 4, QStringLiteral("1040"));
    last.replace(28, 4, QStringLiteral("0012"));
    last.replace(4, 4, QStringLiteral("1100"));
    // Only the second row carries these values. Offsets 16, 28 and 4 restore as seats 1, 2 and 3,
    // giving −40, +12 and −100.
    player.g.table.ScoreSheet = QString(36, QLatin1Char('0')) + last;
    // A name holding "î" (Chr(238)) must not be taken for the separator.
    player.g.table.PlayerNames[2] = QStringLiteral("B") + Chr(238) + QStringLiteral("ra");
    kv::SaveP1(*player, 2);

    RecordRig watcher(5);
    watcher->SnapshotText = player->SavedGameRecord;
    // The same summary read from seat 5 takes the spectator branch.
    EXPECT_EQ(kv::RestoreTableSnapshot(*watcher), kv::RestoreResult::Spectator);
    EXPECT_EQ(watcher.g.table.PlayerNames[2], player.g.table.PlayerNames[2]);
    EXPECT_EQ(watcher->Igrac1[2].Caption, player.g.table.PlayerNames[2]);
    EXPECT_EQ(watcher.g.table.ScoreSheet, player.g.table.ScoreSheet);
    EXPECT_EQ(watcher.g.table.RefeMarks, QStringLiteral("0000003"));
    EXPECT_EQ(watcher->RefeLeft, 3);
    EXPECT_EQ(watcher.g.table.SeatBule, (std::array<int, 4>{0, -40, 12, -100}));
    EXPECT_EQ(watcher->DealerSeat, 2);
    EXPECT_EQ(watcher->SeatRotation, QStringLiteral("123"));
    EXPECT_EQ(watcher.g.table.ScrambleKey, QString(Chr(5)));
    EXPECT_EQ(watcher->CompetitionKind, QStringLiteral("2"));
    EXPECT_EQ(watcher->CreditGame, QStringLiteral("1"));
    EXPECT_TRUE(watcher.sink.errors.isEmpty());
}

TEST(GameRecord, MalformedSummaryIsIgnoredAndReported)
{
    RecordRig player(1);
    dealt(player);
    kv::SaveP1(*player, 2);
    const QString good = player->SavedGameRecord;
    QString noSeparator = good;
    noSeparator.remove(Chr(238));
    QString brokenSheet = good;
    brokenSheet.chop(1);  // the sheet is no longer whole rows
    // The bad cases are: far too short, fixed fields only, no separator, a sheet one character
    // short of whole rows, and a non-digit second character.
    const QString cases[] = {QStringLiteral("1"), good.left(35), noSeparator, brokenSheet,
                             QStringLiteral("1x") + good.mid(2)};
    for (const QString& bad : cases) {
        // A fresh rig for each case keeps the error count at exactly one per case.
        RecordRig watcher(4);
        watcher.g.table.PlayerNames[1] = QStringLiteral("Staro");
        watcher->SnapshotText = bad;
        EXPECT_EQ(kv::RestoreTableSnapshot(*watcher), kv::RestoreResult::Rejected) << bad.size();
        // A rejected summary leaves the watcher's existing names untouched.
        EXPECT_EQ(watcher.g.table.PlayerNames[1], QStringLiteral("Staro"));
        ASSERT_EQ(watcher.sink.errors.size(), 1);
        EXPECT_TRUE(watcher.sink.errors[0].startsWith(QStringLiteral("8 4 123456 f ")));
    }
}

}  // namespace
