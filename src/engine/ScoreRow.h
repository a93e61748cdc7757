#pragma once
// The fixed layout of a score row: 36 digits, three 12-character blocks for
// seat 3, seat 1 and seat 2, each a 4-digit supe field against the seat to its
// left, a sign digit with a 3-digit bule field, and a 4-digit supe field
// against the seat to its right. Shared with the game record and the table
// snapshot, so the layout never changes.
#include <QString>
#include <QStringView>
#include <array>
#include <vector>

namespace kv::score {

inline constexpr int kRowWidth = 36;
inline constexpr int kMaxBule = 999;
inline constexpr int kMaxSupe = 9999;

// Position (1-based) of the sign digit of seat s's bule field; the three
// digits follow it.
int BuleSignPos(int seat);
// Position of the supe field that `writer` keeps against `against`.
int SupePos(int writer, int against);
// The sheet column (1..9) of seat s's bule field: 5, 8, 2.
int BuleColumn(int seat);

// A row of 36 "0".
QString ZeroRow();
// The refe marker: "0001" and 32 "0".
QString RefeMarkerRow();

// The nine field values of a row in position order; a bule field is negative
// when its sign is "1". A field that is not made of digits reads as 0.
std::vector<int> RowValues(const QString& row);
// The same, read in place (no copy of the row, no allocation).
std::array<int, 9> RowFieldValues(QStringView row);
// The three digits of seat s's bule field, without the sign.
int BuleDigits(QStringView row, int seat);

// Number of whole records of a sheet, and record n (1-based; empty when absent).
int RecordCount(const QString& sheet);
QString Record(const QString& sheet, int n);
// The same, read in place.
QStringView RecordView(const QString& sheet, int n);
// Writes row at record n: replaces it when the sheet has n records, else appends.
void WriteRecord(QString& sheet, int n, const QString& row);

// Result of putting a number into a fixed-width field.
struct FieldWrite {
    bool clamped = false;
    int requested = 0;
};
// Writes `value` with leading zeros into `width` digits at `pos`. A value
// outside 0..(10^width − 1) is clamped into the field, so the row keeps its
// width; the caller reports the clamp.
FieldWrite PutNumber(QString& row, int pos, int width, int value);
// Writes a bule field: sign "1" when `negative`, then |value| in three digits.
FieldWrite PutBule(QString& row, int seat, int value, bool negative);

}  // namespace kv::score
