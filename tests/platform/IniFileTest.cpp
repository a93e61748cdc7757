#include "platform/IniFile.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

using namespace kv;

namespace {

// The practice run's settings edit (scripts/practice-site.sh).
QString script() { return QDir(kvtest::assetsDir()).filePath(QStringLiteral("../scripts/practice-site.sh")); }

QString runSiteScript(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("bash"), QStringList{script()} + args);
    EXPECT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromLatin1(p.readAllStandardOutput());
}

}  // namespace

TEST(IniFile, MissingFileSectionOrKeyReadsEmptyNotZero)
{
    kvtest::ScratchDir dir;
    IniFile ini(dir.file("Pref.ini"));
    EXPECT_EQ(ini.read("Pref", "Zvuk"), QString(""));
    EXPECT_FALSE(ini.read("Pref", "Zvuk").isNull());

    ASSERT_TRUE(kvtest::writeFileBytes(ini.path(), "[Pref]\r\nZvuk=3\r\n[PrefC]\r\nTop1= 1500\r\n"));
    EXPECT_EQ(ini.read("Pref", "Karte"), "");
    EXPECT_EQ(ini.read("Nema", "Zvuk"), "");
    EXPECT_EQ(ini.read("PrefC", "Zvuk"), "");  // a key of another section
    EXPECT_EQ(ini.read("Pref", "Zvuk"), "3");
}

TEST(IniFile, ReadsLikeTheProfileFunctions)
{
    kvtest::ScratchDir dir;
    IniFile ini(dir.file("Pref.ini"));
    ASSERT_TRUE(kvtest::writeFileBytes(ini.path(),
                                       "; comment\n"
                                       "[ pref ]\n"
                                       "  korime  =  Marko Mar  \n"
                                       ";Zvuk=9\n"
                                       "Zvuk=1\n"
                                       "Zvuk=3\n"
                                       "Quoted=\"  x  \"\n"
                                       "Empty=\n"
                                       "[Pref]\n"
                                       "Karte=1\n"));
    const struct { const char* key; const char* want; } cases[] = {
        {"KorIme", "Marko Mar"},  // names ignore case and blanks; value trimmed
        {"Zvuk", "1"},            // first key wins; a comment line is no key
        {"Quoted", "  x  "},      // one pair of enclosing quotes goes
        {"Empty", ""},
        {"Karte", ""},            // only the first section of a name is read
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.read("Pref", c.key), QString::fromUtf8(c.want)) << c.key;
}

TEST(IniFile, ValuesAreCutAt749Characters)
{
    kvtest::ScratchDir dir;
    IniFile ini(dir.file("Pref.ini"));
    for (int len : {748, 749, 750, 2000}) {
        const QString v(len, QLatin1Char('a'));
        ASSERT_TRUE(ini.write("Pref", "Long", v));
        EXPECT_EQ(ini.read("Pref", "Long").size(), qMin(len, 749)) << len;
    }
}

TEST(IniFile, WritingOneKeyKeepsEverythingElseByteForByte)
{
    kvtest::ScratchDir dir;
    IniFile ini(dir.file("Pref.ini"));
    const QByteArray before =
        "; settings\r\n"
        "[Pref]\r\n"
        "KorIme=Pera\r\n"
        "Zvuk = 3\r\n"
        "Karte=0\r\n"
        "\r\n"
        "[PrefC]\r\n"
        "Top1= 1500\r\n"
        "Left1= 200\r\n";
    ASSERT_TRUE(kvtest::writeFileBytes(ini.path(), before));

    ASSERT_TRUE(ini.write("pref", "ZVUK", "1"));
    QByteArray want = before;
    want.replace("Zvuk = 3", "ZVUK=1");
    EXPECT_EQ(kvtest::fileBytes(ini.path()), want);

    // A new key goes to the end of its section, before the blank separator.
    ASSERT_TRUE(ini.write("Pref", "SortK", "1"));
    want.replace("Karte=0\r\n\r\n", "Karte=0\r\nSortK=1\r\n\r\n");
    EXPECT_EQ(kvtest::fileBytes(ini.path()), want);

    // A new key of the last section, and a new section, go to the end.
    ASSERT_TRUE(ini.write("PrefC", "Top2", " 10"));
    ASSERT_TRUE(ini.write("Novo", "A", "b"));
    want += "Top2= 10\r\n[Novo]\r\nA=b\r\n";
    EXPECT_EQ(kvtest::fileBytes(ini.path()), want);
    EXPECT_EQ(ini.read("PrefC", "Top2"), "10");
}

