// Whole hands through three table models joined by an in-memory relay: the
// dealer's shuffle and deal, the bidding on the action buttons, the talon and
// discard, card play with random legal cards, scoring, every player's "OK"
// and the next deal. A game that ends starts again with fresh accounts.
//
// The driver bids so that most hands are played out: the first seat to speak
// bids the lowest level and the others pass, the defenders mostly follow, and
// doubling is mostly declined. What is counted: "hands/s", every hand dealt,
// played or not (a hand the defenders leave to the declarer, or one all three
// pass, is scored without card play); "played hands/s", the hands whose cards
// were played out (card play reached); "played share", the second over the
// first.
#include "../fuzz/NullEnds.h"
#include "engine/TableEngine.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "platform/Text.h"
#include "state/Globals.h"
#include "protocol/MessageSink.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <deque>
#include <string>
#include <memory>
#include <random>

namespace {

class Table {
public:
    class Link final : public kv::MessageSink {
    public:
        Link(Table& t, int seat) : t_(t), seat_(seat) {}
        void SaljiS(const QString&) override {}
        void Salji(const QString& text) override
        {
            for (int s = 1; s <= 3; ++s)
                if (s != seat_)
                    t_.clients[s].inbox.push_back(text);
        }
        void SaljiGresku(const QString&) override { ++t_.errors; }

    private:
        Table& t_;
        int seat_;
    };

    struct Client {
        kv::Globals g;
        std::unique_ptr<Link> link;
        std::unique_ptr<kv::SeededRandom> random;
        std::unique_ptr<kv::TableEngine> engine;
        std::deque<QString> inbox;
    };

    explicit Table(std::uint64_t seed) : rng(std::uint32_t(seed))
    {
        const QString names[4] = {QString(), QStringLiteral("Ana"), QStringLiteral("Boris"), QStringLiteral("Ceca")};
        for (int s = 1; s <= 3; ++s) {
            Client& c = clients[s];
            c.g.session.MySeat = s;
            c.g.session.IsAtTable = true;
            c.g.session.CurrentGameId = QStringLiteral("000042");
            for (int i = 1; i <= 3; ++i)
                c.g.table.PlayerNames[i] = names[i];
            c.g.table.ScrambleKey = QString(kv::Chr(7));
            c.link = std::make_unique<Link>(*this, s);
            c.random = std::make_unique<kv::SeededRandom>(seed + s);
            c.engine = std::make_unique<kv::TableEngine>(c.g, *c.link, view, port, clock, *c.random);
            c.engine->TrickPauseMs = 0;
            for (int i = 1; i <= 3; ++i)
                c.engine->Igrac1[i].Caption = names[i];
            c.engine->SeatRotation = s == 1 ? QStringLiteral("312") : s == 2 ? QStringLiteral("123")
                                                                             : QStringLiteral("231");
        }
        newGame();
    }

    void newGame()
    {
        const QString block = QStringLiteral("00001") + QStringLiteral("050") + QStringLiteral("0000");
        for (int s = 1; s <= 3; ++s) {
            Client& c = clients[s];
            c.g.table.ScoreSheet = block.repeated(3).repeated(2);
            c.g.table.SeatBule = {0, -50, -50, -50};
            c.g.table.RefeMarks = QStringLiteral("0000002");
            c.engine->RefeLeft = 2;
            // What the table's set-up of a new game clears.
            c.engine->Kraj.Visible = false;
            c.engine->ResetTableForNewHand();
            c.engine->Phase = 20;
            c.engine->RunPhase();
        }
        pump();
    }

    void pump()
    {
        for (bool moved = true; moved;) {
            moved = false;
            for (int s = 1; s <= 3; ++s) {
                Client& c = clients[s];
                kv::TableEngine& e = *c.engine;
                if (e.TimerFlip.Enabled) {
                    e.TimerFlip_Timer();
                    moved = true;
                } else if (!e.IsHoldingIncoming() && !c.inbox.empty()) {
                    const QString msg = c.inbox.front();
                    c.inbox.pop_front();
                    e.HandleTableRelayMessage(msg);
                    moved = true;
                }
            }
        }
    }

    void press(int seat, int index)
    {
        clock.setTimer(clock.Timer() + 1.0);
        clients[seat].engine->L_MouseDown(index);
        clients[seat].engine->L_MouseUp(index);
    }

    int actingSeat() const
    {
        for (int s = 1; s <= 3; ++s)
            for (int i = 0; i <= 5; ++i)
                if (clients[s].engine->L[i].Enabled)
                    return s;
        return 0;
    }

