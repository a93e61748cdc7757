#pragma once
// Numbers put into user texts by the plain number-to-text conversion: a
// leading blank when not negative, a minus sign otherwise, so "za " followed
// by 10 reads "za  10".
#include <QString>

namespace kv {

inline QString SignedText(long long n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

// A fraction keeps its decimals ("15.5"), a whole value shows none ("15").
inline QString SignedText(double v)
{
    const QString digits = QString::number(v, 'g', 15);
    return v < 0 ? digits : QLatin1Char(' ') + digits;
}

}  // namespace kv
