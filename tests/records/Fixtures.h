#pragma once
// The committed hand record fixtures (made by tools/hand-records).
#include "records/HandRecordFile.h"
#include "RecordedGame.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

namespace kvtest {

// The fixtures are kept under neutral names: game-NNNNNN-seatS.rec holds
// what seat S's client wrote for game NNNNNN (6 bule, Ana, Boris, Ceca).
inline QString recordFixturesDir()
{
    return QDir::cleanPath(assetsDir() + QStringLiteral("/../tests/records/fixtures"));
}

inline const QStringList& recordFixtureGames()
{
    static const QStringList games{QStringLiteral("000121"), QStringLiteral("000125")};
    return games;
}

inline QString recordFixtureFile(const QString& game, int seat)
{
    return recordFixturesDir() + QStringLiteral("/game-%1-seat%2.rec").arg(game).arg(seat);
}

// Copies one fixture into a data folder's hand record folder under the name
// the client gives that game's file.
inline bool copyRecordFixture(const QString& dataFolder, const QString& game, int seat)
{
    const QString folder = kv::HandRecordFolder(dataFolder);
    QDir().mkpath(folder);
    return QFile::copy(recordFixtureFile(game, seat), QDir(folder).filePath(GameFileNameFor(game, 6, seat)));
}

inline void copyRecordFixtures(const QString& dataFolder)
{
    for (const QString& game : recordFixtureGames())
        for (int seat = 1; seat <= 3; ++seat)
            copyRecordFixture(dataFolder, game, seat);
}

}  // namespace kvtest