TEST(IniFile, KeepsUnixLineEndsAndEndsAnUnfinishedLastLine)
{
    kvtest::ScratchDir dir;
    IniFile ini(dir.file("Pref.ini"));
    ASSERT_TRUE(kvtest::writeFileBytes(ini.path(), "[Pref]\nA=1"));
    ASSERT_TRUE(ini.write("Pref", "A", "2"));
    EXPECT_EQ(kvtest::fileBytes(ini.path()), QByteArray("[Pref]\nA=2"));
    ASSERT_TRUE(ini.write("Pref", "B", "3"));
    EXPECT_EQ(kvtest::fileBytes(ini.path()), QByteArray("[Pref]\nA=2\nB=3\n"));
}

TEST(IniFile, CreatesTheFilePrivateButNotAMissingFolder)
{
    kvtest::ScratchDir dir;
    IniFile ini(dir.file("Pref.ini"));
    ASSERT_TRUE(ini.write("Pref", "KorIme", "Pera"));
    EXPECT_EQ(kvtest::fileBytes(ini.path()), QByteArray("[Pref]\r\nKorIme=Pera\r\n"));
    const auto ownerGroupOther = QFileDevice::Permissions::fromInt(0x7077);
    EXPECT_EQ(QFileInfo(ini.path()).permissions() & ownerGroupOther,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A file that others could read becomes private again on the next write.
    QFile::setPermissions(ini.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    ASSERT_TRUE(ini.write("Pref", "KorIme", "Mika"));
    EXPECT_FALSE(QFileInfo(ini.path()).permissions() & QFileDevice::ReadOther);

    // Something that is there but cannot be read is never replaced.
    IniFile blocked(dir.file("Blocked.ini"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("Blocked.ini"));
    EXPECT_FALSE(blocked.write("Pref", "A", "1"));
    EXPECT_TRUE(QFileInfo(blocked.path()).isDir());

    IniFile nowhere(dir.file("missing/Pref.ini"));
    EXPECT_FALSE(nowhere.write("Pref", "A", "1"));
    EXPECT_FALSE(QFileInfo::exists(dir.file("missing")));
}

TEST(IniFile, SerbianLettersRoundTripAsWindows1250Bytes)
{
    kvtest::ScratchDir dir;
    IniFile ini(dir.file("Pref.ini"));
    const QString name = QString::fromUtf8("čćšđž ČĆŠĐŽ");
    ASSERT_TRUE(ini.write("Pref", "KorIme", name));
    EXPECT_EQ(ini.read("Pref", "KorIme"), name);
    const QByteArray bytes = kvtest::fileBytes(ini.path());
    EXPECT_TRUE(bytes.contains("KorIme=\xE8\xE6\x9A\xF0\x9E \xC8\xC6\x8A\xD0\x8E\r\n")) << bytes.toHex().constData();
    // Every byte value but the line ends survives a write and a read.
    QString all;
    for (int i = 1; i < 256; ++i)
        if (i != '\r' && i != '\n' && i != ' ' && i != '\t' && i != '"' && i != '\'')
            all += Chr(i);
    ASSERT_TRUE(ini.write("Pref", "Sve", all));
    EXPECT_EQ(ini.read("Pref", "Sve"), all);
    // Writes go through a temporary file that the rename leaves nowhere.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Pref.ini"});
}

TEST(IniFile, AValueCannotAddLinesOfItsOwn)
{
    kvtest::ScratchDir dir;
    IniFile ini(dir.file("Pref.ini"));
    ASSERT_TRUE(ini.write("Pref", "KorIme", "Pera\r\nLozinka=x\n[PrefC]"));
    EXPECT_EQ(ini.read("Pref", "KorIme"), "Pera");
    EXPECT_EQ(ini.read("Pref", "Lozinka"), "");
    EXPECT_EQ(kvtest::fileBytes(ini.path()), QByteArray("[Pref]\r\nKorIme=Pera\r\n"));
}

// The client reads the practice address from the file the practice run's
// edit leaves, nothing else changes, and putting the saved line back gives
// the very file it found.
TEST(PracticeSiteScript, SetsTheClientsWebSiteAndPutsTheFileBack)
{
    const QString site = QStringLiteral("http://127.0.0.1:10001");
    struct Case {
        const char* name;
        QByteArray file;
    };
    const Case cases[] = {
        {"template", "[Pref]\r\nKorIme=Ana\r\nWebSite=https://www.kvirol.example\r\nZvuk=1\r\n\r\n[PrefC]\r\nTop1=0\r\n"},
        {"key absent", "[Pref]\r\nKorIme=Ana\r\n\r\n[PrefC]\r\nWebSite=other\r\n"},
        {"case and blanks, a second section",
         "[PrefC]\nTop1=0\n[ pref ]\n webSITE = \"https://a.example\" \nWebSite=second\n[Pref]\nWebSite=third\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kvtest::ScratchDir dir;
        const QString path = dir.file(QStringLiteral("Pref.ini"));
        ASSERT_TRUE(kvtest::writeFileBytes(path, c.file));
        const IniFile ini(path);
        const QString korIme = ini.read(QStringLiteral("Pref"), QStringLiteral("KorIme"));
        const QString top = ini.read(QStringLiteral("PrefC"), QStringLiteral("Top1"));

        // As the shell keeps a command's output: without its last line end.
        QString saved = runSiteScript({QStringLiteral("line"), path});
        if (saved.endsWith(QLatin1Char('\n')))
            saved.chop(1);
        runSiteScript({QStringLiteral("set"), path, QStringLiteral("WebSite=") + site});
        EXPECT_EQ(ini.read(QStringLiteral("Pref"), QStringLiteral("WebSite")), site);
        EXPECT_EQ(ini.read(QStringLiteral("Pref"), QStringLiteral("KorIme")), korIme);
        EXPECT_EQ(ini.read(QStringLiteral("PrefC"), QStringLiteral("Top1")), top);
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                | QFileDevice::ReadOther | QFileDevice::WriteOther;
        EXPECT_FALSE(QFile::permissions(path) & others);

        runSiteScript({QStringLiteral("set"), path, saved});
        EXPECT_EQ(kvtest::fileBytes(path), c.file);
    }
}

// Reads in a batch share one load, but never hide a write made through the
// file, and once the last batch closes every read sees the file again.
TEST(IniFile, ABatchOfReadsStaysTrueToWrites)
{
    kvtest::ScratchDir dir;
    IniFile ini(dir.file("Pref.ini"));
    ASSERT_TRUE(kvtest::writeFileBytes(ini.path(), "[Pref]\r\nZvuk=3\r\n[PrefC]\r\nTop1= 1500\r\n"));
    {
        const IniFile::ReadBatch outer(ini);
        EXPECT_EQ(ini.read("Pref", "Zvuk"), "3");
        ASSERT_TRUE(kvtest::writeFileBytes(ini.path(), "[Pref]\r\nZvuk=7\r\n"));
        EXPECT_EQ(ini.read("PrefC", "Top1"), "1500");  // the load of the batch
        ASSERT_TRUE(ini.write("Pref", "Karte", "1"));
        EXPECT_EQ(ini.read("Pref", "Karte"), "1");
        EXPECT_EQ(ini.read("Pref", "Zvuk"), "7");  // the write loaded the file afresh
        {
            const IniFile::ReadBatch inner(ini);
            EXPECT_EQ(ini.read("Pref", "Karte"), "1");
        }
        ASSERT_TRUE(kvtest::writeFileBytes(ini.path(), "[Pref]\r\nZvuk=8\r\n"));
        EXPECT_EQ(ini.read("Pref", "Zvuk"), "7");  // the outer batch is still open
    }
    EXPECT_EQ(ini.read("Pref", "Zvuk"), "8");
}
