/*
 * Exercises the engine's score sheet: each test sets up a new game the way the table session does,
 * has the engine write hand rows, refe rows or bule changes, and checks the raw 36-digit records,
 * the grid cells, the header caption and the seat results that DrawScoreSheet derives from them. A
 * fresh sheet has exactly two records, a header and a totals row. Hand rows are inserted before
 * the totals row, which stays last, so RecordCount grows by one or two per hand. Clamping and
 * damaged input are checked to keep every record at 36 digits.
 */
#include "EngineFixture.h"
#include "engine/ScoreRow.h"

#include <gtest/gtest.h>

using namespace kvtest;
namespace score = kv::score;

namespace {
// Twelve digits: "00001", the bule in three digits, then "0000"; block(150) is "000011500000", and
// three blocks make one 36-digit record. The KaroHand totals check compares whole records against
// block(150) for the seats still at −150.
QString block(int bule) { return QStringLiteral("00001") + QString::number(bule).rightJustified(3, '0') + QStringLiteral("0000"); }

// A new game as the table session prepares it.
void newGame(EngineRig& rig, int bule, int refe = 0)
{
    // Header and totals start identical, so a new game has RecordCount 2.
    rig.g.table.ScoreSheet = block(bule).repeated(3).repeated(2);
    rig.g.table.SeatBule = {0, -bule, -bule, -bule};
    // Seven digits; the last one is the refe count, so newGame(rig, 60, 3) gives "0000003".
    rig.g.table.RefeMarks = QStringLiteral("000000") + QString::number(refe);
    rig.e().RefeLeft = refe;
}

// A row with the given bule per seat (signed) and zero supe.
QString buleRow(int s1, int s2, int s3)
{
    QString row = score::ZeroRow();
    // The sign goes in as a separate flag and the magnitude as the value, so buleRow(0, -8, 0)
    // marks seat 2 as owing 8.
    score::PutBule(row, 1, s1, s1 < 0);
    score::PutBule(row, 2, s2, s2 < 0);
    score::PutBule(row, 3, s3, s3 < 0);
    return row;
}

void expectWellFormed(const QString& sheet)
{
    // ASSERT inside a void helper only leaves the helper; the calling test goes on, so a later
    // check can still report the same sheet.
    ASSERT_EQ(sheet.size() % 36, 0);
    for (QChar c : sheet)
        ASSERT_TRUE(c >= '0' && c <= '9') << sheet.toStdString();
}

// Column 1 holds the bule entries and close or refe marks; columns 0 and 2 hold supe, as the
// KaroHand checks show.
QString cellText(const kv::TableEngine& e, int seat, int line, int col = 1) { return e.Grid1[seat].cell(line, col).Text; }
int cellPicture(const kv::TableEngine& e, int seat, int line, int col = 1) { return e.Grid1[seat].cell(line, col).Picture; }
}  // namespace

TEST(ScoreSheet, NewGameHeaderAndResults)
{
    EngineRig rig;
    newGame(rig, 150);
    // A gender of 1 switches the result word to its feminine form, "Dobra" instead of "Dobar".
    rig.g.table.SeatGender[2] = 1;
    rig.e().DrawScoreSheet();
    auto& e = rig.e();
    // 450 is the three seats' 150 owed bule added up.
    EXPECT_EQ(e.Igra_se.Caption, "Igra se za 450 bula");
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(cellText(e, s, 0), "-150-");
        EXPECT_EQ(e.SeatResults[s], 0);
        EXPECT_EQ(e.Grid1[s].ColAlignment[0], 4);
        EXPECT_TRUE(e.Grid1[s].cell(1, 1).empty());
    }
    EXPECT_EQ(e.Konrez[1].Caption, "Dobar  0");
    EXPECT_EQ(e.Konrez[2].Caption, "Dobra  0");
    // The packed results keep the same length whatever the values; the clamped case checks 27 as
    // well.
    EXPECT_EQ(e.PackedSeatResults.size(), 27);
}

