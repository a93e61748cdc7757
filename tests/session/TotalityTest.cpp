// Every decoder and encoder of the protocol takes any text without a crash or
// a read outside it (run under the sanitizers this catches the reads), and
// keeps the few properties that callers rely on whatever comes in.
#include "platform/DiskIdentity.h"
#include "platform/Text.h"
#include "protocol/CallCodes.h"
#include "protocol/Codecs.h"
#include "protocol/DeckScrambler.h"
#include "session/MachineId.h"
#include "protocol/MessageSink.h"
#include "protocol/ReportCompression.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <random>

using namespace kv;

namespace {

// Counts only error reports; whatever is sent is dropped.
class CountingSink : public MessageSink {
public:
    void SaljiS(const QString&) override {}
    void Salji(const QString&) override {}
    void SaljiGresku(const QString&) override { ++reports; }
    int reports = 0;
};

QString randomText(std::mt19937& rng, int maxLen)
{
    QString s;
    // Length runs from 0 to maxLen. A quarter of the characters are any UTF-16 unit, a quarter are
    // ASCII digits and half come from Chr over 0 to 255.
    const int len = int(rng() % (maxLen + 1));
    for (int i = 0; i < len; ++i) {
        switch (rng() % 4) {
        case 0: s += QChar(char16_t(rng() % 0x10000)); break;  // anything, lone surrogates too
        case 1: s += QLatin1Char(char('0' + rng() % 10)); break;
        default: s += Chr(int(rng() % 256)); break;
        }
    }
    return s;
}

}  // namespace

TEST(Totality, AnyTextThroughEveryCodec)
{
    // A fixed seed, so a failing input comes back on each run.
    std::mt19937 rng(2024);
    CountingSink sink;
    const QStringList months = {"Januar", "Februar", "Mart"};
    for (int n = 0; n < 3000; ++n) {
        const QString t = randomText(rng, 40);
        const CallCodeContext ctx{&sink, 1, "5", n % 2 ? 33 : 0};

        // Every character unpacks into two, and packing halves the length rounding up (5
        // characters give 3), with no packed code above 99.
        ASSERT_EQ(UnpackDigitPairs(t).size(), 2 * t.size());
        ASSERT_EQ(PackDigitPairs(t).size(), (t.size() + 1) / 2);
        for (QChar c : PackDigitPairs(t))
            ASSERT_LE(Asc(c), 99);
        const QString dec = DecodeInt16(t);
        ASSERT_FALSE(dec.isEmpty());
        FormatMonthYear(t, months);
        ASSERT_EQ(AppendCheckChar(t).size(), t.size() + 1);
        UnpackZeroRuns(t);
        PackZeroRuns(t);
        const QString p = UnscramblePassword(t);
        // The unscrambled password is at most a third as long as its input: 10 characters give at
        // most 3.
        ASSERT_LE(p.size(), t.size() / 3);
        const QString key = t.left(1);
        ASSERT_EQ(ScrambleText(t, key).size(), t.size());
        UnscrambleText(t, key);
        DecodeCall(t, ctx.CardSetOffset);
        DecodeCall(t.left(1), ctx.CardSetOffset);
        EncodeCall(t, ctx);
        EncodeBidDigits(t);
        DecodeBidDigits(t, ctx);
        DecodeBidDigits(t.left(2), ctx);
        // Slices of t, so the names come out short or empty when t is short.
        const SeatNames names = {t.left(3), t.mid(3, 2), t.mid(5, 4)};
        CompressReportText(t, names, ctx.CardSetOffset);
        ExpandReportText(t, names, ctx.CardSetOffset);
        const QString id = MachineIdFrom(t, int32_t(rng()), ProtocolKeys{});
        // Whatever the text and the number, the machine id is exactly ten ASCII digits.
        ASSERT_EQ(id.size(), 10);
        for (QChar c : id)
            ASSERT_TRUE(c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    }
    // At least one of the 3000 inputs made some decoder report an error through the sink.
    EXPECT_GT(sink.reports, 0);
}
