#pragma once
// One table model for the game record and the restore: a seated player (or a
// spectator) with a scratch data folder and recording doubles.
#include "engine/EngineTestSupport.h"
#include "engine/TableEngine.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "platform/Text.h"
#include "state/Globals.h"

#include <QTemporaryDir>
#include <memory>

namespace kvtest {

struct RecordRig {
    explicit RecordRig(int mySeat = 1) : random(5)
    {
        g.session.MySeat = mySeat;
        g.session.IsAtTable = mySeat <= 3;
        g.session.IsSpectating = mySeat > 3;
        g.session.IsConnected = true;
        g.session.CurrentGameId = QStringLiteral("123456");
        g.window.DataFolder = data.path();
        g.table.PlayerNames = {QString(), QStringLiteral("Ana"), QStringLiteral("Boris"), QStringLiteral("Ceca")};
        g.table.ScrambleKey = QString(kv::Chr(5));
        e = std::make_unique<kv::TableEngine>(g, sink, view, port, clock, random);
        e->GameRecordFlag = mySeat <= 3 ? mySeat : 0;
    }
    kv::TableEngine& operator*() { return *e; }
    kv::TableEngine* operator->() { return e.get(); }

    QTemporaryDir data;
    kv::Globals g;
    RecordingSink sink;
    RecordingTableView view;
    RecordingEnginePort port;
    kv::ManualClock clock;
    kv::SeededRandom random;
    std::unique_ptr<kv::TableEngine> e;
};

// A text of character codes, for fields that hold control characters.
inline QString codes(std::initializer_list<int> list)
{
    QString s;
    for (int c : list)
        s += kv::Chr(c);
    return s;
}

}  // namespace kvtest
