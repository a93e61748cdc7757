#pragma once
// The number masks of the reports: whole numbers without leading zeros, one
// decimal place, texts aligned in a fixed width, and digit fields cut from a
// text of digits.
#include <QString>

namespace kv::report {

// A digit field as the number it spells, without leading zeros ("0042" gives
// "42", "0000" gives "0"); an empty field shows as nothing.
QString Digits(const QString& field);
// The field's number; an empty or non-numeric field counts as 0.
long long Number(const QString& field);
// Field `from`..`to` (1-based, inclusive) of a digit string; shorter when the
// string ends before `to`, empty when it ends before `from`.
QString Field(const QString& digits, int from, int to);

// One decimal place, the decimal separator of the user's locale.
QString OneDecimal(double value);
// Right-aligned in `width` characters (blanks on the left); a longer text is
// kept whole.
QString AlignRight(const QString& text, int width);
// Left-aligned in `width` characters (blanks on the right); a longer text is
// kept whole.
QString AlignLeft(const QString& text, int width);

// The line styles' fixed parts.
inline const QString kServerPrefix = QStringLiteral("Server: ");
inline const QString kNoData = QStringLiteral("ne postoji podatak!");

}  // namespace kv::report
