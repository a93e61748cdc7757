// Plays seeded games through three table models and leaves each client's
// hand record file in one folder, named game-NNNNNN-seatS.rec (the tests copy
// them under the client's own file names).
// Usage: make-hand-records OUTPUT-FOLDER SEED:GAME [SEED:GAME ...]
// The files of tests/records/fixtures are made with
//   make-hand-records tests/records/fixtures 21:000121 25:000125
#include "records/HandRecordFile.h"
#include "records/RecordedGame.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: make-hand-records OUTPUT-FOLDER SEED:GAME ...\n");
        return 2;
    }
    const QString out = QDir(args[1]).absolutePath();
    for (int i = 2; i < args.size(); ++i) {
        const QStringList parts = args[i].split(QLatin1Char(':'));
        bool ok = false;
        const std::uint32_t seed = parts.value(0).toUInt(&ok);
        const QString game = parts.value(1);
        if (!ok || game.size() != 6) {
            std::fprintf(stderr, "bad game %s\n", qPrintable(args[i]));
            return 2;
        }
        kvtest::RecordedGame g(seed, {QString(), out, out, out}, game);
        // Any earlier files of this game would be written over only in part.
        for (int s = 1; s <= 3; ++s)
            QFile::remove(QDir(kv::HandRecordFolder(out)).filePath(kvtest::GameFileNameFor(game, g.options.bule, s)));
        const kvtest::SeededGameResult r = g.play();
        if (!r.error.isEmpty()) {
            std::fprintf(stderr, "game %s: %s\n", qPrintable(game), qPrintable(r.error));
            return 1;
        }
        // Each client's file moves to its neutral name in the output folder.
        for (int s = 1; s <= 3; ++s) {
            const QString target = QDir(out).filePath(QStringLiteral("game-%1-seat%2.rec").arg(game).arg(s));
            QFile::remove(target);
            if (!QFile::rename(g.filePath(s), target)) {
                std::fprintf(stderr, "game %s: cannot write %s\n", qPrintable(game), qPrintable(target));
                return 1;
            }
        }
        QDir().rmdir(kv::HandRecordFolder(out));
        QString marks;
        for (const auto& [n, hand] : g.hands[1])
            marks += hand.fallMark.isEmpty() ? QStringLiteral("?") : hand.fallMark;
        std::printf("game %s (seed %u): %d hands, %d falls taken, finished %s, fall marks %s\n", qPrintable(game),
                    seed, r.hands, r.falls, r.finished ? "yes" : "no", qPrintable(marks));
    }
    return 0;
}
