#include "session/ReportCompression.h"

#include "platform/Text.h"
#include "session/CallCodes.h"

namespace kv {

namespace {

// The fixed phrases after the three names, in the order applied, with their
// codes. Suit names are filled in per call.
struct Step {
    int code;
    const char* utf8;  // nullptr: a suit name, index in `suit`
    int suit;
};

const Step kSteps[] = {
    {4, "Vodi: ", -1},       {5, "Igra se: ", -1},     {19, nullptr, 0},           {20, nullptr, 1},
    {21, nullptr, 2},        {22, nullptr, 3},         {23, "Betl", -1},           {24, "Sans", -1},
    {25, "igra ", -1},       {6, " pod refeom!", -1},  {7, "Pošli: ", -1},         {8, "svi", -1},
    {9, ": zove", -1},       {10, ", ", -1},           {11, ": kontra", -1},       {12, ": rekontra", -1},
    {13, ": subkontra", -1}, {14, ": mortkontra", -1}, {15, "Svi su prošli", -1}, {16, " je pao", -1},
    {17, " i ", -1},         {18, " su pali", -1},
};

// The phrases as QStrings, made once.
const QString& fixedPhrase(int index)
{
    static const std::array<QString, std::size(kSteps)> phrases = [] {
        std::array<QString, std::size(kSteps)> p;
        for (std::size_t i = 0; i < std::size(kSteps); ++i)
            if (kSteps[i].utf8)
                p[i] = QString::fromUtf8(kSteps[i].utf8);
        return p;
    }();
    return phrases[index];
}

// Both directions run the same list; `compress` chooses which side is found.
QString applySteps(const QString& text, const SeatNames& names, int cardSetOffset, bool compress)
{
    QString out = text;
    auto step = [&](const QString& phrase, int code) {
        const QString codeText(Chr(code));
        out = compress ? ReplaceAllText(out, phrase, codeText) : ReplaceAllText(out, codeText, phrase);
    };
    for (int seat = 0; seat < 3; ++seat)
        step(names[seat], seat + 1);
    for (std::size_t i = 0; i < std::size(kSteps); ++i) {
        const Step& s = kSteps[i];
        step(s.utf8 ? fixedPhrase(int(i)) : SuitName(cardSetOffset, s.suit), s.code);
    }
    return out;
}

}  // namespace

QString ReplaceAllText(const QString& text, const QString& phrase, const QString& replacement)
{
    if (phrase.isEmpty())
        return text;
    qsizetype p = text.indexOf(phrase);
    if (p < 0)
        return text;
    QString out = text;
    if (replacement.contains(phrase)) {
        // Searching again from the front would find the replacement itself
        // for ever: replace each occurrence of the text once.
        out.replace(phrase, replacement);
        return out;
    }
    const qsizetype n = phrase.size();
    // Every report phrase ends within a few passes; the bound only keeps a
    // pathological name from holding the client up.
    qsizetype budget = 2 * text.size() + 64;
    while (p >= 0 && budget-- > 0) {
        out.replace(p, n, replacement);
        // No occurrence starts before p (the first one was at p), so a new one
        // made by the replacement starts at p - n + 1 at the earliest; searching
        // from there finds what a search from the front would.
        p = out.indexOf(phrase, std::max<qsizetype>(0, p - n + 1));
    }
    return out;
}

QString CompressReportText(const QString& text, const SeatNames& playerNames, int cardSetOffset)
{
    return applySteps(text, playerNames, cardSetOffset, true);
}

QString ExpandReportText(const QString& text, const SeatNames& playerNames, int cardSetOffset)
{
    return applySteps(text, playerNames, cardSetOffset, false);
}

}  // namespace kv
