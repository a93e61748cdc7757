/*
 * Converts between QString and Windows-1250 one character per byte, through a 256-entry decode
 * table and a flat encode table built from it at compile time. It also provides the 1-based
 * substring helpers and the Val number reader. Val tries an exact whole-number path first, and
 * otherwise collects the digits and parses them.
 */
#include "platform/Text.h"

#include <cmath>
#include <limits>

namespace kv {

namespace detail {
// Windows-1250, with the five codes that the code page leaves undefined
// mapped to the C1 control characters of the same value, so that every byte
// survives a round trip.
constexpr char16_t kCp1250ToUnicode[256] = {
    0x0000, 0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006, 0x0007,
    0x0008, 0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x000E, 0x000F,
    0x0010, 0x0011, 0x0012, 0x0013, 0x0014, 0x0015, 0x0016, 0x0017,
    0x0018, 0x0019, 0x001A, 0x001B, 0x001C, 0x001D, 0x001E, 0x001F,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x007F,
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

namespace {
constexpr std::array<unsigned char, kLastCp1250Char + 1> reverseTable()
{
    std::array<unsigned char, kLastCp1250Char + 1> t{};
    // Every character without a byte starts as 63 ('?'); the loop below fills in those that have
    // one.
    for (auto& code : t)
        code = 63;
    for (int i = 0; i < 256; ++i)
        t[kCp1250ToUnicode[i]] = static_cast<unsigned char>(i);
    return t;
}
}  // namespace

constexpr std::array<unsigned char, kLastCp1250Char + 1> kUnicodeToCp1250 = reverseTable();

}  // namespace detail

QByteArray encodeCp1250(const QString& text)
{
    QByteArray out;
    // One byte per UTF-16 unit: a character beyond the Basic Multilingual Plane becomes two '?'
    // bytes, since each surrogate lies above U+2122.
    out.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = static_cast<char>(Asc(text.at(i)));
    return out;
}

QString decodeCp1250(const QByteArray& bytes)
{
    QString out;
    out.resize(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(detail::kCp1250ToUnicode[static_cast<unsigned char>(bytes[i])]);
    return out;
}

QString padRight(const QString& s, int width)
{
    if (width <= 0)
        return {};
    // padRight("abc", 5) gives "abc  ", and padRight("abcdef", 3) gives "abc".
    return s.left(width).leftJustified(width, QLatin1Char(' '));
}

QString Mid(const QString& s, int start1, int length)
{
    // A start before 1 or past the end gives an empty text. Mid("abcdef", 2, 3) gives "bcd", and a
    // negative length takes the rest, so Mid("abcdef", 5) gives "ef".
    if (start1 < 1 || start1 > s.size())
        return {};
    return length < 0 ? s.mid(start1 - 1) : s.mid(start1 - 1, length);
}

// A zero or negative length gives an empty text, where QString::left would give the whole text for
// a negative count.
QString Left(const QString& s, int length) { return length <= 0 ? QString() : s.left(length); }

QString Right(const QString& s, int length) { return length <= 0 ? QString() : s.right(length); }

int ValInt(const QString& s)
{
    const double v = Val(s);
    // v == v is false only for NaN, which has no whole number.
    if (!(v == v))
        return 0;
    // Clamping before the cast keeps it defined: "99999999999" gives INT_MAX. Within range the
    // cast cuts toward zero, so "-3.7" gives -3.
    if (v >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(v);
}

double Val(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && (s.at(i) == QLatin1Char(' ') || s.at(i) == QLatin1Char('\t')))
        ++i;
    // Whole numbers of up to 15 digits (every count, seat and field the
    // engine reads) are exact in a double: read them without building text.
    {
        // The fast path uses its own index, so when it gives up, the slow path below starts again
        // from i.
        qsizetype j = i;
        bool negative = false;
        if (j < s.size() && (s.at(j) == QLatin1Char('-') || s.at(j) == QLatin1Char('+')))
            negative = s.at(j++) == QLatin1Char('-');
        double v = 0;
        int n = 0;
        bool plain = true;
        for (; j < s.size(); ++j) {
            const QChar c = s.at(j);
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
                // A sixteenth digit may exceed what a double holds exactly, so such numbers take
                // the slow path.
                if (++n > 15) {
                    plain = false;
                    break;
                }
                v = v * 10 + (c.unicode() - '0');
            } else if (c == QLatin1Char('.')) {
                plain = false;
                break;
            } else if (c != QLatin1Char(' ')) {
                // Any other character ends the number with the digits so far: "12ab" gives 12.
                // Blanks between digits are skipped, so "1 2" gives 12, and "" or "-" give 0.
                break;
            }
        }
        if (plain)
            return n == 0 ? 0.0 : (negative ? -v : v);
    }
    QString digits;
    if (i < s.size() && (s.at(i) == QLatin1Char('-') || s.at(i) == QLatin1Char('+')))
        digits += s.at(i++);
    bool dot = false;
    for (; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
        else if (c == QLatin1Char('.') && !dot) {
            // Only the first '.' is kept; a second one ends the number, so "1.2.3" gives 1.2.
            dot = true;
            digits += c;
        } else if (c == QLatin1Char(' '))
            continue;  // Val skips blanks inside a number
        else
            break;
    }
    // Collected text that does not parse, such as "-.", gives 0.
    bool ok = false;
    const double v = digits.toDouble(&ok);
    return ok ? v : 0.0;
}

}  // namespace kv
