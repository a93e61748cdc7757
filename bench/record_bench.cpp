// The game record of a table in the middle of a hand written and read back
// into a second table: one SaveP1 and one restore per round trip.
#include "../fuzz/NullEnds.h"
#include "engine/TableEngine.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "platform/Text.h"
#include "protocol/MessageSink.h"
#include "state/Globals.h"
#include "table/GameRecord.h"
#include "table/SnapshotRestore.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Drops every message the engine sends.
class NullSink final : public kv::MessageSink {
public:
    void SaljiS(const QString&) override {}
    void Salji(const QString&) override {}
    void SaljiGresku(const QString&) override {}
};

struct Table {
    // Both tables use seed 7 and identical settings. The engine is declared last, so everything it
    // is given is built first.
    explicit Table(int seat) : random(7), engine(g, sink, view, port, clock, random)
    {
        g.session.MySeat = seat;
        g.session.IsAtTable = true;
        g.session.IsConnected = true;
        g.session.CurrentGameId = QStringLiteral("123456");
        // Index 0 is left empty so that seats 1 to 3 index the names directly.
        g.table.PlayerNames = {QString(), QStringLiteral("Ana"), QStringLiteral("Boris"), QStringLiteral("Ceca")};
        g.table.ScrambleKey = QString(kv::Chr(5));
    }
    kv::Globals g;
    NullSink sink;
    kv::NullTableView view;
    kvfuzz::NullEnginePort port;
    kv::ManualClock clock;
    kv::SeededRandom random;
    kv::TableEngine engine;
};

// Seat 2 plays Pik; the first trick is done and two cards of the second lie
// on the table; five score rows and the report lines of the hand so far.
void MidHand(Table& t)
{
    kv::TableEngine& e = t.engine;
    QString deck;
    // 32 consecutive codes, 48 to 79, one character per card.
    for (int c = 48; c <= 79; ++c)
        deck += kv::Chr(c);
    e.DealtDeck = deck;
    QString record = deck;
    // Marks five deck positions as played by adding kPlayedOffset; positions 0, 10 and 20 hold
    // codes 48, 58 and 68, the cards listed in the first trick record below.
    for (int i : {0, 10, 20, 1, 11})
        record[i] = kv::Chr(kv::Asc(record[i]) + kv::kPlayedOffset);
    e.DealRecord = record;
    for (int s = 1; s <= 3; ++s)
        t.g.table.Hands[s] = record.mid(10 * (s - 1), 10);
    e.MoveCounter = 321;
    t.g.table.HandNumber = 4;
    e.ScoreRowCount = 5;
    t.g.table.RefeMarks = QStringLiteral("1010002");
    QString sheet;
    for (int row = 0; row < 6; ++row)
        sheet += QStringLiteral("000011000000000011000000000011000000");
    t.g.table.ScoreSheet = sheet;
    e.Phase = 16;
    e.PlayOrder = QStringLiteral("231");
    e.DefenderOrder = QStringLiteral("31");
    e.SeatToAct = 1;
    e.DealerSeat = 1;
    e.LastStatusCode = 27;
    e.TricksPlayed = 1;
    e.HandState[1] = 3;
    e.HandState[4] = 2;
    e.HandState[5] = 2;
    e.Igrac[2].Caption = QStringLiteral("1");
    e.FinalCalls[2] = QStringLiteral("Pik");
    // The trick record is "2", the three card characters 48, 58 and 68, and a closing "2".
    e.TrickRecords[1] = QStringLiteral("2") + kv::Chr(48) + kv::Chr(58) + kv::Chr(68) + QStringLiteral("2");
    e.TrickCards[1] = QString(kv::Chr(59));
    e.TrickCards[2] = QString(kv::Chr(69));
    e.TrickCardBySeat[2] = QString(kv::Chr(59));
    e.TrickCardBySeat[3] = QString(kv::Chr(69));
    e.TrickSuits = {0, 2, 3, 0};
    e.Izvestaj[0].Caption = QStringLiteral("Boris licitira Pik");
    e.Izvestaj[1].Caption = QStringLiteral("Ana i Ceca prate");
}

void BM_SaveP1AndRestoreMidHand(benchmark::State& state)
{
    Table from(1);
    MidHand(from);
    // Left without MidHand, so everything it holds after the restore comes from the record.
    Table to(1);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const QString record = kv::BuildGameRecord(from.engine, 0);
        // The first four characters of the built record are dropped before it becomes the restore
        // input.
        to.engine.SnapshotText = record.mid(4);
        const kv::RestoreResult r = kv::RestoreTableSnapshot(to.engine);
        benchmark::DoNotOptimize(r);
        // Keeps the last iteration's record length in QString characters, reported as the
        // record_bytes counter.
        bytes = std::size_t(record.size());
    }
    state.counters["record_bytes"] = double(bytes);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SaveP1AndRestoreMidHand)->Unit(benchmark::kMicrosecond);

}  // namespace

// Unlike the lobby benchmark, this one creates no QCoreApplication.
BENCHMARK_MAIN();
