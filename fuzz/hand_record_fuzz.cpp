// Any bytes as a game's hand record file: counting, reading every record
// and drawing each one in the previous-hands view, with both seat rotations
// and card orders. No content may crash the client or read outside the file.
#include "NullEnds.h"
#include "engine/TableEngine.h"
#include "engine/TableView.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "protocol/MessageSink.h"
#include "records/HandRecordFile.h"
#include "records/ReplayModel.h"
#include "state/Globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

using kvfuzz::NullSink;


extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The application object is made once per process and kept for every input that follows.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One temporary folder serves every input; the truncating write below replaces the previous
    // input's file each time.
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    (void)kv::HandRecord::fromBytes(bytes);

    kv::Globals g;
    g.window.DataFolder = dir.path();
    // Index 0 stays empty, so the three names fill entries 1 to 3.
    g.table.PlayerNames = {QString(), QStringLiteral("Ana"), QStringLiteral("Boris"), QStringLiteral("Ceca")};
    NullSink sink;
    kv::NullTableView view;
    kv::ManualClock clock;
    kv::SeededRandom random(1);
    kvfuzz::NullEnginePort port;
    kv::TableEngine table(g, sink, view, port, clock, random);
    table.ReviewFileName = QStringLiteral("Part000001-Ana       -Boris     -Ceca      -030-1");
    kv::ReplayModel replay(g, table);
    const QString path = replay.GameFilePath();
    // The record folder is made before the file is opened for writing.
    QDir().mkpath(kv::HandRecordFolder(dir.path()));
    {
        QFile f(path);
        // A file that cannot be opened ends this input early with 0.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(bytes);
    }
    const int hands = kv::HandRecordCount(path);
    g.table.HandNumber = hands;
    const QString rotations[2] = {QStringLiteral("312"), QStringLiteral("231")};
    for (int pass = 0; pass < 2; ++pass) {
        table.SeatRotation = rotations[pass];
        // The pass number doubles as the card order: pass 0 pairs rotation "312" with order 0,
        // pass 1 pairs "231" with order 1.
        g.settings.CardSortOrder = pass;
        // The numbers run one past each end: with 3 hands, n goes -1, 0, 1, 2, 3, 4.
        for (int n = -1; n <= hands + 1; ++n)
            replay.PrikaziPrethodneRuke(n);
        // The label is set to the hand count before both button clicks of each pass.
        replay.lblRuka[0].Caption = QString::number(hands);
        replay.cmdRuka_Click(1, true);
        replay.cmdRuka_Click(0, true);
    }
    return 0;
}
