/*
 * Turns digit fields of the league and cup messages into display text: whole numbers without
 * leading zeros, a sign blank, left padding, month and weekly period texts and three-decimal
 * averages. MonthPeriod builds the month name list from the window globals on each call.
 */
#include "reports/ReportFormat.h"

#include "platform/Text.h"
#include "protocol/Codecs.h"

#include <QLocale>

namespace kv {

QString FormatDigits(const QString& field)
{
    const QString t = field.trimmed();
    if (t.isEmpty())
        return field;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    // A leading "+" or a text that does not parse is returned as sent, while blanks around a
    // number are dropped: " 007" gives "7".
    if (!ok || t.startsWith(QLatin1Char('+')))
        return field;
    return QString::number(v);
}

QString SignBlank(long long n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

QString PadLeft(const QString& text, int width)
{
    return text.size() >= width ? text : QString(width - text.size(), QLatin1Char(' ')) + text;
}

QStringList MonthNameList(const Globals& g)
{
    QStringList names;
    for (int m = 1; m <= 12; ++m)
        names.append(g.window.MonthNames[size_t(m)]);
    return names;
}

QString MonthPeriod(const Globals& g, const QString& digits, int start)
{
    const QString mmyy = Mid(digits, start, 4);
    if (mmyy.isEmpty())
        return {};
    return FormatMonthYear(mmyy, MonthNameList(g));
}

QString WeeklyPeriod(const QString& digits, int start)
{
    return FormatDigits(Mid(digits, start, 4));
}

QString FormatAverage(const QString& field)
{
    // Computed in 64 bits: a five-digit field cannot overflow, neither can a
    // longer malformed one.
    const double v = Val(field);
    // Rounded to whole thousandths, then split: "01234" gives 1234, so 1 and 234, shown as
    // "1.234"; 1005 gives "1.005" because the fraction is padded to three digits; a negative value
    // gets a single "-" in front.
    const long long thousandths = bankersRound(v);
    const long long whole = (thousandths < 0 ? -thousandths : thousandths) / 1000;
    const long long frac = (thousandths < 0 ? -thousandths : thousandths) % 1000;
    return (thousandths < 0 ? QStringLiteral("-") : QString()) + QString::number(whole) + QLocale().decimalPoint()
           + QStringLiteral("%1").arg(frac, 3, 10, QLatin1Char('0'));
}

}  // namespace kv
