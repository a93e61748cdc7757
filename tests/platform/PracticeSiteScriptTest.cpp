// The practice run's settings edit (scripts/practice-site.sh): the client
// reads the practice address from the file it leaves, nothing else changes,
// and putting the saved line back gives the very file it found.
#include "platform/IniFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The script lies one folder above the test assets.
QString script() { return QDir(kvtest::assetsDir()).filePath(QStringLiteral("../scripts/practice-site.sh")); }

// Runs the script under bash for up to ten seconds and reports stderr on a nonzero exit. Latin-1
// decoding maps each output byte to one character.
QString run(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("bash"), QStringList{script()} + args);
    EXPECT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromLatin1(p.readAllStandardOutput());
}

// Gives an empty array when the file cannot be opened, so a missing file fails the comparison
// instead of stopping the test.
QByteArray bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper returns only from the helper, so the calling test goes on after a
// failed open.
void write(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

}  // namespace

TEST(PracticeSiteScript, SetsTheClientsWebSiteAndPutsTheFileBack)
{
    const QString site = QStringLiteral("http://127.0.0.1:10001");
    struct Case {
        const char* name;
        QByteArray file;
    };
    // The cases are the template file, a Pref section lacking the key while another section has
    // it, and mixed case, blanks, quotes and repeated sections.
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
        write(path, c.file);
        // Each read goes back to the bytes the script left.
        const kv::IniFile ini(path);
        const QString korIme = ini.read(QStringLiteral("Pref"), QStringLiteral("KorIme"));
        const QString top = ini.read(QStringLiteral("PrefC"), QStringLiteral("Top1"));

        // As the shell keeps a command's output: without its last line end.
        QString saved = run({QStringLiteral("line"), path});
        // The same trimming as in $(...), so the saved line can be passed straight back.
        if (saved.endsWith(QLatin1Char('\n')))
            saved.chop(1);
        // "set" takes a whole key=value line.
        run({QStringLiteral("set"), path, QStringLiteral("WebSite=") + site});
        EXPECT_EQ(ini.read(QStringLiteral("Pref"), QStringLiteral("WebSite")), site);
        EXPECT_EQ(ini.read(QStringLiteral("Pref"), QStringLiteral("KorIme")), korIme);
        EXPECT_EQ(ini.read(QStringLiteral("PrefC"), QStringLiteral("Top1")), top);
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                | QFileDevice::ReadOther | QFileDevice::WriteOther;
        // After the script runs, group and others may neither read nor write the file.
        EXPECT_FALSE(QFile::permissions(path) & others);

        // Passing back the line that "line" printed must restore the exact original bytes, line
        // ends included.
        run({QStringLiteral("set"), path, saved});
        EXPECT_EQ(bytes(path), c.file);
    }
}
