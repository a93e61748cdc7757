// The codecs that run for every message and every hand.
#include "platform/Text.h"
#include "protocol/CallCodes.h"
#include "protocol/Codecs.h"
#include "protocol/DeckScrambler.h"
#include "protocol/ReportCompression.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>

using namespace kv;

namespace {

// Builds the same 32-character deck on every call: the codes 48 through 79, each turned into one
// character by Chr, in an order fixed by the seed.
QString deck()
{
    std::vector<int> codes(32);
    std::iota(codes.begin(), codes.end(), 48);
    // A fixed seed of 1 gives the same order on every run, so timings compare across runs.
    std::shuffle(codes.begin(), codes.end(), std::mt19937(1));
    QString d;
    for (int c : codes)
        d += Chr(c);
    return d;
}

}  // namespace

static void BM_PackDigitPairs22(benchmark::State& state)
{
    // The same 22 digits are packed in BM_UnpackDigitPairs11 and BM_AppendCheckChar, so those
    // three benchmarks work on one block.
    const QString digits = QStringLiteral("1234567890590100000000");  // the login's packed block
    for (auto _ : state)
        benchmark::DoNotOptimize(PackDigitPairs(digits));
}
BENCHMARK(BM_PackDigitPairs22);

static void BM_UnpackDigitPairs11(benchmark::State& state)
{
    // Packed once before the loop, so only the unpacking is timed.
    const QString packed = PackDigitPairs(QStringLiteral("1234567890590100000000"));
    for (auto _ : state)
        benchmark::DoNotOptimize(UnpackDigitPairs(packed));
}
BENCHMARK(BM_UnpackDigitPairs11);

static void BM_EncodeDecodeInt16(benchmark::State& state)
{
    // Starts at -32767 and steps by one up to 32767, then wraps back to -32767, so each round trip
    // gets a new value; -32768 is never tried.
    int v = -32767;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DecodeInt16(EncodeInt16(v)));
        v = v == 32767 ? -32767 : v + 1;
    }
}
BENCHMARK(BM_EncodeDecodeInt16);

static void BM_PackZeroRuns36(benchmark::State& state)
{
    const QString row = QStringLiteral("000000000000001000250000000000000000");  // a score row
    for (auto _ : state)
        benchmark::DoNotOptimize(PackZeroRuns(row));
}
BENCHMARK(BM_PackZeroRuns36);

static void BM_AppendCheckChar(benchmark::State& state)
{
    // The login text is built once, including its packed digit block and trailing "0", so the loop
    // times only the check character.
    const QString login = QStringLiteral("Marko     0lozinka   ") + PackDigitPairs("1234567890590100000000") + "0";
    for (auto _ : state)
        benchmark::DoNotOptimize(AppendCheckChar(login));
}
BENCHMARK(BM_AppendCheckChar);

static void BM_ScrambleDeck(benchmark::State& state)
{
    const QString d = deck();
    // A one-character key; BM_UnscrambleDeck uses the same key, so it undoes a deck this key
    // scrambled.
    const QString key(Chr(13));
    for (auto _ : state)
        benchmark::DoNotOptimize(ScrambleText(d, key));
}
BENCHMARK(BM_ScrambleDeck);

static void BM_UnscrambleDeck(benchmark::State& state)
{
    const QString key(Chr(13));
    // The deck is scrambled once before the loop, so only the unscrambling is timed.
    const QString s = ScrambleText(deck(), key);
    for (auto _ : state)
        benchmark::DoNotOptimize(UnscrambleText(s, key));
}
BENCHMARK(BM_UnscrambleDeck);

static void BM_EncodeCall(benchmark::State& state)
{
    const QString calls[] = {QStringLiteral("Dalje"), QStringLiteral("Moje 5"), QStringLiteral("Mortkont."),
                             QString::fromUtf8("Žir"), QStringLiteral("OK"), QStringLiteral("2")};
    // A default-constructed context, shared by all six calls.
    const CallCodeContext ctx;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(EncodeCall(calls[i], ctx));
        // Cycles through the six calls, so each iteration encodes the next one and the time is an
        // average over all of them.
        i = (i + 1) % std::size(calls);
    }
}
BENCHMARK(BM_EncodeCall);

static void BM_DecodeCall(benchmark::State& state)
{
    const QString codes[] = {QStringLiteral("a"), QStringLiteral("C"), QStringLiteral("o"),
                             QStringLiteral("h"), QStringLiteral("t"), QStringLiteral("2")};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DecodeCall(codes[i], 33));
        i = (i + 1) % std::size(codes);
    }
}
BENCHMARK(BM_DecodeCall);

static void BM_EncodeBidDigits(benchmark::State& state)
{
    const QString calls[] = {QStringLiteral("Igra Tikva"), QStringLiteral("Dalje"), QStringLiteral("Moje 5"),
                             QStringLiteral("Sans")};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(EncodeBidDigits(calls[i]));
        i = (i + 1) % std::size(calls);
    }
}
BENCHMARK(BM_EncodeBidDigits);

// Names and report are shared by BM_CompressReport and BM_ExpandReport; both pass 0 as the last
// argument, so the expansion sees what the compression produced.
static const SeatNames kNames = {QStringLiteral("Marko"), QStringLiteral("Ana"), QStringLiteral("Zoran")};
static const QString kReport = QString::fromUtf8("Vodi: Marko, Igra se: Herc, Pošli: svi, Ana: kontra");

static void BM_CompressReport(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CompressReportText(kReport, kNames, 0));
}
BENCHMARK(BM_CompressReport);

static void BM_ExpandReport(benchmark::State& state)
{
    // Compressed once before the loop, so only the expansion is timed.
    const QString c = CompressReportText(kReport, kNames, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(ExpandReportText(c, kNames, 0));
}
BENCHMARK(BM_ExpandReport);

static void BM_ScrambleUnscramblePassword(benchmark::State& state)
{
    const QString p = QStringLiteral("lozinka123");
    // Each iteration does both directions, so the time is for a whole round trip.
    for (auto _ : state)
        benchmark::DoNotOptimize(UnscramblePassword(ScramblePassword(p)));
}
BENCHMARK(BM_ScrambleUnscramblePassword);

BENCHMARK_MAIN();
