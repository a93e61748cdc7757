#pragma once
// Small readers and number formats of the club messages' fields. A field
// past the end of the body reads as empty, a number that is not there as 0.
#include "platform/Text.h"

#include <QString>

namespace kv {

// The number of `length` characters at 1-based `pos`, rounded half to even.
inline int numberAt(const QString& body, int pos, int length)
{
    const double v = Val(Mid(body, pos, length));
    if (v > 2147483647.0 || v < -2147483647.0)
        return 0;
    return int(bankersRound(v));
}

// One digit at `pos` (a colour code or a state); 0 when it is not there.
inline int digitAt(const QString& body, int pos) { return numberAt(body, pos, 1); }

// "#00": at least two digits.
inline QString Format00(int n)
{
    return n < 0 ? QString::number(n) : QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// "#####0" of a digit text: the number without leading zeros.
inline QString FormatNumber(const QString& digits) { return QString::number(bankersRound(Val(digits))); }

inline QString rtrim(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

}  // namespace kv
