#include "platform/Text.h"

#include <gtest/gtest.h>
#include <limits>

using namespace kv;

TEST(Cp1250, EveryByteRoundTripsAndTheTableIsABijection)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(static_cast<char>(i));
    const QString text = decodeCp1250(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(encodeCp1250(text), all);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(Asc(Chr(i)), i) << i;
}

TEST(Cp1250, SerbianLettersAndProtocolCharacters)
{
    const struct { const char* utf8; int code; } cases[] = {
        {"č", 0xE8}, {"ć", 0xE6}, {"š", 0x9A}, {"đ", 0xF0}, {"ž", 0x9E},
        {"Č", 0xC8}, {"Ć", 0xC6}, {"Š", 0x8A}, {"Đ", 0xD0}, {"Ž", 0x8E},
    };
    for (const auto& c : cases) {
        const QString s = QString::fromUtf8(c.utf8);
        EXPECT_EQ(Asc(s), c.code) << c.utf8;
        EXPECT_EQ(Chr(c.code), s.at(0)) << c.utf8;
    }
    // Above 127 a code and the Unicode character of the same number differ.
    EXPECT_NE(Chr(254), QChar(254));
    EXPECT_EQ(Chr(254), QChar(0x0163));
    EXPECT_EQ(Asc(QChar(0x4E2D)), 63);  // no byte for it: '?'
    // Characters without a byte between and next to the highest ones that have one.
    EXPECT_EQ(Asc(QChar(0x2122)), 0x99);
    for (const char16_t none : {u'\u0100', u'\u2121', u'\u2123', u'\uFFFF'})
        EXPECT_EQ(Asc(QChar(none)), 63) << int(none);
    EXPECT_EQ(Asc(QString()), 0);
}

TEST(TextHelpers, BankersRoundingAndSafeSubstrings)
{
    EXPECT_EQ(bankersRound(2.5), 2);
    EXPECT_EQ(bankersRound(3.5), 4);
    EXPECT_EQ(bankersRound(-2.5), -2);
    EXPECT_EQ(bankersRound(2.6), 3);
    EXPECT_EQ(bankersRound(1e300), std::numeric_limits<long long>::max());  // never an undefined conversion
    EXPECT_EQ(bankersRound(-1e300), std::numeric_limits<long long>::min());
    EXPECT_EQ(Mid(QStringLiteral("abc"), 5), QString());
    EXPECT_EQ(Mid(QStringLiteral("abc"), 0, 2), QString());
    EXPECT_EQ(Mid(QStringLiteral("abcdef"), 2, 3), QStringLiteral("bcd"));
    EXPECT_EQ(padRight(QStringLiteral("ana"), 5), QStringLiteral("ana  "));
    EXPECT_EQ(Val(QStringLiteral(" 1500")), 1500);
    EXPECT_EQ(Val(QStringLiteral("-12x")), -12);
    EXPECT_EQ(Val(QStringLiteral("x")), 0);
    // Whole numbers, saturated at the ends of int (a saved record's field of
    // twelve digits once made the conversion undefined).
    EXPECT_EQ(ValInt(QStringLiteral(" 42.9")), 42);
    EXPECT_EQ(ValInt(QStringLiteral("-7.5")), -7);
    EXPECT_EQ(ValInt(QStringLiteral("666666666666")), std::numeric_limits<int>::max());
    EXPECT_EQ(ValInt(QStringLiteral("-99999999999999999999")), std::numeric_limits<int>::min());
    EXPECT_EQ(ValInt(QStringLiteral("99999999999999999999")), std::numeric_limits<int>::max());
    EXPECT_EQ(ValInt(QStringLiteral("x")), 0);
}
