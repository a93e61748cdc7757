#pragma once
// Text as the club's protocol and files see it: every character of a QString
// stands for exactly one Windows-1250 byte, so field positions count the way
// the server and the stored files count them.
#include <QByteArray>
#include <QChar>
#include <QString>

#include <array>
#include <cmath>
#include <limits>

namespace kv {

namespace detail {
extern const char16_t kCp1250ToUnicode[256];
// The Windows-1250 code of every character up to the last one the code page
// holds (U+2122); 63 ('?') where it holds none. A flat table: the protocol
// reads a character's code for nearly every character it handles.
inline constexpr char16_t kLastCp1250Char = 0x2122;
extern const std::array<unsigned char, kLastCp1250Char + 1> kUnicodeToCp1250;
}

// The character whose Windows-1250 code is `code` (0..255). Codes outside
// that range are taken modulo 256 so that a computed code can never read
// outside the table.
inline QChar Chr(int code) { return QChar(detail::kCp1250ToUnicode[static_cast<unsigned>(code) & 0xFFu]); }

// The Windows-1250 code of `c`; 63 ('?') for a character that has no byte.
inline int Asc(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u;
    return u <= detail::kLastCp1250Char ? detail::kUnicodeToCp1250[u] : 63;
}
// Asc of the first character; 0 for an empty text.
inline int Asc(const QString& s) { return s.isEmpty() ? 0 : Asc(s.at(0)); }

QByteArray encodeCp1250(const QString& text);
QString decodeCp1250(const QByteArray& bytes);

// The frequent protocol characters, named once.
inline QChar MsgEnd() { return Chr(255); }       // ends every message
inline QChar RelayPrefix() { return Chr(223); }   // a relayed table message
inline QChar ListSeparator() { return Chr(254); } // separates parts of a list

// Half-to-even rounding: every conversion of a fraction to a whole number
// rounds this way, so that the three clients of a table and the files they
// share always agree on the same figure. Inline: the card animations round
// several figures on every tick.
inline long long bankersRound(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double r = std::nearbyint(value);  // default FE_TONEAREST: half to even
    // A number from outside that no whole number holds must not be converted.
    if (r >= 9223372036854775807.0)
        return std::numeric_limits<long long>::max();
    if (r <= -9223372036854775808.0)
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(r);
}

// Blank-padded to `width` characters on the right, cut when longer.
QString padRight(const QString& s, int width);

// 1-based substring helpers that never read outside the text.
QString Mid(const QString& s, int start1, int length = -1);
QString Left(const QString& s, int length);
QString Right(const QString& s, int length);

// The number at the start of a text, as Val reads it: leading blanks skipped,
// an optional sign, digits; anything else ends it. Malformed gives 0.
double Val(const QString& s);
// Val's number as a whole number, its fraction cut off; a number beyond the
// range of int gives the nearest end of that range (a converted double out
// of range would be undefined).
int ValInt(const QString& s);

}  // namespace kv