TEST(ScoreSheet, KaroHandMadeByDeclarerTwo)
{
    EngineRig rig;
    newGame(rig, 150);
    auto& e = rig.e();
    e.DeclarerSeat() = 2;
    // Seat 3 is the first defender and seat 1 the second, so the defender values 18 and 6 become
    // seat 3's and seat 1's supe against seat 2.
    e.DefenderOrder = QStringLiteral("31");
    e.HandValue = 6;
    e.ScoreRowSeatFlags = {false, true, true, true};
    e.ScoreRowDefenderValues = {0, 18, 6};
    rig.g.table.SeatBule[2] = -144;
    e.WriteScoreRecord(0);

    const QString& sheet = rig.g.table.ScoreSheet;
    expectWellFormed(sheet);
    ASSERT_EQ(score::RecordCount(sheet), 3);
    EXPECT_EQ(e.ScoreRowCount, 2);
    const QString hand = score::Record(sheet, 2);
    EXPECT_EQ(hand, QStringLiteral("0018") + QString(16, '0') + "0006" + "0000" + "0006" + "0000");
    EXPECT_EQ(hand.mid(0, 4), "0018");
    EXPECT_EQ(hand.mid(20, 4), "0006");
    EXPECT_EQ(hand.mid(28, 4), "0006");
    EXPECT_EQ(score::Record(sheet, 3), block(150) + block(150) + QStringLiteral("00001144") + "0000");

    e.DrawScoreSheet();
    EXPECT_EQ(cellText(e, 2, 1), " 144");
    EXPECT_EQ(cellText(e, 3, 1, 0), " 18") << "seat 3's supe against seat 2";
    EXPECT_EQ(cellText(e, 1, 1, 2), " 6") << "seat 1's supe against seat 2";
    // 150 + 144 + 150 = 444, which takes the "bule" form.
    EXPECT_EQ(e.Igra_se.Caption, "Igra se za 444 bule");
    // r(2) = (-144 + 148) * 10 = 40 less 24 supe; r(1) = -20 + 6; r(3) = -20 + 18.
    EXPECT_EQ(e.SeatResults[1], -14);
    EXPECT_EQ(e.SeatResults[2], 16);
    EXPECT_EQ(e.SeatResults[3], -2);
    EXPECT_EQ(e.Konrez[3].Caption, "Loš  2");
}

TEST(ScoreSheet, FallRowsAndTheRewriteAfterATakeOver)
{
    EngineRig rig;
    newGame(rig, 100);
    auto& e = rig.e();
    e.DeclarerSeat() = 1;
    e.DefenderOrder = QStringLiteral("23");
    e.HandValue = 8;
    e.ScoreRowSeatFlags = {false, false, true, true};  // defender 1 (seat 2) fell
    e.ScoreRowDefenderValues = {0, 8, 24};
    rig.g.table.SeatBule = {0, -92, -92, -100};
    e.WriteScoreRecord(0);
    QString sheet = rig.g.table.ScoreSheet;
    ASSERT_EQ(score::RecordCount(sheet), 4);
    // A fall writes two rows: the hand row (record 2) and a bule row where seat 2 loses its value
    // 8, then the totals row (record 4).
    EXPECT_EQ(score::Record(sheet, 3), buleRow(0, -8, 0));

    // Seat 3 takes the fall over, twice the value.
    e.ScoreRowSeatFlags = {false, true, false, true};
    // A hand mark of 2 doubles the value: 8 × 2 = 16 goes against seat 3.
    e.SeatHandMark[3] = 2;
    rig.g.table.SeatBule = {0, -92, -100, -84};
    e.WriteScoreRecord(3);
    sheet = rig.g.table.ScoreSheet;
    expectWellFormed(sheet);
    ASSERT_EQ(score::RecordCount(sheet), 5);
    EXPECT_EQ(score::Record(sheet, 2).mid(16, 4), "0008");
    // The earlier fall row is zeroed in place rather than removed, so later records keep their
    // positions.
    EXPECT_EQ(score::Record(sheet, 3), score::ZeroRow());
    EXPECT_EQ(score::Record(sheet, 4), buleRow(0, 0, -16));
    EXPECT_EQ(score::Record(sheet, 5), buleRow(-92, -100, -84));
    EXPECT_EQ(rig.e().calls["SaveHandRecord"], 0);
}

