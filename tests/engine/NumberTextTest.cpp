// The in-place number text must read exactly as the plain conversion, for
// every sign and length, whatever the text held before, and must never write
// through into a copy that shares its buffer.
#include "engine/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kv;

TEST(NumberText, InPlaceSignedTextReadsAsThePlainConversion)
{
    const long long values[] = {0, 7, -7, 10, -10, 99, 100, -1000, 123456789,
                                std::numeric_limits<long long>::max(), std::numeric_limits<long long>::min()};
    const QString before[] = {QString(), QString(""), QStringLiteral(" 5"), QStringLiteral(" 12345678901234567890")};
    for (long long n : values) {
        for (const QString& start : before) {
            QString text = start;
            const QString shared = text;
            AssignSignedText(text, n);
            EXPECT_EQ(text, SignedText(n)) << n << " over \"" << start.toStdString() << '"';
            EXPECT_EQ(shared, start) << n;  // the copy keeps its text
            AssignSignedText(text, n);      // unchanged: left as it reads
            EXPECT_EQ(text, SignedText(n)) << n;
        }
    }
}

TEST(NumberText, ReadingAndComparingInPlaceAgreeWithThePlainConversions)
{
    // The inline readings must give exactly what the plain conversions give,
    // for the texts the table holds and for the odd ones a message can bring.
    const QString texts[] = {QString(), QString(""), QStringLiteral("0"), QStringLiteral("7"), QStringLiteral("10"),
                             QStringLiteral("0010"), QStringLiteral("9999"), QStringLiteral("12345"),
                             QStringLiteral("1a"), QStringLiteral(" 5"), QStringLiteral("-3"), QStringLiteral("+4"),
                             QStringLiteral(" 05"), QStringLiteral("-0"), QStringLiteral(" 0"), QStringLiteral("  5"),
                             QStringLiteral(" 9223372036854775807"), QStringLiteral("-9223372036854775808"),
                             QStringLiteral(" 99999999999999999999"), QStringLiteral("\u0663")};
    const long long numbers[] = {0, 5, -3, 10, 9999, std::numeric_limits<long long>::max(),
                                 std::numeric_limits<long long>::min()};
    for (const QString& text : texts) {
        EXPECT_EQ(ValIntOfDigits(text), ValInt(text)) << '"' << text.toStdString() << '"';
        for (long long n : numbers)
            EXPECT_EQ(ReadsAsSignedText(text, n), text == SignedText(n)) << '"' << text.toStdString() << "\" " << n;
    }
    for (int n = -2; n <= 12; ++n)
        EXPECT_EQ(NumberText(n), QString::number(n));
}

TEST(NumberText, OneCharacterTextsReadAsTheirCharacterAndNeverChangeTheTable)
{
    for (char16_t u : {u'\0', u'0', u'c', char16_t(0x7F), char16_t(0xDF), char16_t(0xFF), char16_t(0x160), u'\u2122'}) {
        const QString text = OneCharText(QChar(u));
        EXPECT_EQ(text, QString(QChar(u))) << int(u);
        EXPECT_FALSE(text.isNull());
    }
    QString card = OneCharText(QLatin1Char('c'));
    card[0] = QLatin1Char('d');  // a change goes into a buffer of the text's own
    card.append(QLatin1Char('e'));
    EXPECT_EQ(card, QStringLiteral("de"));
    EXPECT_EQ(OneCharText(QLatin1Char('c')), QStringLiteral("c"));

    QString record = QStringLiteral("0123456789abcdefghij");
    const QString shared = record;
    OverwriteField(record, 10, u"xyz", 5);
    EXPECT_EQ(record, QStringLiteral("0123456789xyz  fghij"));
    OverwriteField(record, 0, u"ABCDEFGHIJKL", 4);  // cut to the field
    EXPECT_EQ(record, QStringLiteral("ABCD456789xyz  fghij"));
    // A field outside the text (a seat out of range, a short record) leaves it alone.
    OverwriteField(record, -10, u"zzzzzzzzzz", 10);
    OverwriteField(record, 15, u"zzzzzz", 6);
    EXPECT_EQ(record, QStringLiteral("ABCD456789xyz  fghij"));
    EXPECT_EQ(shared, QStringLiteral("0123456789abcdefghij"));  // the copy keeps its text
}
