/*
 * Turns the server's chart answers into bars, picks a round top for the value axis and grows the
 * year box's list. The parsers split the answer on line feeds and read fixed-width groups from its
 * second and third parts. The largest value they find is what the caller passes to AxisTop.
 * Nothing here keeps state.
 */
#include "reports/StatisticsChart.h"

#include <algorithm>
#include <cmath>

#include "platform/Text.h"

namespace kv {

namespace {

// A value group read as a number, rounded to a whole one. Held in 32 bits: a
// 6-digit yearly value fits, and so does the axis top above it.
int groupValue(const QString& group)
{
    const double v = Val(group);
    // Values beyond eight digits read as 0, so AxisTop stays in int range: 99999999 gives 99999999
    // + 10000 - 9999 = 100000000.
    if (v > 99999999 || v < -99999999)
        return 0;
    return static_cast<int>(bankersRound(v));
}

std::optional<QStringList> chartParts(const QString& rest)
{
    const QStringList parts = rest.split(Chr(10));
    if (parts.size() < 3)
        return std::nullopt;
    return parts;
}

}  // namespace

int GetAxisStep(int largest)
{
    if (largest < 101)
        return 10;
    if (largest < 1001)
        return 100;
    if (largest < 10001)
        return 1000;
    return 10000;
}

int AxisTop(int largest)
{
    const int step = GetAxisStep(largest);
    // A whole step is added even on an exact multiple: 250 gives 300, 300 gives 400, and 0 gives
    // 10.
    return largest + step - largest % step;
}

std::optional<ChartAnswer> ParseDayChart(const QString& rest, int points)
{
    const auto parts = chartParts(rest);
    if (!parts)
        return std::nullopt;
    ChartAnswer a;
    for (int i = 1; i <= points; ++i) {
        const int value = groupValue(Mid(parts->at(2), 4 * (i - 1) + 1, 4));
        a.largest = std::max(a.largest, value);
        const QString date = Mid(parts->at(1), 4 * (i - 1) + 1, 4);
        // The label is characters 3-4, a dot, then characters 1-2 and a dot, so the group "0315"
        // becomes "15.03.".
        a.bars.append({Mid(date, 3, 2) + QLatin1Char('.') + Mid(date, 1, 2) + QLatin1Char('.'), value});
    }
    return a;
}

std::optional<ChartAnswer> ParseYearChart(const QString& rest)
{
    const auto parts = chartParts(rest);
    if (!parts)
        return std::nullopt;
    ChartAnswer a;
    a.year = parts->at(1);
    for (int i = 1; i <= 12; ++i) {
        const int value = groupValue(Mid(parts->at(2), 6 * (i - 1) + 1, 6));
        a.largest = std::max(a.largest, value);
        a.bars.append({QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), value});
    }
    return a;
}

QStringList YearListAfter(const QStringList& years, const QString& yy)
{
    QStringList list = years;
    // The year comes from the server: any text, so any number (or none).
    const double asked = Val(yy);
    // NaN or infinity adds no years, and other values are clamped to 0..99. For example, "16"
    // appends 2014, 2015 and 2016 where they are missing, after the list's own entries.
    const int last = std::isfinite(asked) ? static_cast<int>(std::clamp(asked, 0.0, 99.0)) : 0;
    for (int y = 14; y <= last && y <= 99; ++y) {
        const QString year = QStringLiteral("20%1").arg(y, 2, 10, QLatin1Char('0'));
        if (!list.contains(year))
            list.append(year);
    }
    return list;
}

}  // namespace kv
