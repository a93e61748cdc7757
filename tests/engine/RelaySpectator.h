#pragma once
// A spectator's client beside the three clients of a relay harness: let in
// with the summary of seat `watched`'s table, it gets every table message sent
// from then on, in the server's order.
#include "EngineTestSupport.h"
#include "RelayHarness.h"
#include "engine/TableEngine.h"
#include "platform/RandomSource.h"

#include <memory>

namespace kvtest {

struct Spectator {
    Spectator(RelayHarness& h, int watched) : h(h), random(99)
    {
        const kv::Globals& w = h.clients[watched].g;
        g.session.MySeat = 3 + watched;
        g.session.IsSpectating = true;
        g.session.CurrentGameId = w.session.CurrentGameId;
        g.lobby.SpectatorViewSeat = QString::number(watched);
        engine = std::make_unique<kv::TableEngine>(g, sink, view, port, h.clock, random);
        // What the spectator's wait ("L") starts: the dots until a deal.
        engine->TimerKibic1.Enabled = true;
    }
    // What the summary brings, as the watched player's client held it.
    void takeSummary(int watched)
    {
        const RelayHarness::Client& w = h.clients[watched];
        g.table.PlayerNames = w.g.table.PlayerNames;
        g.table.ScrambleKey = w.g.table.ScrambleKey;
        g.table.ScoreSheet = w.g.table.ScoreSheet;
        g.table.RefeMarks = w.g.table.RefeMarks;
        g.table.SeatBule = w.g.table.SeatBule;
        engine->RefeLeft = w.engine->RefeLeft;
        engine->DealerSeat = w.engine->DealerSeat;
        for (int s = 1; s <= 3; ++s)
            engine->Igrac1[s].Caption = g.table.PlayerNames[s];
    }
    // The server lets him in: from now on he gets what is sent.
    void letIn() { next = int(h.sent.size()); }
    // Hands him what was sent since, in order, running his talon flips.
    void catchUp()
    {
        while (true) {
            if (engine->TimerFlip.Enabled) {
                engine->TimerFlip_Timer();
                continue;
            }
            if (engine->IsHoldingIncoming() || next >= h.sent.size())
                return;
            engine->HandleTableRelayMessage(h.sent[next++]);
        }
    }

    RelayHarness& h;
    kv::Globals g;
    RecordingSink sink;
    RecordingTableView view;
    RecordingEnginePort port;
    kv::SeededRandom random;
    std::unique_ptr<kv::TableEngine> engine;
    qsizetype next = 0;
};

}  // namespace kvtest
