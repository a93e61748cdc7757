// Dealing and sorting hands through the engine with a seeded source.
#include "../fuzz/NullEnds.h"
#include "engine/TableEngine.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "state/Globals.h"
#include "protocol/MessageSink.h"

#include <benchmark/benchmark.h>

namespace {

class NullSink final : public kv::MessageSink {
public:
    void SaljiS(const QString&) override {}
    void Salji(const QString&) override {}
    void SaljiGresku(const QString&) override {}
};

// One hand: the shuffle on the dealer's client, then the cut (three hands
// sorted, the own hand laid out) and the opening of the bidding.
void BM_DealAndSortHands(benchmark::State& state)
{
    kv::Globals g;
    g.session.MySeat = 1;
    g.session.IsAtTable = true;
    NullSink sink;
    kv::NullTableView view;
    kv::ManualClock clock;
    kv::SeededRandom random(20261214);
    kvfuzz::NullEnginePort port;
    kv::TableEngine engine(g, sink, view, port, clock, random);
    engine.PlayOrder = QStringLiteral("231");
    for (auto _ : state) {
        for (int i = 0; i < 100000; ++i) {
            engine.ShuffleDeck();
            engine.Phase = 1;
            engine.RunPhase();
        }
        benchmark::DoNotOptimize(g.table.Hands[1].data());
    }
    state.SetItemsProcessed(state.iterations() * 100000);
    state.counters["hands/s"] = benchmark::Counter(double(state.iterations()) * 100000, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DealAndSortHands)->Unit(benchmark::kMillisecond);

// The sort alone.
void BM_SortHand(benchmark::State& state)
{
    kv::Globals g;
    NullSink sink;
    kv::NullTableView view;
    kv::ManualClock clock;
    kv::SeededRandom random(7);
    kvfuzz::NullEnginePort port;
    kv::TableEngine engine(g, sink, view, port, clock, random);
    engine.ShuffleDeck();
    const QString deck = engine.DealtDeck;
    for (auto _ : state) {
        QString hand = deck.left(10);
        engine.SortHand(hand, 10);
        benchmark::DoNotOptimize(hand.data());
    }
}
BENCHMARK(BM_SortHand);

}  // namespace

BENCHMARK_MAIN();
