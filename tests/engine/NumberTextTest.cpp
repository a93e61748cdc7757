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
