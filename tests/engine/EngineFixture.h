#pragma once
// One table model with recording doubles and a hand-set clock.
#include "EngineTestSupport.h"
#include "engine/TableEngine.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "session/Globals.h"

#include <memory>

namespace kvtest {

struct EngineRig {
    explicit EngineRig(int mySeat = 1, std::uint64_t seed = 7) : random(seed)
    {
        g.session.MySeat = mySeat;
        g.session.IsAtTable = true;
        g.table.PlayerNames = {QString(), QStringLiteral("Ana"), QStringLiteral("Boris"), QStringLiteral("Ceca")};
        engine = std::make_unique<kv::TableEngine>(g, sink, view, clock, random);
    }
    kv::Globals g;
    RecordingSink sink;
    RecordingTableView view;
    kv::ManualClock clock;
    kv::SeededRandom random;
    std::unique_ptr<kv::TableEngine> engine;
};

}  // namespace kvtest
