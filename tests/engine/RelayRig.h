#pragma once
// One table model with its bidding, contract and talon steps live, the hooks
// of later work counted, recording doubles and helpers that relay the other
// seats' moves to it as the server would.
#include "EngineTestSupport.h"
#include "engine/TableEngine.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "platform/Text.h"
#include "protocol/CallCodes.h"
#include "protocol/DeckScrambler.h"
#include "state/Globals.h"

#include <map>
#include <memory>

namespace kvtest {

class RelayProbe : public HoldsEnginePort, public kv::TableEngine {
public:
    RelayProbe(kv::Globals& g, kv::MessageSink& sink, kv::TableView& view, const kv::Clock& clock,
               kv::RandomSource& random)
        : kv::TableEngine(g, sink, view, recorded, clock, random)
    {
    }
    std::map<QString, int>& calls = recorded.calls;
    void StartCardPlay() override { ++calls["StartCardPlay"]; }
    void PlayCardStep() override { ++calls["PlayCardStep"]; }
    void ScoreHand() override { ++calls["ScoreHand"]; }
    void DealNextHand() override { ++calls["DealNextHand"]; }
    void ResetTableForNewHand() override
    {
        ++calls["ResetTableForNewHand"];
        DealerSeat = DealerSeat % 3 + 1;
    }
    void SaveUndoSnapshot(const QString& kind) override { ++calls["SaveUndoSnapshot" + kind]; }
    void DrawHandCards(int grid, int seat) override { ++calls[QStringLiteral("DrawHandCards%1/%2").arg(grid).arg(seat)]; }
};

struct RelayRig {
    // A player in `mySeat` (4..6: a spectator following seat mySeat − 3).
    explicit RelayRig(int mySeat = 1, int dealer = 3) : random(11)
    {
        g.session.MySeat = mySeat;
        g.session.IsAtTable = mySeat <= 3;
        g.session.IsSpectating = mySeat > 3;
        if (mySeat > 3)
            g.lobby.SpectatorViewSeat = QString::number(mySeat - 3);
        g.session.CurrentGameId = QStringLiteral("000042");
        g.table.PlayerNames = {QString(), QStringLiteral("Ana"), QStringLiteral("Boris"), QStringLiteral("Ceca")};
        g.table.ScrambleKey = QString(kv::Chr(5));
        g.table.RefeMarks = QStringLiteral("0000000");
        e = std::make_unique<RelayProbe>(g, sink, view, clock, random);
        for (int s = 1; s <= 3; ++s)
            e->Igrac1[s].Caption = g.table.PlayerNames[s];
        e->DealerSeat = dealer;
        e->PlayOrder = kv::TableEngine::PlayOrderFor(dealer);
    }

    RelayProbe& operator*() { return *e; }
    RelayProbe* operator->() { return e.get(); }

    // The deck dealt in card order: seat 1 holds 48..57, seat 2 58..67,
    // seat 3 68..77, the talon 78 and 79.
    static QString orderedDeck()
    {
        QString d;
        for (int c = 48; c <= 79; ++c)
            d += kv::Chr(c);
        return d;
    }

    // The relayed deal of the first hand: the bidding opens.
    void deal(const QString& deck = orderedDeck())
    {
        e->Phase = 1;
        relay(QString(kv::Chr(3)) + kv::ScrambleText(deck, g.table.ScrambleKey));
    }

    void relay(const QString& msg) { e->HandleTableRelayMessage(msg); }

    // Another seat's call as its client sends it.
    void call(int seat, const QString& text, int index = 0)
    {
        relay(QString(kv::Chr(4)) + kv::Chr(10 * seat + index) + kv::EncodeCall(text, kv::CallCodeContext{}));
    }

    // The user's own button.
    void press(int index)
    {
        clock.setTimer(clock.Timer() + 1.0);
        e->L_MouseDown(index);
        e->L_MouseUp(index);
    }

    // Runs the talon flip to its end.
    int flip()
    {
        int steps = 0;
        while (e->TimerFlip.Enabled && steps < 100) {
            e->TimerFlip_Timer();
            ++steps;
        }
        return steps;
    }

    kv::Globals g;
    RecordingSink sink;
    RecordingTableView view;
    kv::ManualClock clock;
    kv::SeededRandom random;
    std::unique_ptr<RelayProbe> e;
};

}  // namespace kvtest
