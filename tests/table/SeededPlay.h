#pragma once
// Three clients play seeded hands through the in-memory relay, with random
// calls and random legal cards; a callback sees the table between any two
// moves. Used to stop a table at every phase of a hand.
#include "engine/RelayHarness.h"

#include <functional>
#include <random>

namespace kvtest {

// Starts a game of `bule` per player and `refe` refe on every client.
inline void StartSeededGame(RelayHarness& h, int bule, int refe)
{
    for (int s = 1; s <= 3; ++s) {
        auto& c = h.clients[s];
        const QString block = QStringLiteral("00001") + QString::number(bule).rightJustified(3, QLatin1Char('0'))
                              + QStringLiteral("0000");
        c.g.table.ScoreSheet = block.repeated(3).repeated(2);
        c.g.table.SeatBule = {0, -bule, -bule, -bule};
        c.g.table.RefeMarks = QStringLiteral("000000") + QString::number(refe);
        c.engine->RefeLeft = refe;
        c.engine->GameRecordFlag = s;
    }
    h.startFirstHand();
    h.pump();
}

// One move of whoever is to act; false when nobody can.
inline bool SeededMove(RelayHarness& h, std::mt19937& rng)
{
    kv::TableEngine& e1 = *h.clients[1].engine;
    if (e1.Phase == 18 || (e1.HandState[6] == 4 && e1.L[0].Caption == QLatin1String("OK"))) {
        for (int s = 1; s <= 3; ++s) {
            h.pump();
            h.press(s, 0);
            h.pump();
        }
        return true;
    }
    if (e1.Phase == 16) {
        const int seat = e1.SeatToAct;
        if (seat < 1 || seat > 3)
            return false;
        kv::TableEngine& me = *h.clients[seat].engine;
        std::vector<int> legal;
        for (int i = 1; i <= 10; ++i)
            if (me.IsCardPlayable(i))
                legal.push_back(i);
        if (legal.empty())
            return false;
        me.P_MouseUp(legal[std::uniform_int_distribution<size_t>(0, legal.size() - 1)(rng)]);
        h.pump();
        return true;
    }
    int seat = h.actingSeat();
    if (seat == 0) {
        for (int s = 1; s <= 3; ++s) {
            kv::TableEngine& e = *h.clients[s].engine;
            if (e.HandState[6] == 3 && e.L[0].Caption == QLatin1String("OK") && s == e.DeclarerSeat()) {
                h.liftTwo(s, rng);
                break;
            }
        }
        seat = h.actingSeat();
        if (seat == 0)
            return false;
    }
    kv::TableEngine& e = *h.clients[seat].engine;
    std::vector<int> live;
    for (int i = 0; i <= 5; ++i)
        if (e.L[i].Enabled)
            live.push_back(i);
    int index = live[std::uniform_int_distribution<size_t>(0, live.size() - 1)(rng)];
    // Passing two times in three keeps the auctions short.
    if (live.size() > 1 && live[0] == 0 && std::uniform_int_distribution<int>(0, 2)(rng) != 0)
        index = 0;
    h.press(seat, index);
    h.pump();
    return true;
}

}  // namespace kvtest
