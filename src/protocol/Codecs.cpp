#include "protocol/Codecs.h"

#include "platform/Text.h"

#include <algorithm>

namespace kv {

namespace {

inline bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The code of a one- or two-character piece read as a decimal number.
int pairValue(const QString& digits, qsizetype at, qsizetype len)
{
    const QChar a = digits.at(at);
    if (len == 2) {
        const QChar b = digits.at(at + 1);
        if (isDigit(a) && isDigit(b))
            return (a.unicode() - '0') * 10 + (b.unicode() - '0');
    } else if (isDigit(a)) {
        return a.unicode() - '0';
    }
    // Not plain digits: read it as the number conversion would (" 5" is 5,
    // "x" is 0); a value that is no code of a pair is taken as 0.
    const double v = Val(digits.mid(at, len));
    const int n = static_cast<int>(v);
    return (n >= 0 && n <= 99) ? n : 0;
}

void appendRun(QString& out, int n)
{
    while (n > kZeroRunMax) {
        out += Chr(kZeroRunMax);
        n -= kZeroRunMax;
    }
    out += Chr(n);
}

}  // namespace

QString PackDigitPairs(const QString& digits)
{
    QString out;
    const qsizetype n = digits.size();
    out.reserve((n + 1) / 2);
    for (qsizetype i = 0; i < n; i += 2)
        out += Chr(pairValue(digits, i, n - i >= 2 ? 2 : 1));
    return out;
}

QString UnpackDigitPairs(const QString& packed)
{
    QString out;
    out.resize(packed.size() * 2);
    QChar* d = out.data();
    for (QChar ch : packed) {
        const int c = Asc(ch);
        // The first and the last digit of the code written with at least two
        // digits: the middle digit of a three-digit code is lost.
        const int first = c >= 100 ? c / 100 : c / 10;
        *d++ = QLatin1Char(static_cast<char>('0' + first));
        *d++ = QLatin1Char(static_cast<char>('0' + c % 10));
    }
    return out;
}

QString EncodeInt16(int value)
{
    QString out(3, Qt::Uninitialized);
    EncodeInt16Into(out.data(), value);
    return out;
}

void EncodeInt16Into(QChar* out, int value)
{
    const bool negative = value < 0;
    long long magnitude = negative ? -static_cast<long long>(value) : value;
    if (magnitude > 99999)
        magnitude = 99999;
    const int m = static_cast<int>(magnitude);
    // Sign digit and five digits: pairs (sign, d1) (d2, d3) (d4, d5); zero
    // gives three Chr(0).
    out[0] = Chr((negative ? 10 : 0) + m / 10000);
    out[1] = Chr((m / 100) % 100);
    out[2] = Chr(m % 100);
}

QString DecodeInt16(const QString& packed)
{
    const QString digits = UnpackDigitPairs(packed);
    if (digits.isEmpty())
        return QStringLiteral("0");
    const QString magnitudeDigits = digits.right(5);
    int magnitude = 0;
    for (QChar c : magnitudeDigits)
        magnitude = magnitude * 10 + (c.unicode() - '0');
    if (digits.at(0) == QLatin1Char('1') && magnitude != 0)
        return QString::number(-magnitude);
    return QString::number(magnitude);
}

QString FormatMonthYear(const QString& mmyy, const QStringList& monthNames)
{
    const double v = Val(Left(mmyy, 2));
    if (v != static_cast<int>(v))
        return mmyy;
    const int month = static_cast<int>(v);
    if (month < 1 || month > 12 || month > monthNames.size())
        return mmyy;
    return QLatin1Char('\'') + monthNames.at(month - 1) + QStringLiteral(" 20") + Right(mmyy, 2) + QLatin1Char('\'');
}

QChar CheckCharOf(const QString& text, const ProtocolKeys& keys)
{
    // The sum is kept in a wide integer: a long text cannot overflow it.
    long long sum = 0;
    for (QChar c : text)
        sum += Asc(c);
    // A modulus below 2 never comes from the settings; it reads as 2.
    int r = static_cast<int>(sum % std::max(2, keys.CheckCharModulus));
    if (r == 0)
        r = 1;
    return Chr((r + keys.CheckCharAddend) & 0xFF);
}

QString AppendCheckChar(const QString& text, const ProtocolKeys& keys) { return text + CheckCharOf(text, keys); }

QString PackZeroRuns(const QString& text)
{
    QString out;
    out.reserve(text.size());
    int run = 0;
    for (QChar c : text) {
        if (c == QLatin1Char('0')) {
            ++run;
            continue;
        }
        if (run > 0) {
            appendRun(out, run);
            run = 0;
        }
        out += c;
    }
    if (run > 0)
        appendRun(out, run);
    return out;
}

QString UnpackZeroRuns(const QString& packed)
{
    QString out;
    out.reserve(packed.size() * 2);
    for (QChar c : packed) {
        const int code = Asc(c);
        if (code < 48)
            out.append(QString(code, QLatin1Char('0')));
        else
            out += c;
    }
    return out;
}

QString ScramblePassword(const QString& password, const ProtocolKeys& keys)
{
    QString out;
    out.reserve(password.size() * 3);
    for (qsizetype i = password.size(); i >= 1; --i) {
        const long long v = static_cast<long long>(Asc(password.at(i - 1))) + keys.PasswordOffset -
                            static_cast<long long>(keys.PasswordStep) * i;
        if (v < 0 || v > 999)
            return {};  // cannot be stored in three digits: remember nothing
        const int g = static_cast<int>(v);
        out += QLatin1Char(static_cast<char>('0' + g / 100));
        out += QLatin1Char(static_cast<char>('0' + (g / 10) % 10));
        out += QLatin1Char(static_cast<char>('0' + g % 10));
    }
    return out;
}

QString UnscramblePassword(const QString& stored, const ProtocolKeys& keys)
{
    QString out;
    const qsizetype groups = stored.size() / 3;
    out.reserve(groups);
    for (qsizetype j = 1; j <= groups; ++j) {
        const qsizetype at = stored.size() - 3 * j;
        int v = 0;
        for (qsizetype k = at; k < at + 3; ++k) {
            const QChar c = stored.at(k);
            if (!isDigit(c))
                return {};
            v = v * 10 + (c.unicode() - '0');
        }
        const long long code = static_cast<long long>(v) - keys.PasswordOffset +
                               static_cast<long long>(keys.PasswordStep) * j;
        if (code < 0 || code > 255)
            return {};
        out += Chr(static_cast<int>(code));
    }
    return out;
}

}  // namespace kv
