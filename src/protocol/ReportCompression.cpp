#include "protocol/ReportCompression.h"

#include "platform/Text.h"
#include "protocol/CallCodes.h"

#include <cstdint>
#include <cstring>

namespace kv {

namespace {

constexpr int kSteps = 25;

// The fixed phrases (steps 4 to 25 after the three names) with their codes;
// a null text marks a suit name, filled in per deck.
struct FixedStep {
    char16_t code;
    const char* utf8;
    int suit;
};

const FixedStep kFixedSteps[kSteps - 3] = {
    {4, "Vodi: ", -1},       {5, "Igra se: ", -1},     {19, nullptr, 0},           {20, nullptr, 1},
    {21, nullptr, 2},        {22, nullptr, 3},         {23, "Betl", -1},           {24, "Sans", -1},
    {25, "igra ", -1},       {6, " pod refeom!", -1},  {7, "Pošli: ", -1},         {8, "svi", -1},
    {9, ": zove", -1},       {10, ", ", -1},           {11, ": kontra", -1},       {12, ": rekontra", -1},
    {13, ": subkontra", -1}, {14, ": mortkontra", -1}, {15, "Svi su prošli", -1}, {16, " je pao", -1},
    {17, " i ", -1},         {18, " su pali", -1},
};

// The phrases of both deck namings, made once.
struct PhraseSet {
    QString fixed[2][kSteps - 3];
    PhraseSet()
    {
        for (int deck = 0; deck < 2; ++deck)
            for (int i = 0; i < kSteps - 3; ++i)
                fixed[deck][i] = kFixedSteps[i].utf8 ? QString::fromUtf8(kFixedSteps[i].utf8)
                                                     : SuitName(deck * 33, kFixedSteps[i].suit);
    }
};

const PhraseSet& phraseSet()
{
    static const PhraseSet set;
    return set;
}

// The list in the order applied: phrase and code of every step.
struct StepList {
    QStringView phrase[kSteps];
    char16_t code[kSteps];
};

StepList stepList(const SeatNames& names, int cardSetOffset)
{
    StepList l;
    for (int s = 0; s < 3; ++s) {
        l.phrase[s] = names[s];
        l.code[s] = char16_t(s + 1);
    }
    const int deck = cardSetOffset == 33 ? 1 : 0;
    for (int i = 0; i < kSteps - 3; ++i) {
        l.phrase[3 + i] = phraseSet().fixed[deck][i];
        l.code[3 + i] = kFixedSteps[i].code;
    }
    return l;
}

// The first occurrence of `needle` in `hay` at or after `from`. Report
// texts are short: a plain scan beats the library's set-up.
qsizetype find(QStringView hay, QStringView needle, qsizetype from)
{
    const qsizetype n = needle.size();
    const char16_t* h = reinterpret_cast<const char16_t*>(hay.data());
    const char16_t* nd = reinterpret_cast<const char16_t*>(needle.data());
    const char16_t first = nd[0];
    for (qsizetype p = from, last = hay.size() - n; p <= last; ++p) {
        if (h[p] != first)
            continue;
        qsizetype k = 1;
        while (k < n && h[p + k] == nd[k])
            ++k;
        if (k == n)
            return p;
    }
    return -1;
}

// Replaces the n characters at p; a replacement that is not longer is moved
// in place without a new allocation.
void replaceAt(QString& text, qsizetype p, qsizetype n, QStringView replacement)
{
    const qsizetype r = replacement.size();
    if (r > n) {
        text.replace(p, n, replacement.data(), r);
        return;
    }
    QChar* d = text.data();
    const qsizetype size = text.size();
    if (r > 0)
        std::memmove(d + p, replacement.data(), r * sizeof(QChar));
    std::memmove(d + p + r, d + p + n, (size - p - n) * sizeof(QChar));
    text.truncate(size - (n - r));
}

// ReplaceAllText on a text of our own, changed in place.
void replaceAllInPlace(QString& text, QStringView phrase, QStringView replacement)
{
    if (phrase.isEmpty())
        return;
    qsizetype p = find(text, phrase, 0);
    if (p < 0)
        return;
    const qsizetype n = phrase.size();
    if (find(replacement, phrase, 0) >= 0) {
        // Searching again from the front would find the replacement itself
        // for ever: replace each occurrence of the text once.
        while (p >= 0) {
            replaceAt(text, p, n, replacement);
            p = find(text, phrase, p + replacement.size());
        }
        return;
    }
    // Every report phrase ends within a few passes; the bound only keeps a
    // pathological name from holding the client up.
    qsizetype budget = 2 * text.size() + 64;
    while (p >= 0 && budget-- > 0) {
        replaceAt(text, p, n, replacement);
        // No occurrence starts before p (the first one was at p), so a new one
        // made by the replacement starts at p - n + 1 at the earliest;
        // searching from there finds what a search from the front would.
        p = find(text, phrase, std::max<qsizetype>(0, p - n + 1));
    }
}

bool holdsACode(QStringView s)
{
    for (QChar c : s)
        if (c.unicode() >= 1 && c.unicode() <= kSteps)
            return true;
    return false;
}

}  // namespace

QString ReplaceAllText(const QString& text, const QString& phrase, const QString& replacement)
{
    QString out = text;
    replaceAllInPlace(out, phrase, replacement);
    return out;
}

QString CompressReportText(const QString& text, const SeatNames& playerNames, int cardSetOffset)
{
    const StepList l = stepList(playerNames, cardSetOffset);
    // Which characters (by their low byte) the text has: a phrase with a
    // character the text never had cannot occur, and most phrases are absent
    // from any one report. Replacing only removes characters and adds codes,
    // so the set stays a superset of what the text holds.
    std::uint64_t present[4] = {};
    auto mark = [&](char16_t u) { present[(u >> 6) & 3] |= std::uint64_t(1) << (u & 63); };
    auto has = [&](QChar c) { return (present[(c.unicode() >> 6) & 3] >> (c.unicode() & 63)) & 1; };
    for (QChar c : text)
        mark(c.unicode());
    QString out = text;
    for (int s = 0; s < kSteps; ++s) {
        const QStringView phrase = l.phrase[s];
        if (phrase.isEmpty() || !has(phrase.front()) || !has(phrase.back()) ||
            (phrase.size() > 2 && !has(phrase[1])))
            continue;
        replaceAllInPlace(out, phrase, QStringView(&l.code[s], 1));
        mark(l.code[s]);
    }
    return out;
}

QString ExpandReportText(const QString& text, const SeatNames& playerNames, int cardSetOffset)
{
    const StepList l = stepList(playerNames, cardSetOffset);
    if (!holdsACode(playerNames[0]) && !holdsACode(playerNames[1]) && !holdsACode(playerNames[2])) {
        // No phrase holds a code, so the steps cannot see each other's output:
        // one pass over the text gives what the steps in turn would.
        QStringView byCode[kSteps + 1];
        for (int s = 0; s < kSteps; ++s)
            byCode[l.code[s]] = l.phrase[s];
        QString out;
        out.reserve(text.size() * 4);
        for (QChar c : text) {
            const char16_t u = c.unicode();
            if (u >= 1 && u <= kSteps)
                out += byCode[u];
            else
                out += c;
        }
        return out;
    }
    QString out = text;
    for (int s = 0; s < kSteps; ++s)
        replaceAllInPlace(out, QStringView(&l.code[s], 1), l.phrase[s]);
    return out;
}

}  // namespace kv
