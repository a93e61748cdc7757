// The score sheet's drawing keeps what it read of the sheet between draws;
// whatever changed since, a table that has drawn all along must show what a
// table drawing the same sheet for the first time shows.
#include "EngineFixture.h"
#include "engine/ScoreRow.h"

#include <gtest/gtest.h>

#include <utility>

using namespace kvtest;
namespace score = kv::score;

namespace {

QString block(int bule) { return QStringLiteral("00001") + QString::number(bule).rightJustified(3, '0') + QStringLiteral("0000"); }

// A row of bule per seat (signed) and one supe field of seat 1 against seat 2.
QString row(int s1, int s2, int s3, int supe = 0)
{
    QString r = score::ZeroRow();
    score::PutBule(r, 1, s1, s1 < 0);
    score::PutBule(r, 2, s2, s2 < 0);
    score::PutBule(r, 3, s3, s3 < 0);
    score::PutNumber(r, score::SupePos(1, 2), 4, supe);
    return r;
}

// Puts `r` before the totals row, as a scored hand does.
void addHand(QString& sheet, const QString& r)
{
    const int n = score::RecordCount(sheet);
    const QString totals = score::Record(sheet, n);
    score::WriteRecord(sheet, n, r);
    score::WriteRecord(sheet, n + 1, totals);
}

// Everything the drawing shows.
QStringList drawn(const kv::TableEngine& e)
{
    QStringList out{e.Igra_se.Caption, e.PackedSeatResults};
    for (int s = 1; s <= 3; ++s) {
        out << e.Konrez[s].Caption << QString::number(e.SeatResults[s]);
        for (int line = 0; line <= 31; ++line)
            for (int col = 0; col <= 2; ++col)
                out << e.Grid1[s].cell(line, col).Text + QLatin1Char('/')
                        + QString::number(e.Grid1[s].cell(line, col).Picture);
    }
    return out;
}

}  // namespace

TEST(ScoreSheetRedraw, AWarmDrawingShowsWhatAFirstDrawingShowsAfterEveryChange)
{
    EngineRig warm;
    auto& sheet = warm.g.table.ScoreSheet;
    auto& bule = warm.g.table.SeatBule;
    auto& marks = warm.g.table.RefeMarks;
    kv::ScoreGridState older;  // a copy of a grid as an earlier drawing left it
    const auto newGame = [&](int b) {
        sheet = block(b).repeated(3).repeated(2);
        bule = {0, -b, -b, -b};
        marks = QStringLiteral("0000002");
        warm.e().RefeLeft = 2;
    };
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"a new game", [&] { newGame(60); }},
        {"a refe", [&] { warm.e().RecordRefe(); }},
        {"hands past the grid's 31 lines, closing seat 1's bule",
         [&] {
             for (int h = 0; h < 40; ++h)
                 addHand(sheet, h % 3 == 0 ? row(4, 0, 0, 2) : h % 3 == 1 ? row(0, 2, -2) : row(-2, 0, 0, 1));
             bule = {0, 4, -50, -60};
         }},
        {"seat 1 below zero again (its last close mark turns old)", [&] { bule[1] = -2; }},
        {"a seat played the refe (only the marks change)", [&] { marks = QStringLiteral("0001002"); }},
        {"a take-back of the last hand", [&] {
             older = std::as_const(warm.e()).Grid1[1];
             sheet.remove(sheet.size() - 2 * score::kRowWidth, score::kRowWidth);
         }},
        {"a take-over of a fall some rows back (later rows kept)",
         [&] { score::WriteRecord(sheet, score::RecordCount(sheet) - 5, row(0, 0, -8)); }},
        {"a pause penalty on every seat's bule", [&] { warm.e().AdjustAllBule(10); }},
        {"the same rows once more", [] {}},
        {"the grids cleared by the table's preparation", [&] {
             for (int s = 1; s <= 3; ++s)
                 warm.e().Grid1[s].Clear();
         }},
        {"a cell written outside the drawing", [&] { warm.e().Grid1[2].cell(3, 1) = {QStringLiteral("x"), -1}; }},
        {"a grid put back as an earlier drawing left it", [&] { warm.e().Grid1[1] = older; }},
        {"the next game", [&] { newGame(30); }},
        {"a sheet cut to its header", [&] { sheet.truncate(score::kRowWidth); }},
        {"an empty sheet", [&] { sheet.clear(); }},
    };
    for (const auto& [what, change] : steps) {
        change();
        warm.e().DrawScoreSheet();
        EngineRig cold;
        cold.g.table.ScoreSheet = sheet;
        cold.g.table.SeatBule = bule;
        cold.g.table.RefeMarks = marks;
        cold.e().DrawScoreSheet();
        EXPECT_EQ(drawn(warm.e()), drawn(cold.e())) << what;
    }
}
