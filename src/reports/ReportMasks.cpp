/*
 * Small number and alignment helpers of the statistics reports, built on Val and Mid.
 */
#include "reports/ReportMasks.h"

#include "platform/Text.h"

#include <QLocale>

namespace kv::report {

QString Digits(const QString& field)
{
    if (field.isEmpty())
        return {};
    return QString::number(Number(field));
}

long long Number(const QString& field)
{
    // The cast drops any fraction of Val's result, toward zero.
    return static_cast<long long>(Val(field));
}

QString Field(const QString& digits, int from, int to)
{
    return Mid(digits, from, to - from + 1);
}

QString OneDecimal(double value)
{
    QString text = QString::number(value, 'f', 1);
    // QString::number writes a point, swapped here for the locale's separator.
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return text;
}

QString AlignRight(const QString& text, int width)
{
    // false: a longer text is not cut.
    return text.rightJustified(width, QLatin1Char(' '), false);
}

QString AlignLeft(const QString& text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '), false);
}

}  // namespace kv::report
