// Draws the start window's pictures, the shared button faces (Slika0..2 and
// the disabled face Slika9), the share icon and the program icon, writes the
// sound effects s1.wav..s7.wav, the sound smileys Sn1.wav..Sn12.wav and the
// settings template Pref.ini. Everything is made here from scratch.
//
//   gen_start [assets folder]      (default: ./assets)
#include "FeltFrame.h"
#include "PlayingCard.h"
#include "UncompressedPng.h"
#include "platform/Text.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtEndian>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

QString outDir;

// `uncompressed`: for a picture the start window reads before its first
// paint, whose pixels the client then copies out of the file.
bool save(const QImage& img, const QString& name, bool uncompressed = false)
{
    const QString path = outDir + QLatin1Char('/') + name;
    if (!(uncompressed ? assets::saveUncompressedPng(img, path) : img.save(path))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

using assets::drawCard;
using assets::font;
using assets::kGold;
using assets::kGoldDark;
const QColor kGoldLight(0xf8, 0xe3, 0xa3);

// The start window outline as a path: rounded corners that follow the
// window's shape (corner inset 9 at the top and bottom rows).
QPainterPath windowPath(double inset)
{
    QPainterPath p;
    p.addRoundedRect(QRectF(1 + inset, 0 + inset, 478 - 2 * inset, 349 - 2 * inset), 10, 10);
    return p;
}

QImage startBackground()
{
    QImage img(480, 350, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Felt: a deep green with light in the middle and darker edges.
    assets::paintFelt(p, windowPath(0), QPointF(240, 150), 330, img.size());
    // Large faint suit marks in the background.
    p.setFont(font("DejaVu Sans", 150));
    p.setPen(QColor(255, 255, 255, 10));
    p.drawText(QRectF(-20, 120, 200, 200), Qt::AlignCenter, QString::fromUtf8("♣"));
    p.drawText(QRectF(300, 150, 200, 200), Qt::AlignCenter, QString::fromUtf8("♦"));
    // Gold frame along the outline, with a thin inner line.
    assets::paintGoldFrame(p, windowPath(2), windowPath(8));

    // The club's name with a soft shadow.
    QFont title = font("DejaVu Serif", 46, true);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(title);
    p.setPen(QColor(0, 0, 0, 120));
    p.drawText(QRectF(30, 22, 300, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Kvirol"));
    QLinearGradient gold(0, 30, 0, 80);
    gold.setColorAt(0, kGoldLight);
    gold.setColorAt(0.5, kGold);
    gold.setColorAt(1, QColor(0xb8, 0x8a, 0x33));
    QPainterPath text;
    text.addText(QPointF(28, 68), title, QStringLiteral("Kvirol"));
    p.setPen(QPen(QColor(0x5a, 0x3e, 0x10), 1));
    p.setBrush(gold);
    p.drawPath(text);

    p.setFont(font("DejaVu Sans", 14));
    p.setPen(QColor(0xf3, 0xe7, 0xc4));
    p.drawText(QRectF(32, 74, 280, 20), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8("Preferans klub  ♠ ♥ ♦ ♣"));

    // A fan of three cards on the right.
    drawCard(p, QPointF(372, 58), -16, QStringLiteral("A"), QString::fromUtf8("♠"), false);
    drawCard(p, QPointF(404, 52), 0, QStringLiteral("K"), QString::fromUtf8("♥"), true);
    drawCard(p, QPointF(436, 58), 16, QStringLiteral("D"), QString::fromUtf8("♦"), true);

    // The marquee's bed and a dividing rule under it.
    p.setPen(QPen(kGoldDark, 1));
    p.setBrush(QColor(0x14, 0x2a, 0x1e));
    p.drawRoundedRect(QRectF(21.5, 101.5, 437, 29), 4, 4);
    p.setPen(QPen(QColor(0xe9, 0xc4, 0x6a, 120), 1));
    p.drawLine(QPointF(40, 141), QPointF(440, 141));

    // The corner where the version stands, and the link line.
    p.setPen(QPen(QColor(0xe9, 0xc4, 0x6a, 80), 1));
    p.drawLine(QPointF(40, 282), QPointF(440, 282));
    return img;
}

// The picture buttons' faces: 0 normal, 1 under the mouse, 2 pressed, and
// kDisabledFace for a button that does not act.
constexpr int kDisabledFace = 9;

QImage buttonFace(int kind)
{
    QImage img(80, 29, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0.5, 0.5, 79, 28);
    QLinearGradient g(0, 0, 0, 29);
    if (kind == 0) {
        g.setColorAt(0, QColor(0x6d, 0x4c, 0x1a));
        g.setColorAt(0.45, QColor(0x4e, 0x33, 0x0f));
        g.setColorAt(1, QColor(0x2e, 0x1d, 0x07));
    } else if (kind == 1) {
        g.setColorAt(0, QColor(0x9a, 0x70, 0x2a));
        g.setColorAt(0.45, QColor(0x73, 0x50, 0x1a));
        g.setColorAt(1, QColor(0x46, 0x2e, 0x0c));
    } else if (kind == 2) {
        g.setColorAt(0, QColor(0x24, 0x16, 0x05));
        g.setColorAt(0.55, QColor(0x3e, 0x29, 0x0b));
        g.setColorAt(1, QColor(0x5a, 0x3e, 0x14));
    } else {
        // Disabled: the normal face without its colour, dimmed.
        g.setColorAt(0, QColor(0x6a, 0x66, 0x60));
        g.setColorAt(0.45, QColor(0x55, 0x52, 0x4d));
        g.setColorAt(1, QColor(0x3c, 0x3a, 0x37));
    }
    p.setBrush(g);
    p.setPen(QPen(kind == 1 ? kGoldLight : kind == kDisabledFace ? QColor(0x8a, 0x86, 0x7e) : kGold, 1));
    p.drawRoundedRect(r, 6, 6);
    // A highlight on the upper half (a shadow on the lower half when pressed).
    p.setPen(Qt::NoPen);
    p.setBrush(kind == 2 ? QColor(0, 0, 0, 50) : QColor(255, 255, 255, kind == 1 ? 45 : 28));
    p.drawRoundedRect(QRectF(3, kind == 2 ? 2 : 2, 74, 11), 4, 4);
    return img;
}

// The share icon: three joined dots in a ring; the highlighted one glows.
QImage shareIcon(bool lit)
{
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(lit ? kGoldLight : kGold, 1.5));
    p.setBrush(lit ? QColor(0x3c, 0x8c, 0x5c) : QColor(0x17, 0x40, 0x2a));
    p.drawEllipse(QRectF(1, 1, 30, 30));
    const QPointF a(11, 16), b(21, 10), c(21, 22);
    p.setPen(QPen(lit ? Qt::white : kGoldLight, 1.8));
    p.drawLine(a, b);
    p.drawLine(a, c);
    p.setPen(Qt::NoPen);
    p.setBrush(lit ? Qt::white : kGoldLight);
    for (const QPointF& pt : { a, b, c })
        p.drawEllipse(pt, 3.2, 3.2);
    return img;
}

QImage programIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double s = size / 64.0;
    p.scale(s, s);
    QRadialGradient felt(QPointF(32, 26), 40);
    felt.setColorAt(0, QColor(0x2f, 0x7a, 0x4f));
    felt.setColorAt(1, QColor(0x0f, 0x36, 0x22));
    p.setBrush(felt);
    p.setPen(QPen(kGold, 2.5));
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(kGoldLight);
    QPainterPath spade;
    spade.addText(QPointF(0, 0), font("DejaVu Sans", 46), QString::fromUtf8("♠"));
    const QRectF b = spade.boundingRect();
    p.drawPath(spade.translated(32 - b.center().x(), 32 - b.center().y()));
    return img;
}

// A short tone as 16-bit mono PCM WAV: `notes` are (frequency, milliseconds).
QByteArray wav(std::initializer_list<std::pair<double, int>> notes, double harmonics)
{
    constexpr int rate = 22050;
    QByteArray pcm;
    for (const auto& [freq, ms] : notes) {
        const int n = rate * ms / 1000;
        for (int i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / rate;
            // A quick attack and an exponential fade keep it soft and clickless.
            const double attack = std::min(1.0, i / (rate * 0.005));
            const double release = std::min(1.0, (n - i) / (rate * 0.01));
            const double env = attack * release * std::exp(-3.0 * i / n);
            double v = std::sin(2 * std::numbers::pi * freq * t) + harmonics * std::sin(4 * std::numbers::pi * freq * t)
                + harmonics * 0.5 * std::sin(6 * std::numbers::pi * freq * t);
            v = v / (1 + 1.5 * harmonics) * env * 0.6;
            char b[2];
            qToLittleEndian<qint16>(static_cast<qint16>(std::lround(v * 32767)), b);
            pcm.append(b, 2);
        }
    }
    QByteArray out;
    auto u32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto u16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    out.append("RIFF");
    u32(36 + static_cast<quint32>(pcm.size()));
    out.append("WAVEfmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.append("data");
    u32(static_cast<quint32>(pcm.size()));
    out.append(pcm);
    return out;
}

bool writeFile(const QString& name, const QByteArray& bytes)
{
    QFile f(outDir + QLatin1Char('/') + name);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
        return false;
    }
    return true;
}

// The settings template that a first run copies into the data folder.
QString prefTemplate()
{
    const char* lines[] = {
        "[Pref]",
        "KorIme=",
        "Lozinka=",
        "BuleK=150",
        "RefeiK=3",
        "VidiKarte=0",
        "Uput=3",
        "Karte=0",
        "SortK=0",
        "RezultatiPartija=0",
        "Zvuk=1",
        "Slike=0",
        "RasiriK=1",
        "Notifikacija=11",
        "IzborKredit1=0",
        "Pol=0",
        "IgramSa=0",
        "Poruke=0",
        "Smiley=0",
        "WebSite=https://www.kvirol.example",
        "ShareUrl=https://www.kvirol.example/podeli?adresa=%1",
        "",
        "[PrefC]",
        "Top1=0",
        "Left1=0",
        "Top2=0",
        "Left2=0",
        "Top3=0",
        "Left3=0",
    };
    QString out;
    for (const char* l : lines)
        out += QString::fromUtf8(l) + QStringLiteral("\r\n");
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("assets");
    QDir().mkpath(outDir);

    bool ok = save(startBackground(), QStringLiteral("Form2.png"), true);
    for (int i = 0; i < 3; ++i)
        ok &= save(buttonFace(i), QStringLiteral("Slika%1.png").arg(i), true);
    ok &= save(buttonFace(kDisabledFace), QStringLiteral("Slika%1.png").arg(kDisabledFace));
    ok &= save(shareIcon(false), QStringLiteral("FLike0.png"), true);
    ok &= save(shareIcon(true), QStringLiteral("FLike1.png"), true);
    ok &= save(programIcon(64), QStringLiteral("icon.png"));
    ok &= save(programIcon(16), QStringLiteral("icon16.png"));

    // Seven short, distinct effects: rising, falling, single and double tones.
    const QByteArray sounds[7] = {
        wav({ { 660, 90 }, { 880, 120 } }, 0.3), // s1
        wav({ { 523, 160 } }, 0.5), // s2
        wav({ { 988, 60 }, { 0, 40 }, { 988, 60 } }, 0.2), // s3
        wav({ { 784, 90 }, { 587, 140 } }, 0.4), // s4
        wav({ { 392, 90 }, { 523, 90 }, { 659, 140 } }, 0.3), // s5
        wav({ { 1318, 70 } }, 0.1), // s6
        wav({ { 330, 220 } }, 0.6), // s7
    };
    for (int i = 0; i < 7; ++i)
        ok &= writeFile(QStringLiteral("s%1.wav").arg(i + 1), sounds[i]);

    // The twelve sound smileys: short tunes, each with its own shape and pitch
    // so that members can tell them apart.
    const QByteArray soundSmileys[12] = {
        wav({ { 523, 80 }, { 659, 80 }, { 784, 160 } }, 0.3), // Sn1: rising major
        wav({ { 784, 80 }, { 659, 80 }, { 523, 160 } }, 0.3), // Sn2: falling major
        wav({ { 440, 70 }, { 0, 30 }, { 440, 70 }, { 0, 30 }, { 440, 70 } }, 0.2), // Sn3: three knocks
        wav({ { 880, 60 }, { 1175, 60 }, { 880, 60 }, { 1175, 60 } }, 0.1), // Sn4: trill
        wav({ { 262, 250 } }, 0.7), // Sn5: low hum
        wav({ { 1568, 50 }, { 0, 30 }, { 1760, 50 } }, 0.1), // Sn6: whistle
        wav({ { 392, 120 }, { 370, 120 }, { 349, 200 } }, 0.5), // Sn7: sad slide
        wav({ { 659, 60 }, { 784, 60 }, { 988, 60 }, { 1319, 120 } }, 0.2), // Sn8: fanfare
        wav({ { 330, 90 }, { 0, 40 }, { 494, 90 } }, 0.4), // Sn9: two steps up
        wav({ { 698, 140 }, { 587, 140 } }, 0.3), // Sn10: sigh
        wav({ { 1047, 40 }, { 0, 20 }, { 1047, 40 }, { 0, 20 }, { 1047, 40 }, { 0, 20 }, { 1397, 90 } }, 0.1), // Sn11: laugh
        wav({ { 196, 120 }, { 247, 120 }, { 294, 120 }, { 392, 180 } }, 0.6), // Sn12: low climb
    };
    for (int i = 0; i < 12; ++i)
        ok &= writeFile(QStringLiteral("Sn%1.wav").arg(i + 1), soundSmileys[i]);

    ok &= writeFile(QStringLiteral("Pref.ini"), kv::encodeCp1250(prefTemplate()));
    return ok ? 0 : 1;
}
