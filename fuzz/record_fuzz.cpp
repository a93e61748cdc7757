// Random bytes as the records and summaries the server hands to the table:
// a resume record, a spectator's summary, and the bodies of "H", "J", "O",
// Chr(20), "y" and "r". The first byte chooses the reader and the seat; no
// input may crash the client or read outside a text.
#include "NullEnds.h"
#include "engine/TableEngine.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "platform/Text.h"
#include "protocol/MessageSink.h"
#include "state/Globals.h"
#include "table/SnapshotRestore.h"
#include "table/TableEvents.h"

#include <QCoreApplication>
#include <cstddef>
#include <cstdint>

using kvfuzz::NullSink;


extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t control = data[0];
    const QString text = kv::decodeCp1250(QByteArray(reinterpret_cast<const char*>(data + 1), int(size - 1)));

    kv::Globals g;
    g.session.MySeat = 1 + (control >> 4) % 6;  // 1..3 players, 4..6 spectators
    g.session.IsSpectating = g.session.MySeat > 3;
    g.session.IsAtTable = !g.session.IsSpectating;
    g.session.IsConnected = true;
    g.session.CurrentGameId = QStringLiteral("000042");
    g.session.UserName = QStringLiteral("Ana");
    g.table.PlayerNames = {QString(), QStringLiteral("Ana"), QStringLiteral("Boris"), QStringLiteral("Ceca")};
    g.table.ScrambleKey = QString(kv::Chr(5));
    NullSink sink;
    kv::NullTableView view;
    kv::ManualClock clock;
    kv::SeededRandom random(1);
    kvfuzz::NullEnginePort enginePort;
    kv::TableEngine engine(g, sink, view, enginePort, clock, random);
    kvfuzz::NullTableEventsPort eventsPort;
    kv::TableEvents events(engine, eventsPort);

    switch (control % 8) {
    case 0:
    case 1:
        engine.SnapshotText = text;
        kv::RestoreTableSnapshot(engine);
        break;
    case 2: events.HandleGameFinished(text); break;
    case 3: events.HandleGameInterrupted(text); break;
    case 4:
        engine.LastHandOfGame() = control & 1;
        events.HandleConnectionInterruption(text);
        break;
    case 5:
        events.HandlePlayerDisconnectedAtTable(text);
        for (int i = 0; i < 91; ++i)
            events.timerOdbrojava_Timer();
        break;
    case 6: events.HandleGameReturnNotice(text); break;
    default:
        eventsPort.nextName = text.left(control % 25);
        events.ShowNextGameStatus(text.mid(control % 25));
        break;
    }
    return 0;
}
