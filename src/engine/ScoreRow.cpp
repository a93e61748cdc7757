/*
 * Reads and writes the digit fields of 36-character score rows and of a sheet made of such rows
 * joined end to end. Position helpers map seats to fields, the readers parse fields in place, and
 * records are addressed 1-based. PutNumber and PutBule write zero-padded fields without changing a
 * row's length.
 */
#include "engine/ScoreRow.h"

#include <QtGlobal>

namespace kv::score {

namespace {
// Field starts and widths in position order (the sheet's nine columns).
constexpr int kFieldPos[9] = {1, 6, 9, 13, 18, 21, 25, 30, 33};
// Each 3-digit width is a bule field, whose sign digit sits just before its start.
constexpr int kFieldWidth[9] = {4, 3, 4, 4, 3, 4, 4, 3, 4};

// Any non-digit, or a field running past the row's end, makes the whole field 0 rather than a
// partial value: "12a4" reads as 0.
int digitsValue(QStringView row, int pos, int width)
{
    int v = 0;
    for (int i = 0; i < width; ++i) {
        const int at = pos - 1 + i;
        if (at >= row.size())
            return 0;
        const QChar c = row[at];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}
}  // namespace

// Each sign sits one place before its bule field's start: 17 before 18, 29 before 30, 5 before 6.
int BuleSignPos(int seat)
{
    switch (seat) {
    case 1: return 17;
    case 2: return 29;
    case 3: return 5;
    default: return 0;
    }
}

int SupePos(int writer, int against)
{
    if (writer == 3 && against == 2) return 1;
    if (writer == 3 && against == 1) return 9;
    if (writer == 1 && against == 3) return 13;
    if (writer == 1 && against == 2) return 21;
    if (writer == 2 && against == 1) return 25;
    if (writer == 2 && against == 3) return 33;
    // Any other pair, including a seat against itself, gives 0.
    return 0;
}

int BuleColumn(int seat)
{
    switch (seat) {
    case 1: return 5;
    case 2: return 8;
    case 3: return 2;
    default: return 0;
    }
}

QString ZeroRow() { return QString(kRowWidth, QLatin1Char('0')); }

QString RefeMarkerRow() { return QStringLiteral("0001") + QString(kRowWidth - 4, QLatin1Char('0')); }

std::vector<int> RowValues(const QString& row)
{
    const std::array<int, 9> values = RowFieldValues(row);
    return std::vector<int>(values.begin(), values.end());
}

std::array<int, 9> RowFieldValues(QStringView row)
{
    std::array<int, 9> values{};
    for (int k = 0; k < 9; ++k) {
        int v = digitsValue(row, kFieldPos[k], kFieldWidth[k]);
        // This is the 0-based index of the character before the field. For the bule field at
        // position 6, it is index 4, which is position 5.
        const int signAt = kFieldPos[k] - 2;
        if (kFieldWidth[k] == 3 && signAt < row.size() && row[signAt] == QLatin1Char('1'))
            v = -v;
        values[k] = v;
    }
    return values;
}

int BuleDigits(QStringView row, int seat)
{
    const int sign = BuleSignPos(seat);
    return sign ? digitsValue(row, sign + 1, 3) : 0;
}

// Integer division ignores a trailing fragment: an 80-character sheet has 2 records.
int RecordCount(const QString& sheet) { return int(sheet.size()) / kRowWidth; }

QString Record(const QString& sheet, int n)
{
    if (n < 1 || n > RecordCount(sheet))
        return QString();
    return sheet.mid((n - 1) * kRowWidth, kRowWidth);
}

QStringView RecordView(const QString& sheet, int n)
{
    if (n < 1 || n > RecordCount(sheet))
        return QStringView();
    return QStringView(sheet).mid((n - 1) * kRowWidth, kRowWidth);
}

void WriteRecord(QString& sheet, int n, const QString& row)
{
    const int count = RecordCount(sheet);
    if (n >= 1 && n <= count) {
        sheet.replace((n - 1) * kRowWidth, kRowWidth, row);
        return;
    }
    // A trailing fragment of a damaged sheet is dropped so that rows stay aligned.
    sheet.truncate(count * kRowWidth);
    sheet.append(row);
}

FieldWrite PutNumber(QString& row, int pos, int width, int value)
{
    int limit = 1;
    for (int i = 0; i < width; ++i)
        limit *= 10;
    FieldWrite w;
    w.requested = value;
    // With width 3, -5 is written as 0 and 1234 as 999, each marked clamped.
    const int fitted = qBound(0, value, limit - 1);
    w.clamped = fitted != value;
    // An out-of-range position writes nothing but still reports the clamp.
    if (pos < 1 || pos - 1 + width > row.size())
        return w;
    // The digits with leading zeros, written into the row in place.
    QChar* const field = row.data() + (pos - 1);
    int rest = fitted;
    for (int i = width - 1; i >= 0; --i) {
        field[i] = QChar(u'0' + rest % 10);
        rest /= 10;
    }
    return w;
}

FieldWrite PutBule(QString& row, int seat, int value, bool negative)
{
    const int sign = BuleSignPos(seat);
    if (!sign)
        return {};
    row[sign - 1] = negative ? QLatin1Char('1') : QLatin1Char('0');
    // The sign digit comes only from `negative`. The magnitude is written, and `requested` is
    // reset to the signed value the caller passed.
    FieldWrite w = PutNumber(row, sign + 1, 3, value < 0 ? -value : value);
    w.requested = value;
    return w;
}

}  // namespace kv::score
