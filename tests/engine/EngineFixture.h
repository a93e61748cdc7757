/*
 * Builds the shared test rig: globals seated at a full three-player table, recording doubles for
 * messages, the window and the port, a manual clock, a seeded random source, and ProbeEngine, a
 * subclass of the engine. ProbeEngine overrides the engine's later-work steps so that each one
 * counts its calls by name and runs an optional test hook in place of its real work, while
 * SaveUndoSnapshot still takes the real snapshot. The rig owns every object the engine refers to
 * and declares the engine last, so the engine is destroyed before them.
 */
#pragma once
// One table model with recording doubles and a hand-set clock.
#include "EngineTestSupport.h"
#include "engine/TableEngine.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "platform/Text.h"
#include "state/Globals.h"

#include <functional>
#include <map>
#include <memory>

namespace kvtest {

// The engine with its later-work steps and its port observable: each counts
// its calls and may run a test's action.
class ProbeEngine : public HoldsEnginePort, public kv::TableEngine {
public:
    // HoldsEnginePort is the first base, so recorded is constructed before the TableEngine base
    // that receives a reference to it.
    ProbeEngine(kv::Globals& g, kv::MessageSink& sink, kv::TableView& view, const kv::Clock& clock,
                kv::RandomSource& random)
        : kv::TableEngine(g, sink, view, recorded, clock, random)
    {
    }
    // References into recorded, so counts from the port and from the overrides below land in one
    // map, and a test can set the SaveP1 hook through the engine.
    std::map<QString, int>& calls = recorded.calls;
    std::function<void()>& onSaveP1 = recorded.onSaveP1;
    std::function<void()> onProcessBid, onResolveBidding, onShowTalon;

    void ProcessBid() override { ++calls["ProcessBid"]; if (onProcessBid) onProcessBid(); }
    void ResolveBidding() override { ++calls["ResolveBidding"]; if (onResolveBidding) onResolveBidding(); }
    void AnnounceContract() override { ++calls["AnnounceContract"]; }
    void ProcessSecondFollow() override { ++calls["ProcessSecondFollow"]; }
    void StartCardPlay() override { ++calls["StartCardPlay"]; }
    void ScoreHand() override { ++calls["ScoreHand"]; }
    void DealNextHand() override { ++calls["DealNextHand"]; }
    // Counted under the name with the kind appended, then forwarded to the engine so the snapshot
    // is still taken.
    void SaveUndoSnapshot(const QString& kind) override
    {
        ++calls["SaveUndoSnapshot" + kind];
        kv::TableEngine::SaveUndoSnapshot(kind);
    }
    void ShowTalon(bool, bool) override { ++calls["ShowTalon"]; if (onShowTalon) onShowTalon(); }
};

struct EngineRig {
    // Defaults to seat 1 and seed 7. PlayerNames index 0 is empty, so seats are indexed 1 to 3.
    explicit EngineRig(int mySeat = 1, std::uint64_t seed = 7) : random(seed)
    {
        g.session.MySeat = mySeat;
        g.session.IsAtTable = true;
        g.session.CurrentGameId = QStringLiteral("000042");
        g.table.PlayerNames = {QString(), QStringLiteral("Ana"), QStringLiteral("Boris"), QStringLiteral("Ceca")};
        g.table.ScrambleKey = QString(kv::Chr(5));
        engine = std::make_unique<ProbeEngine>(g, sink, view, clock, random);
        for (int s = 1; s <= 3; ++s)
            engine->Igrac1[s].Caption = g.table.PlayerNames[s];
    }
    void makeSpectator(int followedSeat)
    {
        // Spectator seats sit three above the player they follow, so following seat 2 gives MySeat
        // 5.
        g.session.MySeat = 3 + followedSeat;
        g.session.IsSpectating = true;
        g.session.IsAtTable = false;
        g.lobby.SpectatorViewSeat = QString::number(followedSeat);
    }
    ProbeEngine& e() { return *engine; }

    kv::Globals g;
    RecordingSink sink;
    RecordingTableView view;
    RecordingEnginePort port;  // for further engines a test makes on this rig
    kv::ManualClock clock;
    kv::SeededRandom random;
    // Declared last, so it is destroyed first, before the globals and doubles it holds references
    // to.
    std::unique_ptr<ProbeEngine> engine;
};

// Card codes as text: cards(48, 50) is "02".
inline QString cards(std::initializer_list<int> codes)
{
    QString s;
    for (int c : codes)
        s += kv::Chr(c);
    return s;
}

}  // namespace kvtest