TEST(ScoreSheet, RewriteOfTheLastHandTakesTheEndOfTheGameBack)
{
    EngineRig rig(1);
    newGame(rig, 10);
    auto& e = rig.e();
    e.DeclarerSeat() = 3;
    e.DefenderOrder = QStringLiteral("12");
    e.HandValue = 10;
    e.ScoreRowSeatFlags = {false, true, true, true};
    e.WriteScoreRecord(0);
    // The game is marked as ended, so the rewrite below must reopen it: end flag cleared, Kraj
    // hidden, trick cards and status emptied, and the "OK" mode 4 restored.
    e.LastHandOfGame() = 1;
    e.Kraj.Visible = true;
    e.TrickCards[2] = QStringLiteral("5");
    e.Status.Caption = QStringLiteral("x");
    e.WriteScoreRecord(3);
    EXPECT_EQ(e.LastHandOfGame(), 0);
    EXPECT_FALSE(e.Kraj.Visible);
    EXPECT_TRUE(e.TrickCards[2].isEmpty());
    EXPECT_EQ(e.calls["SaveHandRecord"], 1);
    EXPECT_EQ(e.ActionMode(), 4);
    EXPECT_EQ(e.L[0].Caption, "OK");
    EXPECT_EQ(e.Status.Caption, "");
}

TEST(ScoreSheet, PlayingUnderRefeMovesTheRefeDigit)
{
    EngineRig rig;
    newGame(rig, 50, 2);
    rig.g.table.RefeMarks = QStringLiteral("1110002");
    auto& e = rig.e();
    e.UnderRefe = true;
    e.DeclarerSeat() = 2;
    e.DefenderOrder = QStringLiteral("31");
    e.HandValue = 4;
    e.ScoreRowSeatFlags = {false, true, true, true};
    e.WriteScoreRecord(0);
    // Positions 0..2 hold one digit per seat for an open refe and positions 3..5 one per seat for
    // a played refe. Playing under refe as seat 2 moves its digit from position 1 to position 4:
    // "1110002" becomes "1010102".
    EXPECT_EQ(rig.g.table.RefeMarks, "1010102");
}

TEST(ScoreSheet, RefeWithAllAccountsNegative)
{
    EngineRig rig;
    newGame(rig, 60, 3);
    auto& e = rig.e();
    e.RecordRefe();
    const QString& sheet = rig.g.table.ScoreSheet;
    expectWellFormed(sheet);
    ASSERT_EQ(score::RecordCount(sheet), 3);
    // The refe gets a record of its own, and the totals row stays at −60 for every seat.
    EXPECT_EQ(score::Record(sheet, 2), QStringLiteral("0001") + QString(32, '0'));
    EXPECT_EQ(score::Record(sheet, 3), buleRow(-60, -60, -60));
    // Every seat gets an open refe digit, and the count drops from 3 to 2.
    EXPECT_EQ(rig.g.table.RefeMarks, "1110002");
    EXPECT_EQ(e.RefeLeft, 2);
    EXPECT_EQ(e.LastStatusCode, 40);
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(cellPicture(e, s, 1), 0) << "mark a";
    EXPECT_EQ(e.Igra_se.Caption, "Igra se za 180 bula. Refa: 2");
}

TEST(ScoreSheet, NoRefeWhenAnAccountIsClosedOrNoneLeft)
{
    // With no refe left the code is 41 whether or not an account is closed; 39 only comes with
    // refe still left. In every case nothing is written.
    const struct { int bule2, refeLeft, status; } cases[] = {{5, 3, 39}, {5, 0, 41}, {-5, 0, 41}};
    for (const auto& c : cases) {
        EngineRig rig;
        newGame(rig, 60, c.refeLeft);
        rig.g.table.SeatBule[2] = c.bule2;
        const QString before = rig.g.table.ScoreSheet;
        rig.e().RecordRefe();
        EXPECT_EQ(rig.g.table.ScoreSheet, before);
        EXPECT_EQ(rig.e().LastStatusCode, c.status);
        EXPECT_EQ(rig.e().RefeLeft, c.refeLeft);
    }
}

TEST(ScoreSheet, RefeMarksForEveryCombinationOfPlayedRefe)
{
    // For masks 0..7 (seat 1 = 4, seat 2 = 2, seat 3 = 1): the marks in the
    // columns of seat 2, seat 1 and seat 3.
    const char* expected[8] = {"aaa", "bec", "cbe", "dfg", "ecb", "fgd", "gdf", "hhh"};
    for (int mask = 0; mask < 8; ++mask) {
        EngineRig rig;
        newGame(rig, 60, 1);
        rig.e().RecordRefe();
        rig.g.table.RefeMarks = QStringLiteral("000") + QString::number(mask >> 2 & 1) + QString::number(mask >> 1 & 1)
            + QString::number(mask & 1) + QStringLiteral("0");
        rig.e().DrawScoreSheet();
        const QString got = QString(QChar('a' + cellPicture(rig.e(), 2, 1))) + QChar('a' + cellPicture(rig.e(), 1, 1))
            + QChar('a' + cellPicture(rig.e(), 3, 1));
        EXPECT_EQ(got, QString::fromLatin1(expected[mask])) << mask;
    }
}

