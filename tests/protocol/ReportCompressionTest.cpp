/*
 * Checks ReplaceAllText and the report compression built on it. CompressReportText swaps each seat
 * name and each listed phrase for one control character. ExpandReportText turns those characters
 * back, taking the names from the same SeatNames and the suit words from the style its third
 * argument picks. The tests pin exact codes, round trips to the original text, a name that is a
 * prefix of another, empty names, a name equal to its own code, and random reports drawn from the
 * phrase list.
 */
#include "platform/Text.h"
#include "protocol/ReportCompression.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace kv;

namespace {

// These are the style argument of the compression calls: the same compressed line expands to "Pik"
// under kStandard and to "List" under kHungarian.
const int kStandard = 0;
const int kHungarian = 33;

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

using kvtest::chars;

}  // namespace

TEST(ReplaceAllText, ReplacesEveryOccurrenceIncludingThoseAReplacementMakes)
{
    const struct {
        const char* text;
        const char* phrase;
        const char* replacement;
        const char* result;
    } cases[] = {
        {"a b a", "a", "x", "x b x"},
        {"abc", "", "x", "abc"},
        {"", "a", "x", ""},
        {"aab", "ab", "a", "aa"},
        {"aabb", "ab", "a", "aa"},  // restarting finds the "ab" the first replacement made
        {"xyz", "q", "r", "xyz"},
    };
    // Tracing "aabb" with "ab" replaced by "a": the match at index 1 gives "aab", and that new
    // "ab" gives "aa". An empty phrase or an empty text leaves the text as it was.
    for (const auto& c : cases) {
        const QString expected = QString::fromLatin1(c.result);
        EXPECT_EQ(ReplaceAllText(c.text, c.phrase, c.replacement), expected) << c.text << " " << c.phrase;
    }
}

TEST(ReplaceAllText, AReplacementHoldingThePhraseEnds)
{
    // Here the replacement holds the phrase, so searching from the start again would never end.
    // The result has each original "a" replaced once. The second call checks the same with one
    // character that is text, phrase and replacement at once.
    EXPECT_EQ(ReplaceAllText("a-a", "a", "aa"), "aa-aa");
    EXPECT_EQ(ReplaceAllText(chars({1}), chars({1}), chars({1})), chars({1}));
}

TEST(ReportCompression, ThePartsExamples)
{
    const SeatNames names = {"Marko", "Ana", "Zoran"};
    const QString line = u("Igra se: Pik");
    const QString compressed = CompressReportText(line, names, kStandard);
    EXPECT_EQ(compressed, chars({5, 19}));
    EXPECT_EQ(ExpandReportText(compressed, names, kHungarian), u("Igra se: List"));
    EXPECT_EQ(ExpandReportText(compressed, names, kStandard), line);

    // Every phrase of the list, in one report.
    const QString all = u("Vodi: Marko, Igra se: Tref pod refeom! Pošli: svi: zove Ana: kontra Zoran: rekontra "
                          "Marko: subkontra Ana: mortkontra Svi su prošli Marko je pao Ana i Zoran su pali "
                          "igra Betl Sans Herc Karo");
    const QString packed = CompressReportText(all, names, kStandard);
    for (QChar c : packed)
        EXPECT_FALSE(c.isLetter()) << QString(c).toStdString();  // everything was replaced
    // Every phrase and name became one code, so the packed report must be shorter than a third of
    // the original.
    EXPECT_LT(packed.size(), all.size() / 3);
    EXPECT_EQ(ExpandReportText(packed, names, kStandard), all);
}

TEST(ReportCompression, NamesTwiceAndANameThatStartsWithAnother)
{
    const SeatNames names = {"Mika", "Mikan", "Pera"};
    // Every occurrence of a name is replaced, and ", " has a code of its own, 10, which the
    // Chr(10) expansion below confirms.
    EXPECT_EQ(CompressReportText("Mika, Mika", names, kStandard), chars({1, 10, 1}));
    // Seat 2's name begins with seat 1's: Chr(1) and the rest, which still
    // expands to the whole name.
    const QString c = CompressReportText(u("Vodi: Mikan"), names, kStandard);
    EXPECT_EQ(c, chars({4, 1}) + "n");
    EXPECT_EQ(ExpandReportText(c, names, kStandard), u("Vodi: Mikan"));
}

TEST(ReportCompression, TextsWithoutPhrasesAndEmptyNames)
{
    const SeatNames names = {"", "Ana", ""};
    EXPECT_EQ(CompressReportText("", names, kStandard), "");
    EXPECT_EQ(CompressReportText("nista posebno", names, kStandard), "nista posebno");
    EXPECT_EQ(ExpandReportText("nista posebno", names, kStandard), "nista posebno");
    EXPECT_EQ(CompressReportText("Ana", names, kStandard), chars({2}));
    // Chr(10) and Chr(13) are codes of the compressed form, not line breaks.
    EXPECT_EQ(ExpandReportText(chars({10, 13}), names, kStandard), u(", : subkontra"));
    // An empty seat name expands its code to nothing.
    EXPECT_EQ(ExpandReportText(chars({1}) + "x", names, kStandard), "x");
    // Case matters: "Igra se: " and "igra " are different phrases.
    EXPECT_EQ(CompressReportText("IGRA SE: ", names, kStandard), "IGRA SE: ");
}

TEST(ReportCompression, ANameMadeOfItsOwnCodeDoesNotHang)
{
    // Seat 1's name is the very character that codes seat 1. Both directions must still return,
    // with the text unchanged.
    const SeatNames names = {chars({1}), "Ana", "Pera"};
    EXPECT_EQ(CompressReportText(chars({1}) + "x", names, kStandard), chars({1}) + "x");
    EXPECT_EQ(ExpandReportText(chars({1}) + "x", names, kStandard), chars({1}) + "x");
}

TEST(ReportCompression, RandomReportsRoundTrip)
{
    const SeatNames names = {"Marko", "Ana", "Zoran"};
    const char* words[] = {"Marko", "Ana", "Zoran", "Vodi: ", "Igra se: ", "Pik", "Karo", "Herc", "Tref", "Betl",
                           "Sans", "igra ", " pod refeom!", "Pošli: ", "svi", ": zove", ", ", ": kontra",
                           ": rekontra", ": subkontra", ": mortkontra", "Svi su prošli", " je pao", " i ",
                           " su pali", "x", " ", "7", "!"};
    // The fixed seed keeps the 500 reports the same on every run. Each report holds zero to eleven
    // words, must not grow when compressed, and must expand back to itself exactly.
    std::mt19937 rng(13);
    for (int n = 0; n < 500; ++n) {
        QString report;
        const int k = int(rng() % 12);
        for (int i = 0; i < k; ++i)
            report += u(words[rng() % std::size(words)]);
        const QString c = CompressReportText(report, names, kStandard);
        ASSERT_LE(c.size(), report.size());
        ASSERT_EQ(ExpandReportText(c, names, kStandard), report) << report.toStdString();
    }
}
