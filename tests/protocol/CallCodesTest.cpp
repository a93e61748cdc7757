/*
 * Checks the conversion between call texts and their one-character codes, and between bid texts
 * and two-digit codes, against a table of every known call in both directions. A sink that only
 * records what it receives is passed inside the context, so each test can see whether an unknown
 * call or code produced a report, and which values the report carried. Decoding takes a deck
 * offset that selects standard or Hungarian suit names, while encoding accepts either set.
 */
#include "platform/Text.h"
#include "protocol/CallCodes.h"
#include "protocol/MessageSink.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace kv;

namespace {

// Keeps outgoing messages and error reports in separate lists, so a test can require a report
// while nothing was sent. SaljiS and Salji both append to the same list.
class RecordingSink : public MessageSink {
public:
    void SaljiS(const QString& t) override { sent << t; }
    void Salji(const QString& t) override { sent << t; }
    void SaljiGresku(const QString& r) override { reports << r; }
    QStringList sent;
    QStringList reports;
};

// Deck offsets given to decoding: 0 selects the standard suit names and 33 the Hungarian ones. Any
// other offset falls back to the standard names.
const int kStandard = 0;
const int kHungarian = 33;

// Decodes each literal as UTF-8 explicitly, which the entries holding Serbian letters such as Žir
// rely on.
QString u(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

// An empty text is a call of its own here, encoding to "r" and decoding back to empty. A full
// context with a sink is used so that a missing table entry would show up as a report.
TEST(CallCodes, EveryCallOfTheTableBothWays)
{
    RecordingSink sink;
    const CallCodeContext ctx{&sink, 2, "4711", kStandard};
    const struct {
        const char* text;
        const char* code;
    } cases[] = {
        {"_", "_"},        {"2", "2"},         {"10", "s"},          {"", "r"},
        {"Moje 3", "A"},   {"Moje 5", "C"},    {"Moje 7", "E"},      {"Dalje", "a"},
        {"Sans", "b"},     {"Betl", "c"},      {"Igra", "d"},        {"Pik", "e"},
        {"Karo", "f"},     {"Herc", "g"},      {"Tref", "h"},        {"Ne pratim", "i"},
        {"Pratim", "j"},   {"Zovem", "k"},     {"Kontra", "l"},      {"Rekontra", "m"},
        {"Subkont.", "n"}, {"Mortkont.", "o"}, {"Da", "p"},          {"Ne", "q"},
        {"OK", "t"},
    };
    // Each pair must round trip. The streamed text names the failing entry.
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeCall(u(c.text), ctx), u(c.code)) << c.text;
        EXPECT_EQ(DecodeCall(u(c.code), kStandard), u(c.text)) << c.code;
    }
    EXPECT_TRUE(sink.reports.isEmpty());
}

// All four suits share one code per suit whichever deck named them. Only decoding depends on the
// offset.
TEST(CallCodes, HungarianSuitNamesEncodeAlikeAndDecodeInTheChosenDeck)
{
    const CallCodeContext ctx;
    const struct {
        const char* standard;
        const char* hungarian;
        const char* code;
    } suits[] = {{"Pik", "List", "e"}, {"Karo", "Tikva", "f"}, {"Herc", "Srce", "g"}, {"Tref", "Žir", "h"}};
    for (const auto& s : suits) {
        EXPECT_EQ(EncodeCall(u(s.standard), ctx), u(s.code));
        EXPECT_EQ(EncodeCall(u(s.hungarian), ctx), u(s.code));
        EXPECT_EQ(DecodeCall(u(s.code), kStandard), u(s.standard));
        EXPECT_EQ(DecodeCall(u(s.code), kHungarian), u(s.hungarian));
    }
    // Caught by its ending, whatever its first letter became on the way.
    EXPECT_EQ(EncodeCall(QString("?ir"), ctx), "h");
    EXPECT_EQ(EncodeCall(QString(Chr(142)) + "ir", ctx), "h");
    // An unknown deck offset names suits as the standard deck.
    EXPECT_EQ(DecodeCall("e", 5), "Pik");
    // Index 4 yields empty text, so suit indices stop below it.
    EXPECT_EQ(SuitName(kHungarian, 4), "");
}

// "Moje 2" encodes to "@", but "@" does not decode back to a level call.
TEST(CallCodes, LevelCallsBelowThreeAndOtherCodes)
{
    const CallCodeContext ctx;
    EXPECT_EQ(EncodeCall("Moje 2", ctx), "@");
    EXPECT_EQ(DecodeCall("@", kStandard), "@");  // not a level call when decoded
    EXPECT_EQ(DecodeCall("4", kStandard), "4");
    EXPECT_EQ(DecodeCall("", kStandard), "");
    EXPECT_EQ(DecodeCall(" ", kStandard), " ");
    // Other codes decode as "Moje" plus the code minus 62. For example 'u' (117) gives 55, 'a'
    // (97) gives 35 with only the first character read, and 200 gives 138. This matches the table,
    // where 'A' (65) is "Moje 3".
    EXPECT_EQ(DecodeCall("u", kStandard), "Moje 55");  // any other code above "@"
    EXPECT_EQ(DecodeCall("ab", kStandard), "Moje 35");
    EXPECT_EQ(DecodeCall(QString(Chr(200)), kStandard), "Moje 138");
}