TEST(ScoreSheet, CloseMarksIAndJ)
{
    EngineRig rig;
    newGame(rig, 4);
    auto& sheet = rig.g.table.ScoreSheet;
    const QString header = score::Record(sheet, 1);
    // Seat 1 goes from -4 to +2, then back to -6.
    sheet = header + buleRow(6, 0, 0) + buleRow(2, -4, -4);
    rig.g.table.SeatBule = {0, 2, -4, -4};
    rig.e().DrawScoreSheet();
    EXPECT_EQ(cellPicture(rig.e(), 1, 1), 'i' - 'a') << "close marks are pictures of the strip";
    EXPECT_EQ(cellText(rig.e(), 1, 2), " 2");

    // After closing at +2, seat 1 drops by 8 to −6: mark j, then " 2" and " 6" on the lines after
    // it.
    sheet = header + buleRow(6, 0, 0) + buleRow(-8, 0, 0) + buleRow(-6, -4, -4);
    rig.g.table.SeatBule = {0, -6, -4, -4};
    rig.e().DrawScoreSheet();
    EXPECT_EQ(cellPicture(rig.e(), 1, 1), 'j' - 'a');
    EXPECT_EQ(cellText(rig.e(), 1, 2), " 2");
    EXPECT_EQ(cellText(rig.e(), 1, 3), " 6");

    // Exactly zero shows only the close mark.
    sheet = header + buleRow(4, 0, 0) + buleRow(0, -4, -4);
    rig.g.table.SeatBule = {0, 0, -4, -4};
    rig.e().DrawScoreSheet();
    EXPECT_EQ(cellPicture(rig.e(), 1, 1), 'i' - 'a');
    EXPECT_TRUE(rig.e().Grid1[1].cell(2, 1).empty());
}

TEST(ScoreSheet, LongColumnsShowTheirLastThirtyOneEntries)
{
    EngineRig rig;
    newGame(rig, 200);
    auto& sheet = rig.g.table.ScoreSheet;
    QString body = score::Record(sheet, 1);
    for (int i = 1; i <= 40; ++i)
        body += buleRow(1, 0, 0);
    rig.g.table.SeatBule = {0, -160, -200, -200};
    sheet = body + buleRow(-160, -200, -200);
    rig.e().DrawScoreSheet();
    EXPECT_EQ(cellText(rig.e(), 1, 1), " 190");
    EXPECT_EQ(cellText(rig.e(), 1, 31), " 160");
}

TEST(ScoreSheet, HeaderWordForms)
{
    // The rule these cases show: a last digit of 2..4 outside the teens takes "bule" (152, 104,
    // 2); everything else, including 112, 114, 12, 0 and 150, takes "bula".
    const struct { int sum; const char* word; } cases[] = {
        {152, " bule"}, {112, " bula"}, {114, " bula"}, {104, " bule"}, {2, " bule"}, {12, " bula"}, {0, " bula"}, {150, " bula"}};
    for (const auto& c : cases) {
        EngineRig rig;
        newGame(rig, 100);
        rig.g.table.SeatBule = {0, -c.sum, 0, 0};
        rig.e().DrawScoreSheet();
        EXPECT_EQ(rig.e().Igra_se.Caption, QStringLiteral("Igra se za ") + QString::number(c.sum) + c.word);
    }
}

TEST(ScoreSheet, ResultsFixUpAfterRounding)
{
    EngineRig rig;
    newGame(rig, 1);
    rig.g.table.SeatBule = {0, -1, -1, 0};
    rig.e().DrawScoreSheet();
    // (−1 + 2/3) × 10 rounds to −3 twice and 7 once; d = 1 goes off the 7.
    EXPECT_EQ(rig.e().SeatResults[1], -3);
    EXPECT_EQ(rig.e().SeatResults[2], -3);
    EXPECT_EQ(rig.e().SeatResults[3], 6);
    EXPECT_EQ(rig.e().Konrez[3].Caption, "Dobar  6");
}

