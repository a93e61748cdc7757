// Draws the dialog background P1 (600 × 440, the felt and gold frame of the
// start window shaped to the small dialogs' outline) and the title-button
// faces Slika3..Slika8 (15 × 19: minimise and close, each normal, under the
// mouse and pressed) in the colours of the table's tab strip, and the about
// box's picture beside "Verzija za Android:" (Android.png, 200 × 200: a
// phone showing the club's felt with a fan of cards).
//
//   gen_dialog [assets folder]      (default: ./assets)
#include "SavePicture.h"
#include "FeltFrame.h"
#include "PlayingCard.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

using assets::drawCard;
using assets::kGoldDark;

// The dialog's shape: the body from x = 1 to 599 and from row 2 to 438, its
// corners rounded as the outline rounds them.
QPainterPath dialogPath(double inset)
{
    QPainterPath p;
    p.addRoundedRect(QRectF(1 + inset, 2 + inset, 598 - 2 * inset, 437 - 2 * inset), 10, 10);
    return p;
}

QImage dialogBackground()
{
    QImage img(600, 440, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    assets::paintFelt(p, dialogPath(0), QPointF(300, 190), 400, img.size());
    // The drag strip along the top holds the title: a darker band.
    QLinearGradient band(0, 2, 0, 46);
    band.setColorAt(0, QColor(0x0a, 0x22, 0x15, 170));
    band.setColorAt(1, QColor(0x0a, 0x22, 0x15, 60));
    p.fillRect(QRectF(0, 0, 600, 46), band);
    // Faint suit marks behind the fields.
    QFont suits(QStringLiteral("DejaVu Sans"));
    suits.setPixelSize(170);
    p.setFont(suits);
    p.setPen(QColor(255, 255, 255, 9));
    p.drawText(QRectF(-30, 150, 220, 240), Qt::AlignCenter, QString::fromUtf8("♠"));
    p.drawText(QRectF(420, 150, 220, 240), Qt::AlignCenter, QString::fromUtf8("♥"));
    // Gold frame along the outline, with a thin inner line.
    assets::paintGoldFrame(p, dialogPath(2), dialogPath(8));
    // Rules under the title and above the buttons.
    p.setPen(QPen(QColor(0xe9, 0xc4, 0x6a, 120), 1));
    p.drawLine(QPointF(40, 46.5), QPointF(560, 46.5));
    p.setPen(QPen(QColor(0xe9, 0xc4, 0x6a, 80), 1));
    p.drawLine(QPointF(40, 366.5), QPointF(560, 366.5));
    return img;
}

// A title button's face: kind 0 minimise, 1 close; state 0 normal, 1 under
// the mouse, 2 pressed.
QImage titleButton(int kind, int state)
{
    QImage img(15, 19, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(90, 50, 30));  // the tab strip behind the button
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0.5, 1.5, 14, 16);
    QLinearGradient g(0, 1, 0, 18);
    if (state == 0) {
        g.setColorAt(0, QColor(0x7a, 0x48, 0x26));
        g.setColorAt(1, QColor(0x4a, 0x28, 0x14));
    } else if (state == 1) {
        g.setColorAt(0, QColor(0xa8, 0x6a, 0x36));
        g.setColorAt(1, QColor(0x6e, 0x40, 0x1e));
    } else {
        g.setColorAt(0, QColor(0x30, 0x1a, 0x0c));
        g.setColorAt(1, QColor(0x58, 0x32, 0x18));
    }
    p.setBrush(g);
    p.setPen(QPen(state == 1 ? QColor(0xf8, 0xe3, 0xa3) : kGoldDark, 1));
    p.drawRoundedRect(r, 3, 3);
    const QColor glyph = state == 1 ? QColor(0xff, 0xf6, 0xdc) : QColor(240, 220, 170);
    const double down = state == 2 ? 1 : 0;
    p.setPen(QPen(glyph, 1.8, Qt::SolidLine, Qt::RoundCap));
    if (kind == 0) {
        p.drawLine(QPointF(4, 13 + down), QPointF(11, 13 + down));
    } else {
        p.drawLine(QPointF(4.5, 6.5 + down), QPointF(10.5, 12.5 + down));
        p.drawLine(QPointF(10.5, 6.5 + down), QPointF(4.5, 12.5 + down));
    }
    return img;
}

QImage androidPicture()
{
    QImage img(200, 200, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The phone: a dark rounded body standing upright, its screen inset.
    const QRectF body(52, 6, 96, 188);
    p.setPen(QPen(QColor(0xe9, 0xc4, 0x6a), 2));
    QLinearGradient shell(body.topLeft(), body.bottomRight());
    shell.setColorAt(0, QColor(60, 60, 66));
    shell.setColorAt(1, QColor(18, 18, 22));
    p.setBrush(shell);
    p.drawRoundedRect(body, 16, 16);
    const QRectF screen(59, 24, 82, 150);
    QPainterPath screenPath;
    screenPath.addRoundedRect(screen, 4, 4);
    assets::paintFelt(p, screenPath, screen.center() - QPointF(0, 20), 110, img.size());
    p.setClipping(false);
    // The speaker slot and the home button.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 96));
    p.drawRoundedRect(QRectF(88, 14, 24, 4), 2, 2);
    p.setPen(QPen(QColor(110, 110, 118), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(100, 184), 5, 5);
    // The club's name on the screen's top band, the fan of cards under it.
    p.setFont(assets::font("DejaVu Serif", 15, true));
    p.setPen(QColor(0xf8, 0xe3, 0xa3));
    p.drawText(QRectF(59, 30, 82, 22), Qt::AlignCenter, QStringLiteral("Kvirol"));
    // The start window's cards, at two thirds of their size.
    p.translate(100, 128);
    p.scale(0.66, 0.66);
    drawCard(p, QPointF(-34, 8), -16, QStringLiteral("K"), QString::fromUtf8("♣"), false);
    drawCard(p, QPointF(0, 0), 0, QStringLiteral("A"), QString::fromUtf8("♥"), true);
    drawCard(p, QPointF(34, 8), 16, QStringLiteral("D"), QString::fromUtf8("♦"), true);
    return img;
}

bool save(const QImage& img, const QString& path) { return assets::savePicture(img, path); }

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("assets");
    QDir().mkpath(dir);
    bool ok = save(dialogBackground(), dir + QStringLiteral("/P1.png"));
    // Slika3..5 minimise, Slika6..8 close: normal, hover, pressed.
    for (int kind = 0; kind < 2; ++kind)
        for (int state = 0; state < 3; ++state)
            ok &= save(titleButton(kind, state), dir + QStringLiteral("/Slika%1.png").arg(3 + 3 * kind + state));
    ok &= save(androidPicture(), dir + QStringLiteral("/Android.png"));
    return ok ? 0 : 1;
}
