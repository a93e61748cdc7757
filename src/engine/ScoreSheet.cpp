// The score sheet: rows of a scored hand, refe markers, bule changes, and the
// drawing of the three score grids, the header line and the results.
#include "engine/ScoreRow.h"
#include "engine/TableEngine.h"

#include "engine/NumberText.h"
#include "engine/TextParts.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "protocol/MessageSink.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kv {

using namespace score;

namespace {
int refeDigit(const QString& marks, int i) { return DigitAt(marks, i); }

void setRefeDigit(QString& marks, int i, int value)
{
    if (marks.size() < 7)
        marks = marks.leftJustified(7, QLatin1Char('0'));
    marks[i - 1] = QChar(u'0' + qBound(0, value, 9));
}

int nextSeat(int s) { return s % 3 + 1; }
int previousSeat(int s) { return (s + 1) % 3 + 1; }

// The mark of a refe in seat s's bule column, by which seats have played it.
QChar refeMark(int s, int mask)
{
    auto played = [&](int seat) {
        const int bit = seat == 1 ? 4 : seat == 2 ? 2 : 1;
        return (mask & bit) != 0;
    };
    const bool self = played(s), next = played(nextSeat(s)), prev = played(previousSeat(s));
    static const char marks[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    // index: next 1, self 2, previous 4 gives none a, next b, s c, s+next d,
    // previous e, next+previous f, s+previous g, all h.
    return QLatin1Char(marks[(next ? 1 : 0) + (self ? 2 : 0) + (prev ? 4 : 0)]);
}
}  // namespace

void TableEngine::ReportFieldOverflow(const FieldWrite& w, const char* field)
{
    if (!w.clamped)
        return;
    // The row keeps its width; the server hears of the value that did not fit.
    sink_->SaljiGresku(QStringLiteral("6 ") + QString::number(g_.session.MySeat) + QLatin1Char(' ')
                       + g_.session.CurrentGameId + QLatin1Char(' ') + QLatin1String(field)
                       + QString::number(w.requested));
}

QString TableEngine::TotalsRow()
{
    QString row = ZeroRow();
    for (int s = 1; s <= 3; ++s) {
        const int bule = g_.table.SeatBule[s];
        ReportFieldOverflow(PutBule(row, s, bule, bule < 0), "bule");
    }
    return row;
}

void TableEngine::WriteScoreRecord(int mode)
{
    QString& sheet = g_.table.ScoreSheet;
    int n;
    QStringList later;
    if (mode == 0) {
        n = RecordCount(sheet);
        ScoreRowCount = n;
    } else {
        n = ScoreRowCount;
        // The rows written since this hand's (a pause penalty, a refe marker,
        // a bule change) stay, after the hand's rows written again.
        const int totals = RecordCount(sheet);
        if (ScoreRowsWritten > 0)
            for (int r = qMax(n, 2) + ScoreRowsWritten; r < totals; ++r)
                later << Record(sheet, r);
    }
    n = qMax(n, 2);  // the header is never overwritten
    const int first = n;

    const int declarer = DeclarerSeat();
    QString row = ZeroRow();
    ReportFieldOverflow(PutBule(row, declarer, HandValue, !ScoreRowSeatFlags[3]), "bule");
    for (int k = 1; k <= 2; ++k) {
        const int d = DigitAt(DefenderOrder, k);
        const int pos = SupePos(d, declarer);
        if (pos)
            ReportFieldOverflow(PutNumber(row, pos, 4, ScoreRowDefenderValues[k]), "supe");
    }
    WriteRecord(sheet, n++, row);

    for (int k = 1; k <= 2; ++k) {
        const int d = DigitAt(DefenderOrder, k);
        if (!ScoreRowSeatFlags[k]) {
            QString fall = ZeroRow();
            const int mark = (d >= 1 && d <= 3) ? SeatHandMark[d] : 1;
            ReportFieldOverflow(PutBule(fall, d, mark * HandValue, true), "bule");
            WriteRecord(sheet, n++, fall);
        } else if (mode >= 1) {
            WriteRecord(sheet, n++, ZeroRow());
        }
    }
    ScoreRowsWritten = n - first;
    for (const QString& row : later)
        WriteRecord(sheet, n++, row);
    WriteRecord(sheet, n, TotalsRow());
    sheet.truncate(n * kRowWidth);  // exactly one totals record, at the end

    if (mode == 0 && UnderRefe && declarer >= 1 && declarer <= 3) {
        QString& marks = g_.table.RefeMarks;
        setRefeDigit(marks, declarer, refeDigit(marks, declarer) - 1);
        setRefeDigit(marks, declarer + 3, refeDigit(marks, declarer + 3) + 1);
    }
    if (mode >= 1 && LastHandOfGame() == 1) {
        LastHandOfGame() = 0;
        Kraj.Visible = false;
        for (int i = 1; i <= 3; ++i) {
            TrickCards[i].clear();
            TrickCardBySeat[i].clear();
        }
        // The hand was recorded when it ended the game: its record is
        // written again, not added a second time.
        SaveHandRecord(true);
        UpdateCallControls(4);
        Status.Caption.clear();
    }
}

void TableEngine::RecordRefe()
{
    const auto& bule = g_.table.SeatBule;
    const bool allNegative = bule[1] < 0 && bule[2] < 0 && bule[3] < 0;
    if (!allNegative) {
        Status.Caption = GetStatusText(RefeLeft > 0 ? 39 : 41);
        return;
    }
    if (RefeLeft <= 0) {
        Status.Caption = GetStatusText(41);
        return;
    }
    --RefeLeft;
    Status.Caption = GetStatusText(40);
    QString& sheet = g_.table.ScoreSheet;
    const int n = qMax(RecordCount(sheet), 2);
    WriteRecord(sheet, n, RefeMarkerRow());
    WriteRecord(sheet, n + 1, TotalsRow());
    sheet.truncate((n + 1) * kRowWidth);
    QString& marks = g_.table.RefeMarks;
    for (int s = 1; s <= 3; ++s)
        setRefeDigit(marks, s, refeDigit(marks, s) + 1);
    setRefeDigit(marks, 7, RefeLeft);
    DrawScoreSheet();
}

void TableEngine::AdjustAllBule(int delta)
{
    QString& sheet = g_.table.ScoreSheet;
    if (RecordCount(sheet) < 1)
        return;
    QString header = Record(sheet, 1);
    for (int s = 1; s <= 3; ++s)
        ReportFieldOverflow(PutNumber(header, BuleSignPos(s) + 1, 3, BuleDigits(header, s) + delta), "bule");
    WriteRecord(sheet, 1, header);

    for (int s = 1; s <= 3; ++s)
        g_.table.SeatBule[s] -= delta;

    const int last = RecordCount(sheet);
    QString totals = Record(sheet, last);
    for (int s = 1; s <= 3; ++s) {
        const int b = g_.table.SeatBule[s];
        ReportFieldOverflow(PutBule(totals, s, b, b < 0), "bule");
    }
    WriteRecord(sheet, last, totals);
}

void TableEngine::DrawScoreSheet()
{
    const QString& sheet = g_.table.ScoreSheet;
    const QString& marks = g_.table.RefeMarks;
    const auto& seatBule = g_.table.SeatBule;
    constexpr int kLines = 31;

    // Every column keeps all its entries; the grid shows the last 31, which
    // is what scrolling the column one line per extra entry gives. Keeping
    // the whole column keeps the line of every close mark exact. An entry is
    // a mark letter ("a".."j") or the number its line shows after a blank;
    // only the lines shown are turned into text. The entries are kept from
    // the last drawing up to the first row that changed since.
    ScoreSheetCache& c = scoreSheetCache_;
    auto& column = c.column;
    static_assert(ScoreSheetCache::kShownLines == kLines);

    // Read before anything is written: whether each seat's grid still holds
    // what the last drawing left in it.
    bool intact[4] = {};
    for (int s = 1; s <= 3; ++s)
        intact[s] = c.shownRevision[s] != 0 && Grid1[s].Revision() == c.shownRevision[s];

    for (int s = 1; s <= 3; ++s) {
        for (int col = 0; col <= 2; ++col)
            Grid1[s].ColAlignment[col] = 4;
        const DecimalDigits b(BuleDigits(RecordView(sheet, 1), s));
        AssignJoined(Grid1[s].cell(0, 1).Text, {u"-", b.view(), u"-"});
    }

    const int count = RecordCount(sheet);
    const int last = count - 1;  // rows 2..last; the totals row is not read
    const auto rowOf = [](const QString& text, int r) { return QStringView(text).mid((r - 1) * kRowWidth, kRowWidth); };
    const int read = int(c.rows.size() / kRowWidth);
    int resume = 2;
    const bool sameHeader = read >= 1 && count >= 1 && rowOf(sheet, 1) == rowOf(c.rows, 1);
    if (sameHeader) {
        const int common = qMin(read, last);
        if (common >= 2 && QStringView(sheet).left(common * kRowWidth) == QStringView(c.rows).left(common * kRowWidth))
            resume = common + 1;
        else
            while (resume <= common && rowOf(sheet, resume) == rowOf(c.rows, resume))
                ++resume;
        // The marks decide the letters of the refe markers only.
        if (marks != c.marks)
            resume = qMin(resume, c.firstMarkerRow);
        if (resume - 2 < int(c.before.size())) {
            c.state = c.before[resume - 2];
            for (int k = 0; k < 10; ++k)
                column[k].resize(c.state.sizes[k]);
            c.columnChanged.fill(true);
            c.before.resize(resume - 2);
        }
        if (c.firstMarkerRow >= resume)
            c.firstMarkerRow = INT_MAX;
    } else {
        for (auto& col : column)
            col.clear();
        c.columnChanged.fill(true);
        c.before.clear();
        c.state = {};
        c.firstMarkerRow = INT_MAX;
        for (int s = 1; s <= 3; ++s)
            c.state.total[BuleColumn(s)] = -BuleDigits(RecordView(sheet, 1), s);
    }
    auto& total = c.state.total;
    auto& closeRow = c.state.closeRow;
    bool& closeFlag = c.state.closeFlag;
    int& refeNumber = c.state.refeNumber;

    static const QString marker = RefeMarkerRow();
    for (int r = resume; r <= last; ++r) {
        for (int k = 0; k < 10; ++k)
            c.state.sizes[k] = int(column[k].size());
        c.before.push_back(c.state);
        const QStringView row = rowOf(sheet, r);
        if (row == marker) {
            c.firstMarkerRow = qMin(c.firstMarkerRow, r);
            const int mask = (refeDigit(marks, 4) >= refeNumber ? 4 : 0) + (refeDigit(marks, 5) >= refeNumber ? 2 : 0)
                + (refeDigit(marks, 6) >= refeNumber ? 1 : 0);
            for (int s : {2, 1, 3}) {
                column[BuleColumn(s)].push_back({char(refeMark(s, mask).unicode()), 0});
                c.columnChanged[BuleColumn(s)] = true;
            }
            ++refeNumber;
            continue;
        }
        const std::array<int, 9> values = RowFieldValues(row);
        for (int k = 1; k <= 9; ++k) {
            const int v = values[k - 1];
            if (v == 0)
                continue;
            c.columnChanged[k] = true;
            const bool buleColumn = k == 2 || k == 5 || k == 8;
            if (buleColumn && total[k] < 0 && total[k] + v >= 0) {
                column[k].push_back({'i', 0});
                const int seat = k == 2 ? 3 : k == 5 ? 1 : 2;
                closeRow[seat] = int(column[k].size());
                closeFlag = true;
            }
            total[k] += v;
            if (total[k] != 0) {
                column[k].push_back({0, std::abs(total[k])});
                closeFlag = false;
            } else if (!closeFlag) {
                column[k].push_back({0, 0});
            }
        }
    }
    // Only the rows read anew are copied; the ones before stand as they were.
    const int keptRows = sameHeader ? qMin(resume - 1, qMax(last, 0)) : 0;
    c.rows.truncate(keptRows * kRowWidth);
    c.rows.append(QStringView(sheet).mid(keptRows * kRowWidth, (qMax(last, 0) - keptRows) * kRowWidth));
    c.marks = marks;

    // Header line.
    const int sum = std::abs(seatBule[1] + seatBule[2] + seatBule[3]);
    const DecimalDigits sumDigits(sum);
    const QStringView N = sumDigits.view();
    const bool bule = (N.endsWith(QLatin1Char('2')) || N.endsWith(QLatin1Char('4'))) && !N.endsWith(QLatin1String("12"))
        && !N.endsWith(QLatin1String("14"));
    const QStringView refe = marks.size() >= 7 ? QStringView(marks).mid(6, 1) : QStringView();
    const bool refeShown = !refe.isEmpty() && refe != QLatin1String("0");
    AssignJoined(Igra_se.Caption, {u"Igra se za ", N, bule ? QStringView(u" bule") : QStringView(u" bula"),
                                   refeShown ? QStringView(u". Refa: ") : QStringView(), refeShown ? refe : QStringView()});

    // Into the grids: columns 1-3 seat 3, 4-6 seat 1, 7-9 seat 2. Old close
    // marks show as "j"; the last one of a seat at or above zero stays "i".
    for (int k = 1; k <= 9; ++k) {
        const int seat = k <= 3 ? 3 : k <= 6 ? 1 : 2;
        const int gridCol = (k - 1) % 3;
        const auto& col = column[k];
        const int skip = qMax(0, int(col.size()) - kLines);
        const int keptClose = seatBule[seat] >= 0 ? closeRow[seat] : 0;
        if (intact[seat] && !c.columnChanged[k] && c.shownKeptClose[k] == keptClose)
            continue;  // every line as it was drawn
        c.columnChanged[k] = false;
        c.shownKeptClose[k] = keptClose;
        auto& shown = c.shown[k];
        for (int line = 1; line <= kLines; ++line) {
            const int at = skip + line - 1;
            qint64 key = ScoreSheetCache::kNoLine;
            if (at < int(col.size())) {
                if (col[at].mark) {
                    const char mark = col[at].mark == 'i' && at + 1 != keptClose ? 'j' : col[at].mark;
                    key = ScoreSheetCache::kMark + (mark - 'a');
                } else {
                    key = col[at].number;  // never negative
                }
            }
            if (intact[seat] && shown[line - 1] == key)
                continue;
            shown[line - 1] = key;
            GridCell& cell = Grid1[seat].cell(line, gridCol);
            if (key == ScoreSheetCache::kNoLine) {
                if (!cell.Text.isNull() || cell.Picture != -1)
                    cell = GridCell{};
            } else if (key <= ScoreSheetCache::kLastMark) {
                cell.Text.clear();
                cell.Picture = int(key - ScoreSheetCache::kMark);
            } else {
                cell.Picture = -1;
                AssignSignedText(cell.Text, key);
            }
        }
    }
    for (int s = 1; s <= 3; ++s)
        c.shownRevision[s] = Grid1[s].Revision();

    // Results in supe: ten per bula better than the average, plus supe written,
    // less supe written against the seat.
    const float a = float(sum) / 3.0f;
    int r[4] = {};
    for (int s = 1; s <= 3; ++s)
        r[s] = int(bankersRound(double((float(seatBule[s]) + a) * 10.0f)));
    r[1] += total[4] + total[6] - total[3] - total[7];
    r[2] += total[7] + total[9] - total[1] - total[6];
    r[3] += total[1] + total[3] - total[4] - total[9];
    const int d = r[1] + r[2] + r[3];
    int p = 0;
    for (int s = 1; s <= 3; ++s)
        p += r[s] >= 0 ? 1 : 0;
    if (d != 0) {
        for (int s = 1; s <= 3; ++s) {
            if (p == 1 ? r[s] >= 0 : r[s] < 0)
                r[s] -= d;
        }
    }
    for (int s = 1; s <= 3; ++s) {
        SeatResults[s] = r[s];
        const int gender = g_.table.SeatGender[s];
        const DecimalDigits points(std::abs(static_cast<long long>(r[s])));
        AssignJoined(Konrez[s].Caption, {GenderWord(gender, r[s] >= 0 ? 2 : 3), u"  ", points.view()});
    }

    QChar packed[27];
    for (int k = 1; k <= 9; ++k)
        EncodeInt16Into(packed + 3 * (k - 1), total[k]);
    if (PackedSeatResults != QStringView(packed, 27))
        PackedSeatResults = QString(packed, 27);
}

}  // namespace kv