// The report joins a leading 5 with the context's number and text and the unknown call, separated
// by spaces.
TEST(CallCodes, UnknownCallIsReportedOnceAndEncodesEmpty)
{
    RecordingSink sink;
    const CallCodeContext ctx{&sink, 3, "G12", kStandard};
    EXPECT_EQ(EncodeCall("Blabla", ctx), "");
    ASSERT_EQ(sink.reports.size(), 1);
    EXPECT_EQ(sink.reports.at(0), "5 3 G12 Blabla");
    EXPECT_TRUE(sink.sent.isEmpty());
    // Without a sink nothing is reported and nothing crashes.
    EXPECT_EQ(EncodeCall("Blabla", CallCodeContext{}), "");
}

// The first digit is a kind and the second a value. Kind 0 is a plain bid (Dalje 0, suits 2 to 5,
// Betl 6, Sans 7), kind 1 the same under "Igra", kind 2 "Moje", kind 3 a bare number, and 40
// "Igra" alone. The empty text becomes "99". Decoding names suits after the context's deck, so
// "Tikva" comes back as "Karo".
TEST(BidDigits, EncodeAndDecode)
{
    RecordingSink sink;
    const CallCodeContext ctx{&sink, 1, "77", kStandard};
    const struct {
        const char* text;
        const char* code;
        const char* decoded;  // standard deck
    } cases[] = {
        {"Dalje", "00", "Dalje"},         {"Pik", "02", "Pik"},
        {"Tikva", "03", "Karo"},          {"Herc", "04", "Herc"},
        {"Žir", "05", "Tref"},            {"Betl", "06", "Betl"},
        {"Sans", "07", "Sans"},           {"Igra Tikva", "13", "Igra Karo"},
        {"Igra Pik", "12", "Igra Pik"},   {"Igra Betl", "16", "Igra Betl"},
        {"Igra Sans", "17", "Igra Sans"}, {"Moje 5", "25", "Moje 5"},
        {"4", "34", "4"},                 {"Igra", "40", "Igra"},
        {"", "99", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeBidDigits(u(c.text)), u(c.code)) << c.text;
        EXPECT_EQ(DecodeBidDigits(u(c.code), ctx), u(c.decoded)) << c.code;
    }
    // Value 0 under kind 1 still decodes to plain "Dalje".
    EXPECT_EQ(DecodeBidDigits("10", ctx), "Dalje");  // no prefix for Dalje
    EXPECT_EQ(DecodeBidDigits("15", CallCodeContext{&sink, 1, "77", kHungarian}), u("Igra Žir"));
    EXPECT_TRUE(sink.reports.isEmpty());
}

// Encoding must leave the caller's text whole: a second call on the same variable still sees "Igra
// Pik".
TEST(BidDigits, TheCallersFinalCallKeepsItsFullText)
{
    QString finalCall = "Igra Pik";
    EXPECT_EQ(EncodeBidDigits(finalCall), "12");
    EXPECT_EQ(finalCall, "Igra Pik");
    EXPECT_EQ(EncodeBidDigits(finalCall), "12");  // a second encoding sees the same
}

// The report for a code starts with 4, followed by the context's number and text and the code.
TEST(BidDigits, UnknownCallsAndCodesAreReportedWithThePrefix)
{
    RecordingSink sink;
    const CallCodeContext ctx{&sink, 2, "99", kStandard};
    // A call outside the bid table keeps its kind digit but gets a blank as its value.
    EXPECT_EQ(EncodeBidDigits("Pratim"), "0 ");
    EXPECT_EQ(DecodeBidDigits("0 ", ctx), "");
    ASSERT_EQ(sink.reports.size(), 1);
    EXPECT_EQ(sink.reports.at(0), "4 2 99 0 ");

    EXPECT_EQ(EncodeBidDigits("Igra Zovem"), "1 ");
    EXPECT_EQ(DecodeBidDigits("1 ", ctx), "Igra ");
    EXPECT_EQ(DecodeBidDigits("18", ctx), "Igra ");
    EXPECT_EQ(DecodeBidDigits("", ctx), "");   // too short: reported, empty
    EXPECT_EQ(DecodeBidDigits("3", ctx), "");  // kind 3 without its value
    EXPECT_EQ(DecodeBidDigits("2", ctx), "Moje ");
    // Four reports in total come from the unknown or too-short codes above. The "0 " report is one
    // of them.
    EXPECT_EQ(sink.reports.size(), 4);
    // "Igra " encodes as "99", the same as the empty text.
    EXPECT_EQ(EncodeBidDigits("Igra "), "99");  // "Igra " cut to nothing
}
