// Files written whole on a full disk: the old file stays as it was, byte for
// byte, and the write is reported as failed; on a disk with room the new
// content replaces it with the rights the writer asks for.
#include "platform/IniFile.h"
#include "platform/WholeFile.h"
#include "support/FullDisk.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace kv;

namespace {

struct Writer {
    const char* name;
    QByteArray old;
    // The rights the file has after a write on a disk with room, when it had 0644.
    QFileDevice::Permissions rightsAfter;
    std::function<bool(const QString& path)> write;
};

const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
const QFileDevice::Permissions kUsual = kOwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther;

}  // namespace

TEST(WholeFile, OnAFullDiskTheOldFileStaysAsItWasAndTheWriteFails)
{
    // The settings of a member who lets the client remember him: a cut file
    // would lose his name and password.
    const QByteArray prefIni = "[Pref]\r\nKorIme=Pera\r\nLozinka=x7#kq\r\nBuleK=100\r\n[PrefC]\r\nTop1= 1200\r\n";
    const Writer writers[] = {
        // Fits the file's buffer: only its flush meets the full disk.
        {"a few bytes", "the old content", kOwnerOnly,
         [](const QString& path) {
             QString error;
             const bool ok = WriteWholeFile(path, "the new content", WholeFileRights::Private, &error);
             EXPECT_EQ(ok, error.isEmpty()) << error.toStdString();
             return ok;
         }},
        // More than the buffer holds goes to the disk at once: the write comes back short.
        {"more than a buffer", "the old content", kOwnerOnly,
         [](const QString& path) { return WriteWholeFile(path, QByteArray(40000, 'x'), WholeFileRights::Private); }},
        {"a file with the usual rights", "100004\n", kUsual,
         [](const QString& path) { return WriteWholeFile(path, "100005\n", WholeFileRights::Usual); }},
        {"Pref.ini through IniFile::write", prefIni, kOwnerOnly,
         [](const QString& path) { return IniFile(path).write(QStringLiteral("PrefC"), QStringLiteral("Left1"),
                                                              QStringLiteral(" 300")); }},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        kvtest::ScratchDir dir;
        const QString path = dir.file(QStringLiteral("Pref.ini"));
        ASSERT_TRUE(kvtest::writeFileBytes(path, w.old));
        ASSERT_TRUE(QFile::setPermissions(path, kUsual));
        bool written = true;
        {
            kvtest::FullDisk disk;
            ASSERT_TRUE(disk.full());
            written = w.write(path);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(kvtest::fileBytes(path).toStdString(), w.old.toStdString());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString(), "Pref.ini");

        // With room, the same write goes through.
        EXPECT_TRUE(w.write(path));
        EXPECT_NE(kvtest::fileBytes(path), w.old);
        EXPECT_EQ(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), w.rightsAfter);
    }
}

TEST(WholeFile, AFolderThatIsNotThereIsReportedAndNothingIsMade)
{
    kvtest::ScratchDir dir;
    QString error;
    EXPECT_FALSE(WriteWholeFile(dir.file(QStringLiteral("missing/Part.dat")), "R", WholeFileRights::Private, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("missing"))));
}