    // Plays one hand to its end and deals the next; false when stuck.
    bool playHand()
    {
        bool bidMade = false;
        bool cardsPlayed = false;
        for (int step = 0; step < 400; ++step) {
            kv::TableEngine& e1 = *clients[1].engine;
            if (e1.Phase == 18 || (e1.HandState[6] == 4 && e1.L[0].Caption == QLatin1String("OK"))) {
                if (cardsPlayed)
                    ++played;
                // A game ends with its last hand; one that runs far longer
                // than a real one starts again, so the sheet stays real-sized.
                if (e1.Kraj.Visible || ++handsInGame > kMaxHandsPerGame) {
                    handsInGame = 0;
                    newGame();
                    return true;
                }
                for (int s = 1; s <= 3; ++s) {
                    pump();
                    press(s, 0);
                    pump();
                }
                return clients[1].engine->Phase == 2;
            }
            if (e1.Phase == 16) {
                cardsPlayed = true;
                const int seat = e1.SeatToAct;
                kv::TableEngine& me = *clients[seat].engine;
                int legal[10];
                int n = 0;
                for (int i = 1; i <= 10; ++i)
                    if (me.IsCardPlayable(i))
                        legal[n++] = i;
                if (n == 0)
                    return false;
                // The declarer plays his highest card (lowest in a Betl), so
                // that contracts are made and games end as real ones do.
                int index = legal[std::uniform_int_distribution<int>(0, n - 1)(rng)];
                if (seat == me.DeclarerSeat()) {
                    const QString& cards = clients[seat].g.table.Hands[seat];
                    for (int k = 0; k < n; ++k) {
                        const bool lower = cards[legal[k] - 1] < cards[index - 1];
                        if (me.ContractValue() == 6 ? lower : !lower)
                            index = legal[k];
                    }
                }
                me.P_MouseUp(index);
                pump();
                continue;
            }
            const int seat = actingSeat();
            if (seat == 0) {
                // The declarer puts two cards away.
                for (int s = 1; s <= 3; ++s) {
                    kv::TableEngine& e = *clients[s].engine;
                    if (e.HandState[6] == 3 && s == e.DeclarerSeat()) {
                        std::uniform_int_distribution<int> pick(1, 12);
                        const int a = pick(rng);
                        int b = pick(rng);
                        while (b == a)
                            b = pick(rng);
                        e.P[a].Top = e.HandCardTop - 400;
                        e.P[b].Top = e.HandCardTop - 400;
                        e.DiscardSelected() = 2;
                        e.L[0].Enabled = true;
                        e.PicL[0].Enabled = true;
                        break;
                    }
                }
                if (actingSeat() == 0)
                    return false;
                continue;
            }
            kv::TableEngine& e = *clients[seat].engine;
            int live[6];
            int n = 0;
            for (int i = 0; i <= 5; ++i)
                if (e.L[i].Enabled)
                    live[n++] = i;
            int index = live[std::uniform_int_distribution<int>(0, n - 1)(rng)];
            const bool often = std::uniform_int_distribution<int>(0, 3)(rng) != 0;  // three times in four
            auto caption = [&](int i) { return e.L[i].Caption; };
            const bool first = n > 1 && live[0] == 0;
            if (first && caption(0) == QLatin1String("Dalje") && bidLevel(caption(1))) {
                // The bidding: the first to speak bids, the others pass.
                index = bidMade ? 0 : 1;
                bidMade = true;
            } else if (first && caption(1) == QLatin1String("Pratim")) {
                index = often ? 1 : 0;
            } else if (first && caption(0) == QLatin1String("Dalje")) {
                index = often ? 0 : live[1];  // calling in and the doubling chain
            }
            press(seat, index);
            pump();
        }
        return false;
    }

    // A level offered in the bidding: "2".."7" or "Moje " and a level.
    static bool bidLevel(const QString& c)
    {
        const QString level = c.startsWith(QLatin1String("Moje ")) ? c.mid(5) : c;
        return level.size() == 1 && level[0] >= QLatin1Char('2') && level[0] <= QLatin1Char('7');
    }

    kv::NullTableView view;
    kvfuzz::NullEnginePort port;
    kv::ManualClock clock;
    std::mt19937 rng;
    Client clients[4];
    long errors = 0;
    long played = 0;
    int handsInGame = 0;
    static constexpr int kMaxHandsPerGame = 100;
};

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_WholeHandsThreeModels(benchmark::State& state)
{
    Table table(20261214);
    long hands = 0;
    const double start = threadCpuSeconds();
    for (auto _ : state) {
        if (!table.playHand()) {
            state.SkipWithError("a hand got stuck");
            break;
        }
        ++hands;
    }
    const double used = threadCpuSeconds() - start;
    state.counters["hands/s"] = benchmark::Counter(double(hands), benchmark::Counter::kIsRate);
    state.counters["played hands/s"] = benchmark::Counter(double(table.played), benchmark::Counter::kIsRate);
    state.counters["played share"] = hands > 0 ? double(table.played) / double(hands) : 0.0;
    // Diagnostics the models sent: anything but score fields that overflowed
    // would mean the three tables went apart.
    state.counters["diagnostics"] = double(table.errors);
    // The goal: 15,000 played hands a second of one core (the thread's
    // processor time, so that a busy machine's waits do not count).
    const double perSecond = used > 0 ? double(table.played) / used : 0;
    state.SetLabel(std::string("played hands a second of one core: goal >= 15000: ")
                   + (perSecond >= 15000 ? "met" : "MISSED"));
}
BENCHMARK(BM_WholeHandsThreeModels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
