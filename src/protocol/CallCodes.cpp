/*
 * Maps bidding calls between their texts and one-character codes, and a seat's final call between
 * text and a two-character code. Suit names come from a two-row table picked by the deck offset,
 * so decoded suits follow the chosen deck while encoding accepts both namings. EncodeCall and
 * DecodeBidDigits report unknown input through the context's sink.
 */
#include "protocol/CallCodes.h"

#include "platform/Text.h"
#include "protocol/MessageSink.h"

namespace kv {

namespace {

const QString& suitName(int deck, int suit)
{
    // Row 0 is the standard deck and row 1 the Hungarian deck, with columns in suit order 0..3.
    // There is no bounds check, so callers pass deck 0 or 1 and suit 0..3.
    static const QString names[2][4] = {
        {QStringLiteral("Pik"), QStringLiteral("Karo"), QStringLiteral("Herc"), QStringLiteral("Tref")},
        {QStringLiteral("List"), QStringLiteral("Tikva"), QStringLiteral("Srce"), QString::fromUtf8("Žir")},
    };
    return names[deck][suit];
}

// Only offset 33 picks the Hungarian row; every other value reads as standard.
int deckIndex(int cardSetOffset) { return cardSetOffset == 33 ? 1 : 0; }

struct CallEntry {
    const char* text;
    char code;
};

// Whole-text calls in the order they are tested ("Žir" is caught before by
// its ending "ir", whatever the encoding of its first letter).
const CallEntry kCalls[] = {
    {"Dalje", 'a'}, {"Sans", 'b'},     {"Betl", 'c'},      {"Igra", 'd'},      {"Pik", 'e'},
    {"List", 'e'},  {"Karo", 'f'},     {"Tikva", 'f'},     {"Herc", 'g'},      {"Srce", 'g'},
    {"Tref", 'h'},  {"Ne pratim", 'i'}, {"Pratim", 'j'},   {"Zovem", 'k'},     {"Kontra", 'l'},
    {"Rekontra", 'm'}, {"Subkont.", 'n'}, {"Mortkont.", 'o'}, {"Da", 'p'}, {"Ne", 'q'},
    {"OK", 't'},
};

// The texts of the codes "a".."q" and "t" that name no suit; a null text
// for any other code. Constant texts: every call relayed is decoded.
QString plainCallText(char code)
{
    switch (code) {
    case 'a': return QStringLiteral("Dalje");
    case 'b': return QStringLiteral("Sans");
    case 'c': return QStringLiteral("Betl");
    case 'd': return QStringLiteral("Igra");
    case 'i': return QStringLiteral("Ne pratim");
    case 'j': return QStringLiteral("Pratim");
    case 'k': return QStringLiteral("Zovem");
    case 'l': return QStringLiteral("Kontra");
    case 'm': return QStringLiteral("Rekontra");
    case 'n': return QStringLiteral("Subkont.");
    case 'o': return QStringLiteral("Mortkont.");
    case 'p': return QStringLiteral("Da");
    case 'q': return QStringLiteral("Ne");
    case 't': return QStringLiteral("OK");
    default: return QString();
    }
}

// Reason "5 ", seat 2, game "G7" and input "Xyz" give "5 2 G7 Xyz".
void report(const CallCodeContext& ctx, const char* reason, const QString& input)
{
    if (!ctx.sink)
        return;
    ctx.sink->SaljiGresku(QLatin1String(reason) + QString::number(ctx.MySeat) + QLatin1Char(' ') +
                          ctx.CurrentGameId + QLatin1Char(' ') + input);
}

}  // namespace

QString SuitName(int cardSetOffset, int suit)
{
    if (suit < 0 || suit > 3)
        return {};
    return suitName(deckIndex(cardSetOffset), suit);
}

QString EncodeCall(const QString& callText, const CallCodeContext& ctx)
{
    // Any one-character text passes through as if it were already a code.
    if (callText.size() == 1)
        return callText;
    if (callText == QLatin1String("10"))
        return QStringLiteral("s");
    if (callText.isEmpty())
        return QStringLiteral("r");
    // "Moje N" becomes the character of N + 62, with only the last character read as a number:
    // "Moje 5" gives Chr(67), which DecodeCall turns back by subtracting 62.
    if (callText.startsWith(QLatin1String("Moje")))
        return QString(Chr(static_cast<int>(Val(callText.right(1))) + 62));
    // Tested before the table, so Žir maps to tref whatever its first letter arrived as.
    if (callText.endsWith(QLatin1String("ir")))
        return QStringLiteral("h");
    for (const CallEntry& e : kCalls) {
        if (callText == QLatin1String(e.text))
            return QString(QLatin1Char(e.code));
    }
    // Unknown text is reported with reason "5 " and gives an empty code.
    report(ctx, "5 ", callText);
    return {};
}

QString DecodeCall(const QString& code, int cardSetOffset)
{
    if (code.size() == 1 && code.front() == QLatin1Char('_'))
        return code;
    if (code.size() == 1) {
        const char16_t u = code.at(0).unicode();
        // Only ASCII codes are looked up; a wider character falls through to the level test.
        if (u < 128) {
            const char c = static_cast<char>(u);
            if (QString text = plainCallText(c); !text.isNull())
                return text;
            if (c == 'r')
                return {};
            if (c == 's')
                return QStringLiteral("10");
            // Codes e..h are suits 0..3 in the chosen deck, so an encoded "List" decodes as "Pik"
            // on a standard deck.
            if (c >= 'e' && c <= 'h')
                return suitName(deckIndex(cardSetOffset), c - 'e');
        }
    }
    // A level call: every other code that sorts after "@" as text; the rest
    // (digits, "@" and what lies below) comes back as it is.
    if (QStringView(code).compare(QLatin1String("@")) > 0)
        return QStringLiteral("Moje ") + QString::number(Asc(code) - 62);
    return code;
}

QString EncodeBidDigits(const QString& finalCall)
{
    if (finalCall.size() == 1)
        return QLatin1Char('3') + finalCall;
    // Only the last character is kept after "2": "Moje 4" gives "24".
    if (finalCall.startsWith(QLatin1String("Moje")))
        return QLatin1Char('2') + finalCall.right(1);
    if (finalCall == QLatin1String("Igra"))
        return QStringLiteral("40");
    QChar kind = QLatin1Char('0');
    QString call = finalCall;  // a copy: the caller's text stays whole
    if (finalCall.startsWith(QLatin1String("Igra"))) {
        kind = QLatin1Char('1');
        // mid(5) drops "Igra " together with its space: "Igra Herc" leaves "Herc" and gives "14".
        call = finalCall.mid(5);
    }
    QChar value = QLatin1Char(' ');
    if (call == QLatin1String("Dalje"))
        value = QLatin1Char('0');
    else if (call == QLatin1String("Pik") || call == QLatin1String("List"))
        value = QLatin1Char('2');
    else if (call == QLatin1String("Karo") || call == QLatin1String("Tikva"))
        value = QLatin1Char('3');
    else if (call == QLatin1String("Herc") || call == QLatin1String("Srce"))
        value = QLatin1Char('4');
    else if (call == QLatin1String("Tref") || call == suitName(1, 3))
        value = QLatin1Char('5');
    else if (call == QLatin1String("Betl"))
        value = QLatin1Char('6');
    else if (call == QLatin1String("Sans"))
        value = QLatin1Char('7');
    else if (call.isEmpty())
        return QStringLiteral("99");
    // A call that matches nothing keeps the space value, so "Xyz" gives "0 ".
    return QString(kind) + value;
}

QString DecodeBidDigits(const QString& code, const CallCodeContext& ctx)
{
    const QString kind = Mid(code, 1, 1);
    const QString value = Mid(code, 2, 1);
    if (kind == QLatin1String("3"))
        return value;
    if (kind == QLatin1String("2"))
        return QStringLiteral("Moje ") + value;
    if (kind == QLatin1String("4"))
        return QStringLiteral("Igra");
    // Kind 1 puts "Igra " back; kind 0 and any unknown kind get no prefix.
    const QString prefix = kind == QLatin1String("1") ? QStringLiteral("Igra ") : QString();
    const char16_t v = value.isEmpty() ? 0 : value.at(0).unicode();
    switch (v) {
    case '0': return QStringLiteral("Dalje");
    case '2':
    case '3':
    case '4':
    // Values 2..5 are suits 0..3 in the context's deck: "13" gives "Igra Karo" or "Igra Tikva".
    case '5': return prefix + suitName(deckIndex(ctx.CardSetOffset), v - '2');
    case '6': return prefix + QStringLiteral("Betl");
    case '7': return prefix + QStringLiteral("Sans");
    // '9' is the empty call of "99", returned without the prefix.
    case '9': return {};
    default: break;
    }
    // An unknown value, such as the space of "0 ", is reported with reason "4 ", and only the
    // prefix is returned.
    report(ctx, "4 ", code);
    return prefix;
}

}  // namespace kv
