#include "platform/DataFolder.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kv;

namespace {

class EnvGuard {
public:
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
    EnvGuard own("KVIROL_DATA_DIR"), xdg("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/tmp/xdg-home");
    qputenv("KVIROL_DATA_DIR", "/tmp/own/kv/");
    EXPECT_EQ(dataFolderPath(), "/tmp/own/kv");
    qunsetenv("KVIROL_DATA_DIR");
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

    EXPECT_TRUE(prepareDataFolder(folder, program.path()));
    const QFileInfo dir(folder);
    ASSERT_TRUE(dir.isDir());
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
