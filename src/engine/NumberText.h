#pragma once
// Numbers put into user texts by the plain number-to-text conversion: a
// leading blank when not negative, a minus sign otherwise, so "za " followed
// by 10 reads "za  10".
#include <QString>

#include <algorithm>
#include <charconv>

namespace kv {

inline QString SignedText(long long n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

// text := SignedText(n), left alone when it already reads so and written
// into the text's own buffer otherwise: texts kept on every move (a score
// cell, a status code) mostly keep their number, and this spares the
// allocations of building the text anew.
inline void AssignSignedText(QString& text, long long n)
{
    char text8[24];
    text8[0] = ' ';
    char* const first = n < 0 ? text8 : text8 + 1;
    const int size = int(std::to_chars(first, text8 + sizeof text8, n).ptr - text8);
    char16_t digits[24];
    std::copy(text8, text8 + size, digits);
    const QStringView wanted(digits, size);
    if (text == wanted && !text.isNull())
        return;
    text.resize(size);
    std::copy(digits, digits + size, reinterpret_cast<char16_t*>(text.data()));
}

// A fraction keeps its decimals ("15.5"), a whole value shows none ("15").
inline QString SignedText(double v)
{
    const QString digits = QString::number(v, 'g', 15);
    return v < 0 ? digits : QLatin1Char(' ') + digits;
}

// The number a text of the one character at 1-based `pos` reads as: the
// digit's value, 0 when there is no such character or it is not a digit.
// Seats, orders and marks are kept as digits in texts; reading one needs no
// copy of it.
inline int DigitAt(const QString& s, int pos)
{
    if (pos < 1 || pos > s.size())
        return 0;
    const char16_t c = s.at(pos - 1).unicode();
    return c >= u'0' && c <= u'9' ? int(c - u'0') : 0;
}

// Whether the character at 1-based `pos` is the text of `value` (a number
// of more than one digit is no single character).
inline bool DigitAtIs(const QString& s, int pos, int value)
{
    return value >= 0 && value <= 9 && pos >= 1 && pos <= s.size() && s.at(pos - 1) == QChar(u'0' + value);
}

}  // namespace kv
