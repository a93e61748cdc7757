// The practice server's files on a full disk: the members file and the game
// number file stay as they were, byte for byte, and the failed write is
// reported (the members file's to the server, which tells the member; the
// game number's in the log).
#include "practice-server/lib/PracticeAccounts.h"
#include "practice-server/lib/PracticeGameNumbers.h"
#include "support/FullDisk.h"
#include "support/TestSupport.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

using namespace kv::practice;

namespace {

// What the server keeps of its files, as it reads them at its start.
struct Kept {
    QStringList log;
    PracticeAccounts accounts;
    PracticeGameNumbers numbers{[this](const QString& line) { log << line; }};
};

struct Writer {
    const char* name;
    const char* file;
    QByteArray old;
    std::function<void(Kept&, const QString& path)> keepIn;
    // The one write; true when it was reported as failed.
    std::function<bool(Kept&)> write;
};

}  // namespace

TEST(PracticeFullDisk, TheOldFileStaysAsItWasAndTheWriteIsReportedAsFailed)
{
    const Writer writers[] = {
        {"the members file", "members.txt", "Ana\ttajna34\t0\t1111111111\t0\nBojan\ttajna56\t0\t2222222222\t3\n",
         [](Kept& k, const QString& path) { ASSERT_TRUE(k.accounts.keepIn(path)); },
         [](Kept& k) { return !k.accounts.keep({QStringLiteral("Ceca"), QStringLiteral("tajna78")}); }},
        {"the game number file", "members.txt.last-game", "100004\n",
         [](Kept& k, const QString& path) { ASSERT_TRUE(k.numbers.keepIn(path, nullptr)); },
         [](Kept& k) {
             EXPECT_EQ(k.numbers.take(nullptr), 100005);  // given out all the same
             return k.log.join('\n').contains(QStringLiteral("cannot write the game number file"));
         }},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        kvtest::ScratchDir dir;
        const QString path = dir.file(QString::fromLatin1(w.file));
        ASSERT_TRUE(kvtest::writeFileBytes(path, w.old));
        Kept kept;
        w.keepIn(kept, path);
        bool reported = false;
        {
            kvtest::FullDisk disk;
            ASSERT_TRUE(disk.full());
            reported = w.write(kept);
        }
        EXPECT_TRUE(reported) << kept.log.join('\n').toStdString();
        EXPECT_EQ(kvtest::fileBytes(path).toStdString(), w.old.toStdString());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString(), w.file);
    }
}