TEST(ScoreSheet, AgreedBuleChangeRewritesHeaderAndTotals)
{
    EngineRig rig;
    newGame(rig, 100);
    auto& e = rig.e();
    e.DeclarerSeat() = 1;
    e.DefenderOrder = QStringLiteral("23");
    e.HandValue = 10;
    e.ScoreRowSeatFlags = {false, true, true, true};
    rig.g.table.SeatBule[1] = -90;
    e.WriteScoreRecord(0);
    // The header goes from 100 to 120 and each total loses 20: seat 1 moves from −90 to −110, and
    // the others from −100 to −120.
    e.AdjustAllBule(20);
    const QString& sheet = rig.g.table.ScoreSheet;
    expectWellFormed(sheet);
    EXPECT_EQ(score::Record(sheet, 1), block(120).repeated(3));
    EXPECT_EQ(rig.g.table.SeatBule, (std::array<int, 4>{0, -110, -120, -120}));
    EXPECT_EQ(score::Record(sheet, 3), buleRow(-110, -120, -120));
    // −110 + 115 = 5 and −120 + 115 = −5; a negative change moves the totals the other way.
    e.AdjustAllBule(-115);
    EXPECT_EQ(score::Record(sheet, 3), buleRow(5, -5, -5));
}

// Values the fixed fields cannot hold are clamped and reported; the rows keep
// their 36 digits.
TEST(ScoreSheet, OversizedValuesNeverBreakTheRowWidth)
{
    EngineRig rig;
    newGame(rig, 900);
    auto& e = rig.e();
    e.DeclarerSeat() = 3;
    e.DefenderOrder = QStringLiteral("12");
    // 1280 doubled by seat 2's mark, and 12800 supe, are too large for the fixed 3- and 4-digit
    // fields: bule stop at 999 and supe at 9999.
    e.HandValue = 1280;
    e.SeatHandMark[2] = 2;
    e.ScoreRowSeatFlags = {false, true, false, false};
    e.ScoreRowDefenderValues = {0, 12800, 0};
    rig.g.table.SeatBule = {0, -900, -3460, -2180};
    e.WriteScoreRecord(0);
    const QString& sheet = rig.g.table.ScoreSheet;
    expectWellFormed(sheet);
    ASSERT_EQ(score::RecordCount(sheet), 4);
    EXPECT_EQ(score::Record(sheet, 2).mid(4, 4), "1999");
    EXPECT_EQ(score::Record(sheet, 2).mid(12, 4), "9999");
    EXPECT_EQ(score::Record(sheet, 3), buleRow(0, -999, 0));
    EXPECT_EQ(score::Record(sheet, 4), buleRow(-900, -999, -999));
    ASSERT_FALSE(rig.sink.errors.isEmpty());
    // Every clamp report carries the same prefix with the game id "000042".
    for (const QString& r : rig.sink.errors)
        EXPECT_TRUE(r.startsWith("6 1 000042 ")) << r.toStdString();
    EXPECT_TRUE(rig.sink.errors.contains("6 1 000042 bule1280"));

    rig.sink.errors.clear();
    // A header of 900 + 200 would need four digits, so it is clamped to 999 and reported again.
    e.AdjustAllBule(200);
    expectWellFormed(sheet);
    EXPECT_EQ(score::BuleDigits(score::Record(sheet, 1), 1), 999);
    EXPECT_FALSE(rig.sink.errors.isEmpty());
    e.DrawScoreSheet();  // a clamped sheet still draws
    EXPECT_EQ(e.PackedSeatResults.size(), 27);
}

TEST(ScoreSheet, DamagedSheetDrawsAndWritesWithoutFault)
{
    EngineRig rig;
    // The sheet holds non-digits and is 48 characters long, not a multiple of 36; together with a
    // one-digit RefeMarks and no declarer, the test only asks that the steps return and the sheet
    // length ends up a multiple of 36.
    rig.g.table.ScoreSheet = QStringLiteral("00x01150") + QString(40, 'z');
    rig.g.table.RefeMarks = QStringLiteral("9");
    rig.e().DrawScoreSheet();
    rig.e().RecordRefe();
    rig.e().DeclarerSeat() = 0;
    rig.e().WriteScoreRecord(0);
    EXPECT_EQ(rig.g.table.ScoreSheet.size() % 36, 0);
}
