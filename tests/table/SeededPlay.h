#pragma once
// Seeded hands of three clients through the in-memory relay, one move at a
// time, on the seeded game's moves, so a test can stop a table at every
// phase of a hand.
#include "engine/SeededGame.h"

#include <functional>
#include <random>

namespace kvtest {

// Starts a game of `bule` per player and `refe` refe on every client.
inline void StartSeededGame(RelayHarness& h, int bule, int refe)
{
    SeededGameOptions o;
    o.bule = bule;
    o.refe = refe;
    o.prepare = [](int seat, RelayHarness::Client& c) { c.engine->GameRecordFlag = seat; };
    StartSeededGame(h, o);
    h.startFirstHand();
    h.pump();
}

// One move of whoever is to act (every player's "OK" after a hand, else the
// seeded game's move); false when nobody can.
inline bool SeededMove(RelayHarness& h, std::mt19937& rng)
{
    kv::TableEngine& e1 = *h.clients[1].engine;
    if (HandIsOver(e1)) {
        for (int s = 1; s <= 3; ++s) {
            h.pump();
            h.press(s, 0);
            h.pump();
        }
        return true;
    }
    return PlaySeededMove(h, rng).isEmpty();
}

}  // namespace kvtest
