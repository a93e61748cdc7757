#pragma once
// Number and period texts of the league and cup reports.
#include "state/Globals.h"

#include <QString>
#include <QStringList>

namespace kv {

// A digit field formatted as the number it spells, without leading zeros
// ("0012" gives "12", "0000" gives "0"); an empty field stays empty and a
// field that is not a whole number is shown unchanged.
QString FormatDigits(const QString& field);

// A count as a number converted on its own: a blank for the sign in front
// of a number that is not negative (7 gives " 7").
QString SignBlank(long long n);

// `text` padded with blanks on the left to `width` ("@@@@@" masks); a longer
// text is kept whole.
QString PadLeft(const QString& text, int width);

// The month names January..December for FormatMonthYear.
QStringList MonthNameList(const Globals& g);

// The four digits of `digits` starting at 1-based `start` as a period text:
// through FormatMonthYear for a month, as a number for a weekly league.
QString MonthPeriod(const Globals& g, const QString& digits, int start);
QString WeeklyPeriod(const QString& digits, int start);

// The average of a table: the leading digits divided by 1000, with three
// decimals after the user's decimal separator ("01234" gives 1.234).
QString FormatAverage(const QString& field);

}  // namespace kv
