// Val reads whole numbers directly and everything else through the decimal
// conversion; both roads give what Val always gave.
#include "platform/Text.h"

#include <gtest/gtest.h>

using kv::Val;

TEST(ValNumbers, WholeNumbersAndTheRest)
{
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"10", 10},          {"  7", 7},        {"+7", 7},          {"-0", 0},       {"1 2", 12},
        {"06", 6},           {"3ab", 3},        {"-", 0},           {"", 0},         {"12.5", 12.5},
        {" -1.25x", -1.25},  {".5", 0.5},       {"999999999999999", 999999999999999.0},
        {"1234567890123456789", 1234567890123456789.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(c.text)), c.value) << c.text;
}
