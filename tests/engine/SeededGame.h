#pragma once
// One whole game played by three table models through the relay harness, on
// a seed: random calls on the live buttons, random legal cards (the declarer
// plays high, or low in a Betl, so that games end), "OK" from every player
// after each hand. After a scored hand in which a defender may take the fall
// (preferred) or punish himself, he does so every `fallEvery`-th time. Used by tests and
// by the tool that makes the hand record fixtures; needs no test framework.
#include "RelayHarness.h"

#include <functional>
#include <random>

namespace kvtest {

struct SeededGameOptions {
    std::uint32_t seed = 1;
    int bule = 20;
    int refe = 2;
    int maxHands = 400;
    int fallEvery = 3;  // 0: nobody takes a fall
    // Called on each client before the first hand (to wire a record writer).
    std::function<void(int seat, RelayHarness::Client&)> prepare;
};

struct SeededGameResult {
    int hands = 0;
    int falls = 0;       // take-overs and self-penalties
    bool finished = false;
    QString error;       // empty when the game went as the rules say
};

// Whether the table's hand is over: scored (phase 18), or passed by all
// with the "OK" after it on offer.
inline bool HandIsOver(const kv::TableEngine& e)
{
    return e.Phase == 18 || (e.HandState[6] == 4 && e.L[0].Caption == QLatin1String("OK"));
}

inline void StartSeededGame(RelayHarness& h, const SeededGameOptions& o)
{
    for (int s = 1; s <= 3; ++s) {
        auto& c = h.clients[s];
        const QString block = QStringLiteral("00001") + QString::number(o.bule).rightJustified(3, QLatin1Char('0'))
                              + QStringLiteral("0000");
        c.g.table.ScoreSheet = block.repeated(3).repeated(2);
        c.g.table.SeatBule = {0, -o.bule, -o.bule, -o.bule};
        c.g.table.RefeMarks = QStringLiteral("000000") + QString::number(o.refe);
        c.engine->RefeLeft = o.refe;
        if (o.prepare)
            o.prepare(s, c);
    }
}

// One move of whoever can act: the seat to play a card plays a random legal
// one (the declarer his highest, his lowest in a Betl, so that contracts are
// made often enough for games to end); the declarer with twelve cards puts
// two away; otherwise the acting seat presses one of its live buttons,
// passing (or not following, or not doubling) two times in three. Returns
// what went wrong, or an empty text.
inline QString PlaySeededMove(RelayHarness& h, std::mt19937& rng)
{
    kv::TableEngine& e1 = *h.clients[1].engine;
    if (e1.Phase == 16) {
        const int seat = e1.SeatToAct;
        kv::TableEngine& me = *h.clients[seat].engine;
        std::vector<int> legal;
        for (int i = 1; i <= 10; ++i)
            if (me.IsCardPlayable(i))
                legal.push_back(i);
        if (legal.empty())
            return QStringLiteral("no legal card for seat %1").arg(seat);
        int index = legal[std::uniform_int_distribution<size_t>(0, legal.size() - 1)(rng)];
        if (seat == me.DeclarerSeat()) {
            const QString& cards = h.clients[seat].g.table.Hands[seat];
            for (int i : legal) {
                const bool lower = cards[i - 1] < cards[index - 1];
                if (me.ContractValue() == 6 ? lower : !lower)
                    index = i;
            }
        }
        me.P_MouseUp(index);
        h.pump();
        return {};
    }
    const int seat = h.actingSeat();
    if (seat == 0) {
        for (int s = 1; s <= 3; ++s) {
            kv::TableEngine& e = *h.clients[s].engine;
            if (e.HandState[6] == 3 && e.L[0].Caption == QLatin1String("OK") && s == e.DeclarerSeat()) {
                h.liftTwo(s, rng);
                break;
            }
        }
        if (h.actingSeat() == 0)
            return QStringLiteral("nobody can act in phase %1").arg(e1.Phase);
        return {};
    }
    kv::TableEngine& e = *h.clients[seat].engine;
    std::vector<int> live;
    for (int i = 0; i <= 5; ++i)
        if (e.L[i].Enabled)
            live.push_back(i);
    int index = live[std::uniform_int_distribution<size_t>(0, live.size() - 1)(rng)];
    if (live.size() > 1 && live[0] == 0 && std::uniform_int_distribution<int>(0, 2)(rng) != 0)
        index = 0;
    h.press(seat, index);
    h.pump();
    return {};
}

inline SeededGameResult PlaySeededGame(RelayHarness& h, const SeededGameOptions& o)
{
    SeededGameResult result;
    std::mt19937 rng(o.seed);
    StartSeededGame(h, o);
    h.startFirstHand();
    h.pump();
    int scoredHands = 0;
    for (int step = 0; step < o.maxHands * 400; ++step) {
        kv::TableEngine& e1 = *h.clients[1].engine;
        if (HandIsOver(e1)) {
            ++result.hands;
            if (e1.Phase == 18 && o.fallEvery > 0) {
                std::vector<int> eligible;
                // A take-over of the partner's fall first, else a self-penalty.
                for (const char* form : {"P", "K"}) {
                    for (int s = 1; s <= 3 && eligible.empty(); ++s) {
                        const auto& item = h.clients[s].engine->frmMenu.mnPreuzmiPad;
                        if (item.Enabled && item.Caption.startsWith(QLatin1String(form)))
                            eligible.push_back(s);
                    }
                }
                if (!eligible.empty() && ++scoredHands % o.fallEvery == 0) {
                    const int s = eligible[std::uniform_int_distribution<size_t>(0, eligible.size() - 1)(rng)];
                    h.clients[s].engine->TakeFall();
                    h.pump();
                    ++result.falls;
                }
            }
            if (e1.Kraj.Visible) {
                result.finished = true;
                return result;
            }
            if (result.hands >= o.maxHands)
                return result;
            for (int s = 1; s <= 3; ++s) {
                h.pump();
                h.press(s, 0);
                h.pump();
            }
            if (h.clients[1].engine->Phase != 2) {
                result.error = QStringLiteral("no next deal after hand %1").arg(result.hands);
                return result;
            }
            continue;
        }
        result.error = PlaySeededMove(h, rng);
        if (!result.error.isEmpty())
            return result;
    }
    result.error = QStringLiteral("the game did not end");
    return result;
}

}  // namespace kvtest
