// The committed assets that the start window, the sounds and the first run
// rely on.
#include "platform/IniFile.h"
#include "platform/Text.h"
#include "session/SettingsKeys.h"
#include "shell/ui/UncompressedPng.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QImage>
#include <QSet>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace kv;

namespace {

QByteArray asset(const QString& name)
{
    QFile f(kvtest::assetsDir() + "/" + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QImage picture(const QString& name) { return QImage(kvtest::assetsDir() + "/" + name); }

quint32 u32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 u16(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }

}  // namespace

TEST(StartAssets, PicturesHaveTheirDesignSizes)
{
    EXPECT_EQ(picture("Form2.png").size(), QSize(480, 350));
    QSet<QByteArray> faces;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(picture(QString("Slika%1.png").arg(i)).size(), QSize(80, 29)) << i;
        faces.insert(asset(QString("Slika%1.png").arg(i)));
    }
    EXPECT_EQ(faces.size(), 3);  // normal, hover and pressed differ
    EXPECT_EQ(picture("FLike0.png").size(), picture("FLike1.png").size());
    EXPECT_NE(asset("FLike0.png"), asset("FLike1.png"));
    const QImage icon = picture("icon.png");
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(icon.width(), icon.height());
}

TEST(StartAssets, SoundsAreShortDistinctPcmWaves)
{
    QSet<QByteArray> seen;
    for (int i = 1; i <= 7; ++i) {
        SCOPED_TRACE(i);
        const QByteArray w = asset(QString("s%1.wav").arg(i));
        ASSERT_GE(w.size(), 44);
        EXPECT_EQ(w.left(4), "RIFF");
        EXPECT_EQ(u32(w, 4), static_cast<quint32>(w.size() - 8));
        EXPECT_EQ(w.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(u16(w, 20), 1);  // PCM
        const quint16 channels = u16(w, 22), bits = u16(w, 34);
        const quint32 rate = u32(w, 24);
        EXPECT_EQ(w.mid(36, 4), "data");
        const quint32 data = u32(w, 40);
        EXPECT_EQ(data, static_cast<quint32>(w.size() - 44));
        const double ms = 1000.0 * data / (rate * channels * (bits / 8));
        EXPECT_GT(ms, 50);
        EXPECT_LT(ms, 600);
        seen.insert(w);
    }
    EXPECT_EQ(seen.size(), 7);
}

TEST(StartAssets, SettingsTemplateHoldsEveryKeyWithASensibleDefault)
{
    const QString text = decodeCp1250(asset("Pref.ini"));
    ASSERT_FALSE(text.isEmpty());
    const SettingKey all[] = {
        keys::Top1, keys::Left1, keys::Top2, keys::Left2, keys::Top3, keys::Left3, keys::KorIme, keys::Lozinka,
        keys::BuleK, keys::RefeiK, keys::VidiKarte, keys::Uput, keys::Karte, keys::SortK, keys::RezultatiPartija,
        keys::Zvuk, keys::Slike, keys::RasiriK, keys::Notifikacija, keys::IzborKredit1, keys::Pol, keys::IgramSa,
        keys::Poruke, keys::Smiley, keys::WebSite, keys::ShareUrl,
    };
    // Each key stands in its own section.
    QString section;
    QSet<QString> found;
    for (QString line : text.split('\n')) {
        line = line.trimmed();
        if (line.startsWith('['))
            section = line.mid(1, line.indexOf(']') - 1);
        else if (line.contains('='))
            found.insert(section + "/" + line.left(line.indexOf('=')));
    }
    for (const SettingKey& k : all)
        EXPECT_TRUE(found.contains(QString(k.section) + "/" + k.key)) << k.section << "/" << k.key;

    IniFile ini(kvtest::assetsDir() + "/Pref.ini");
    EXPECT_EQ(ini.read("Pref", "Zvuk"), "1");
    EXPECT_EQ(ini.read("Pref", "BuleK"), "150");
    EXPECT_EQ(ini.read("Pref", "RefeiK"), "3");
    EXPECT_EQ(ini.read("Pref", "Notifikacija").size(), 2);
    EXPECT_EQ(ini.read("Pref", "Lozinka"), "");  // no password remembered
    EXPECT_EQ(ini.read("PrefC", "Top1"), "0");   // the design position
}

// The start window's background is read before its first paint: its rows
// carry no filter, so decoding it undoes none (most of a PNG's reading time).
TEST(StartAssets, TheStartBackgroundHasNoRowFilters)
{
    const QByteArray png = asset("Form2.png");
    ASSERT_GT(png.size(), 33);
    const quint32 w = qFromBigEndian<quint32>(png.constData() + 16);
    const quint32 h = qFromBigEndian<quint32>(png.constData() + 20);
    ASSERT_EQ(png.at(24), 8);  // bit depth
    ASSERT_EQ(png.at(25), 6);  // RGBA
    QByteArray zlib;
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        if (png.mid(at + 4, 4) == "IDAT")
            zlib += png.mid(at + 8, length);
        at += 12 + qsizetype(length);
    }
    const quint32 stride = w * 4 + 1;
    QByteArray sized(4, '\0');
    qToBigEndian<quint32>(stride * h, sized.data());
    const QByteArray rows = qUncompress(sized + zlib);
    ASSERT_EQ(quint32(rows.size()), stride * h);
    for (quint32 y = 0; y < h; ++y)
        ASSERT_EQ(rows.at(y * stride), 0) << "row " << y;
}

// The pictures the start window reads before its first paint keep their
// pixels uncompressed, so that they are copied out of the file, and those
// pixels are the ones any reader sees.
TEST(StartAssets, ThePicturesOfTheFirstPaintAreReadStraightFromTheFile)
{
    for (const char* name : {"Form2.png", "FLike0.png", "FLike1.png", "Slika0.png"}) {
        const QByteArray png = asset(QString::fromLatin1(name));
        const QImage read = ReadUncompressedPng(reinterpret_cast<const uchar*>(png.constData()), png.size());
        ASSERT_FALSE(read.isNull()) << name;
        EXPECT_TRUE(read == picture(QString::fromLatin1(name)).convertToFormat(read.format())) << name;
    }
}
