// The settings store on a full disk: the member is told in the lobby once
// until a write succeeds again, what he set holds for the run, and the
// writes at the program's end say nothing.
#include "session/Settings.h"
#include "support/FullDisk.h"
#include "support/TestSettings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

const QByteArray kEarlier = "[Pref]\r\nZvuk=1\r\nKorIme=Pera\r\n";

struct Store {
    Store() { EXPECT_TRUE(kvtest::writeFileBytes(dir.file("Pref.ini"), kEarlier)); }

    // A write on a full disk; its answer.
    bool writeOnFullDisk(const QString& section, const QString& key, const QString& value)
    {
        kvtest::FullDisk disk;
        EXPECT_TRUE(disk.full());
        return settings.WriteIniValue(section, key, value);
    }
    bool writeOnFullDisk(const SettingKey& k, const QString& value)
    {
        return writeOnFullDisk(QString::fromLatin1(k.section), QString::fromLatin1(k.key), value);
    }
    // What the next start reads.
    QString nextStart(const SettingKey& k) const { return kvtest::TestSettings(dir.path()).ReadIniValue(k); }

    kvtest::ScratchDir dir;
    kvtest::TestSettings settings{dir.path()};
};

}  // namespace

TEST(Settings, AFailedWriteIsToldOnceUntilAWriteSucceedsAgain)
{
    Store s;
    const QStringList once{SettingsNotSavedText()};
    EXPECT_FALSE(s.writeOnFullDisk(keys::Zvuk, QStringLiteral("3")));
    EXPECT_EQ(s.settings.notices(), once);
    EXPECT_EQ(SettingsNotSavedText().toStdString(),
              "Podešavanja nisu sačuvana: datoteka Pref.ini ne može da se upiše! Važe samo dok je program otvoren.");

    // A second failure, of another key or the same, says nothing more.
    EXPECT_FALSE(s.writeOnFullDisk(keys::Karte, QStringLiteral("1")));
    EXPECT_FALSE(s.writeOnFullDisk(keys::Zvuk, QStringLiteral("1")));
    EXPECT_EQ(s.settings.notices(), once);

    // A write that succeeds, then one that fails: told again.
    EXPECT_TRUE(s.settings.WriteIniValue(keys::SortK, QStringLiteral("1")));
    EXPECT_EQ(s.settings.notices(), once);
    EXPECT_FALSE(s.writeOnFullDisk(keys::Karte, QStringLiteral("0")));
    EXPECT_EQ(s.settings.notices(), QStringList({SettingsNotSavedText(), SettingsNotSavedText()}));
    EXPECT_EQ(kvtest::fileBytes(s.dir.file("Pref.ini")), kEarlier + "SortK=1\r\n");
}

TEST(Settings, AValueThatCouldNotBeWrittenHoldsUntilTheProgramEnds)
{
    Store s;
    EXPECT_FALSE(s.writeOnFullDisk(keys::Zvuk, QStringLiteral("3")));
    EXPECT_EQ(kvtest::fileBytes(s.dir.file("Pref.ini")), kEarlier);
    EXPECT_EQ(s.settings.ReadIniValue(keys::Zvuk), "3");
    // Under every spelling that names the key in the file.
    EXPECT_EQ(s.settings.ReadIniValue(QStringLiteral(" pref"), QStringLiteral("ZVUK ")), "3");
    {
        const Settings::ReadBatch oneLoad(s.settings);
        EXPECT_EQ(s.settings.ReadIniValue(keys::Zvuk), "3");
        EXPECT_EQ(s.settings.ReadIniValue(keys::KorIme), "Pera");
    }
    EXPECT_EQ(s.nextStart(keys::Zvuk), "1");

    // Another key written keeps it; the key itself written takes its place.
    EXPECT_TRUE(s.settings.WriteIniValue(keys::Karte, QStringLiteral("1")));
    EXPECT_EQ(s.settings.ReadIniValue(keys::Zvuk), "3");
    EXPECT_TRUE(s.settings.WriteIniValue(keys::Zvuk, QStringLiteral("1")));
    EXPECT_EQ(s.settings.ReadIniValue(keys::Zvuk), "1");
    kvtest::writeFileBytes(s.dir.file("Pref.ini"), "[Pref]\r\nZvuk=9\r\n");
    EXPECT_EQ(s.settings.ReadIniValue(keys::Zvuk), "9");  // from the file again
}

TEST(Settings, AValueNotWrittenReadsAsTheFileWouldGiveIt)
{
    const QString values[] = {
        QStringLiteral("  a b  "),          // surrounding blanks
        QStringLiteral("\"  q  \""),        // one pair of quotes
        QStringLiteral("prvi\r\nZvuk=9"),   // one line only
        QString(800, QLatin1Char('x')),     // cut at 749
        QStringLiteral("čć Ж"),             // no Windows-1250 byte: "?"
        QString(),
    };
    for (const QString& value : values) {
        Store written, notWritten;
        ASSERT_TRUE(written.settings.WriteIniValue(keys::VidiKarte, value));
        ASSERT_FALSE(notWritten.writeOnFullDisk(keys::VidiKarte, value));
        EXPECT_EQ(notWritten.settings.ReadIniValue(keys::VidiKarte).toStdString(),
                  written.settings.ReadIniValue(keys::VidiKarte).toStdString());
    }
}

TEST(Settings, AWriteAtTheProgramsEndIsNotTold)
{
    Store s;
    {
        kvtest::FullDisk disk;
        ASSERT_TRUE(disk.full());
        s.settings.WriteIniValueAtExit(keys::BuleK, QStringLiteral("200"));
    }
    EXPECT_TRUE(s.settings.notices().isEmpty());
    EXPECT_EQ(s.nextStart(keys::BuleK), "");
    // Nor does it count as told.
    EXPECT_FALSE(s.writeOnFullDisk(keys::Zvuk, QStringLiteral("3")));
    EXPECT_EQ(s.settings.notices(), QStringList{SettingsNotSavedText()});
}
