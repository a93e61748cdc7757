#pragma once
// Numbers put into user texts by the plain number-to-text conversion: a
// leading blank when not negative, a minus sign otherwise, so "za " followed
// by 10 reads "za  10".
#include "engine/TextParts.h"
#include "platform/Text.h"

#include <QString>

namespace kv {

// The text of a whole number as QString::number writes it. The small ones
// the table writes on nearly every step (seats, bid levels, trick counts)
// are constant texts: a label set to one, and every copy of it (the
// take-back store keeps one), costs no allocation and no reference count.
inline QString NumberText(int n)
{
    switch (n) {
    case 0: return QStringLiteral("0");
    case 1: return QStringLiteral("1");
    case 2: return QStringLiteral("2");
    case 3: return QStringLiteral("3");
    case 4: return QStringLiteral("4");
    case 5: return QStringLiteral("5");
    case 6: return QStringLiteral("6");
    case 7: return QStringLiteral("7");
    case 8: return QStringLiteral("8");
    case 9: return QStringLiteral("9");
    case 10: return QStringLiteral("10");
    default: return QString::number(n);
    }
}

inline QString SignedText(long long n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

// Whether `text` reads as SignedText(n), compared digit by digit from the
// end without writing the number out first.
inline bool ReadsAsSignedText(const QString& text, long long n)
{
    // The sign place and one to nineteen digits, without a leading zero
    // (unless the number is 0), read as a number and compared.
    const qsizetype size = text.size();
    if (size < 2 || size > 20)
        return false;
    const QChar* const p = text.constData();
    if (p[0].unicode() != (n < 0 ? u'-' : u' ') || (size > 2 && p[1].unicode() == u'0'))
        return false;
    unsigned long long value = 0;
    for (qsizetype i = 1; i < size; ++i) {
        const unsigned digit = unsigned(p[i].unicode()) - u'0';
        if (digit > 9)
            return false;
        value = value * 10 + digit;
    }
    return value == (n < 0 ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n));
}

// text := SignedText(n), left alone when it already reads so and written
// into the text's own buffer otherwise: texts kept on every move (a score
// cell, a status code) mostly keep their number, and this spares the
// allocations of building the text anew.
inline void AssignSignedText(QString& text, long long n)
{
    if (ReadsAsSignedText(text, n))
        return;
    const DecimalDigits digits(n);
    AssignJoined(text, {n < 0 ? QStringView() : QStringView(u" "), digits.view()});
}

// A fraction keeps its decimals ("15.5"), a whole value shows none ("15").
inline QString SignedText(double v)
{
    const QString digits = QString::number(v, 'g', 15);
    return v < 0 ? digits : QLatin1Char(' ') + digits;
}

// ValInt of a text, with the usual case read inline: a count, an angle or a
// level of one to four plain digits.
inline int ValIntOfDigits(const QString& s)
{
    const qsizetype size = s.size();
    if (size >= 1 && size <= 4) {
        int value = 0;
        for (qsizetype i = 0; i < size; ++i) {
            const unsigned digit = unsigned(s.at(i).unicode()) - u'0';
            if (digit > 9)
                return ValInt(s);
            value = value * 10 + int(digit);
        }
        return value;
    }
    return ValInt(s);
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
