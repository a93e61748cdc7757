/*
 * Checks how the client chooses and prepares its data folder: the program's own environment
 * variable or the XDG data home decides the path, the first run makes the folder and copies the
 * settings template into it, and what the client makes there is readable by the owner alone.
 * EnvGuard puts the environment back after each test. UsualMask sets a permissive creation mask so
 * that the private rights must come from the code itself. The rights() helper compares only the
 * owner, group and other bits.
 */
#include "platform/DataFolder.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace kv;

namespace {

class EnvGuard {
public:
    // Records both whether the variable was set and its value, because qgetenv gives an empty
    // array for an unset variable and a variable set to empty must not come back unset.
    explicit EnvGuard(const char* name) : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {}
    ~EnvGuard()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

}  // namespace

TEST(DataFolder, OwnFolderVariableWinsOverXdg)
{
    // Both variables are guarded so that the test's changes do not leak into other tests.
    EnvGuard own("KVIROL_DATA_DIR"), xdg("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/tmp/xdg-home");
    qputenv("KVIROL_DATA_DIR", "/tmp/own/kv/");
    // The trailing slash of "/tmp/own/kv/" is dropped, giving "/tmp/own/kv".
    EXPECT_EQ(dataFolderPath(), "/tmp/own/kv");
    qunsetenv("KVIROL_DATA_DIR");
    // With the own variable gone, the folder name is appended to XDG_DATA_HOME.
    EXPECT_EQ(dataFolderPath(), "/tmp/xdg-home/Kvirol");
}

TEST(DataFolder, FirstRunCreatesAPrivateFolderWithTheTemplateAndLaterRunsCopyNothing)
{
    kvtest::ScratchDir program, home;
    const QByteArray tmpl = "[Pref]\r\nZvuk=1\r\n";
    {
        QFile f(program.file("Pref.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tmpl);
    }
    const QString folder = home.file("share/Kvirol");

    // True means the folder was made by this call.
    EXPECT_TRUE(prepareDataFolder(folder, program.path()));
    const QFileInfo dir(folder);
    ASSERT_TRUE(dir.isDir());
    // Qt also sets the 0x0700 bits for the current user, so 0x7077 keeps only the owner, group and
    // other bits, and only the owner's read, write and execute bits may remain.
    EXPECT_EQ(dir.permissions() & QFileDevice::Permissions::fromInt(0x7077),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile copied(folder + "/Pref.ini");
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), tmpl);
    EXPECT_EQ(QFileInfo(copied).permissions() & QFileDevice::Permissions::fromInt(0x7077),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    copied.close();

    // The user deleted the settings: the folder exists, so nothing is copied.
    ASSERT_TRUE(QFile::remove(folder + "/Pref.ini"));
    // Only the folder's existence counts, so the missing file is not copied again and the call
    // gives false.
    EXPECT_FALSE(prepareDataFolder(folder, program.path()));
    EXPECT_FALSE(QFileInfo::exists(folder + "/Pref.ini"));
}

TEST(DataFolder, FirstRunWithoutATemplateLeavesTheFolderEmpty)
{
    kvtest::ScratchDir program, home;
    const QString folder = home.file("Kvirol");
    EXPECT_TRUE(prepareDataFolder(folder, program.path()));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QDir(folder).isEmpty());
}

namespace {

// The process's file mode creation mask for one test: 022, the usual one,
// under which files and folders would be made readable by everybody.
class UsualMask {
public:
    // umask returns the previous mask, which the destructor restores, so the process mask is
    // changed only for the test's lifetime.
    UsualMask() : old_(::umask(022)) {}
    ~UsualMask() { ::umask(old_); }

private:
    mode_t old_;
};

QFileDevice::Permissions rights(const QString& path)
{
    return QFileInfo(path).permissions() & QFileDevice::Permissions::fromInt(0x7077);
}

}  // namespace

TEST(DataFolder, WhatTheClientMakesInItIsTheUsersAlone)
{
    UsualMask mask;
    kvtest::ScratchDir home;
    const QString folder = home.file("Kvirol/Partije");
    ASSERT_TRUE(makePrivateFolder(folder));
    EXPECT_EQ(rights(folder), privateFolderRights());
    // 0x7000 is read, write and execute for the owner alone.
    EXPECT_EQ(int(privateFolderRights()), 0x7000);
    // An existing folder is also a success.
    EXPECT_TRUE(makePrivateFolder(folder));  // already there

    // A folder made before keeps its rights: only what is made is private.
    const QString older = home.file("Kvirol/Stari");
    // The folder is made with owner rwx plus group read and execute, and makePrivateFolder must
    // leave those rights as they are.
    ASSERT_TRUE(QDir().mkdir(older, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                        | QFileDevice::ReadGroup | QFileDevice::ExeGroup));
    EXPECT_TRUE(makePrivateFolder(older));
    EXPECT_EQ(rights(older), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                 | QFileDevice::ReadGroup | QFileDevice::ExeGroup);

    // A file written whole through a temporary file, and one opened in place.
    const QString whole = folder + "/Part.dat";
    {
        QSaveFile f(whole);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // QSaveFile writes to a temporary file that commit renames onto Part.dat, so the rights
        // must be set on that temporary before the commit.
        keepPrivate(f);
        f.write("zapis");
        ASSERT_TRUE(f.commit());
    }
    EXPECT_EQ(rights(whole), privateFileRights());
    EXPECT_EQ(int(privateFileRights()), 0x6000);
    const QString inPlace = folder + "/Part001";
    {
        QFile f(inPlace);
        // Passing rights to QFile::open sets them when the file is created.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite, privateFileRights()));
        f.write("ruka");
    }
    EXPECT_EQ(rights(inPlace), privateFileRights());

    // Part.dat is a file, so no folder can be made beneath it and the call gives false.
    EXPECT_FALSE(makePrivateFolder(whole + "/ne"));  // under a file: cannot be made
}
