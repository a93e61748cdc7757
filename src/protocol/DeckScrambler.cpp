/*
 * Reversible scrambling keyed by the first code of a key text: a position-dependent shift modulo
 * 256, then a swap of the halves. UnscrambleText runs the same two steps in reverse order with the
 * opposite sign.
 */
#include "protocol/DeckScrambler.h"

#include "platform/Text.h"

namespace kv {

namespace {

int keyCode(const QString& scrambleKey) { return scrambleKey.isEmpty() ? 0 : Asc(scrambleKey.at(0)); }

void exchangeHalves(QString& s)
{
    const qsizetype half = s.size() / 2;
    QChar* d = s.data();
    for (qsizetype j = 0; j < half; ++j)
        std::swap(d[j], d[half + j]);
}

// Adds sign * (K + S - i) to every code, modulo 256.
void shiftCodes(QString& s, int base, int sign)
{
    QChar* d = s.data();
    for (qsizetype i = 1; i <= s.size(); ++i) {
        // base - i turns negative for long texts, and % keeps that sign; adding 512 and masking
        // brings every sum back into 0..255. For example, base 20, position 1 and code 65 give 84.
        const int delta = static_cast<int>((base - i) % 256);
        d[i - 1] = Chr((Asc(d[i - 1]) + sign * delta + 512) & 0xFF);
    }
}

}  // namespace

int ScrambleShift(int keyCode) { return kDeckShift + (keyCode * 7) % 11; }

QString ScrambleText(const QString& text, const QString& scrambleKey)
{
    const int k = keyCode(scrambleKey);
    QString out = text;
    shiftCodes(out, k + ScrambleShift(k), +1);
    exchangeHalves(out);
    return out;
}

QString UnscrambleText(const QString& text, const QString& scrambleKey)
{
    const int k = keyCode(scrambleKey);
    QString out = text;
    exchangeHalves(out);
    shiftCodes(out, k + ScrambleShift(k), -1);
    return out;
}

}  // namespace kv
