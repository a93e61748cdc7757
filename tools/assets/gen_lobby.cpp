// Draws the lobby window's pictures into assets/:
//   P2.png              the lobby background, 1159 x 735, drawn to the lobby
//                       outline (two tabs over a body with a rounded
//                       upper-left corner and rounded lower corners)
//   p4.png              the lobby background while the lobby stands beside
//                       a table as a narrow panel: the same size, drawn to
//                       the panel's outline (the body from x = 751, the
//                       right tab only), its frame closed along the left edge
//
// The title-button faces it shares with the table come from gen_dialog.
// Usage: gen_lobby [assets folder]          (default: ./assets)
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

using assets::kGold;
using assets::kGoldDark;
const QColor kGoldLight(0xf8, 0xe3, 0xa3);
const QColor kParchment(0xf3, 0xe7, 0xc4);

using assets::font;

// A tab standing up from the body: slanted left side, rounded top right.
QPainterPath tabPath(double left, double right, double top, double bottom, bool slantedRight)
{
    QPainterPath p;
    p.moveTo(left, bottom);
    p.cubicTo(left + 8, bottom - 2, left + 14, top + 1, left + 24, top);
    if (slantedRight) {
        p.lineTo(right - 24, top);
        p.cubicTo(right - 14, top + 1, right - 8, bottom - 2, right, bottom);
    } else {
        p.lineTo(right - 8, top);
        p.quadTo(right, top, right, top + 8);
        p.lineTo(right, bottom);
    }
    p.closeSubpath();
    return p;
}

// The body: rounded upper-left and lower corners, a straight upper right
// that runs on from the right tab; `left` is the outline's left edge.
QPainterPath bodyPath(double inset, double left = 1)
{
    const double l = left + inset, t = 11 + inset, r = 1158 - inset, b = 734 - inset;
    QPainterPath p;
    p.moveTo(l, t + 9);
    p.quadTo(l, t, l + 9, t);
    p.lineTo(r, t);
    p.lineTo(r, b - 9);
    p.quadTo(r, b, r - 10, b);
    p.lineTo(l + 10, b);
    p.quadTo(l, b, l, b - 9);
    p.closeSubpath();
    return p;
}

// The left edge of the narrow panel's outline.
constexpr double kPanelLeft = 751;

// The full lobby, or (`panel`) the narrow panel beside a table: its body
// starts at the panel's left edge and it has no menu bar tab and no chat.
QImage lobbyBackground(bool panel)
{
    const double left = panel ? kPanelLeft : 1;
    QImage img(1159, 735, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Felt over the whole body, lighter in the middle of the chat.
    const QPainterPath body = bodyPath(0, left);
    p.save();
    assets::paintFelt(p, body, panel ? QPointF(950, 330) : QPointF(380, 330), panel ? 450 : 700, img.size());
    p.setFont(font("DejaVu Sans", 220));
    p.setPen(QColor(255, 255, 255, 9));
    p.drawText(QRectF(830, 420, 300, 300), Qt::AlignCenter, QString::fromUtf8("♠"));
    p.restore();

    // The two tabs: the menu bar's (parchment, for black captions) and the
    // title buttons'.
    const QPainterPath right = tabPath(1084, 1158, 1, 14, false);
    QLinearGradient wood(0, 1, 0, 22);
    wood.setColorAt(0, QColor(0x6a, 0x3e, 0x22));
    wood.setColorAt(1, QColor(0x4a, 0x2a, 0x16));
    p.fillPath(right, wood);
    p.fillRect(QRectF(1084, 12, 74, 10), wood);

    if (!panel) {
        // The menu bar's tab and its strip (parchment, for black captions),
        // framed in gold.
        const QPainterPath menuTab = tabPath(41, 531, 1, 14, true);
        QLinearGradient paper(0, 1, 0, 26);
        paper.setColorAt(0, QColor(0xfb, 0xf2, 0xd6));
        paper.setColorAt(1, kParchment);
        p.fillPath(menuTab, paper);
        p.fillRect(QRectF(41, 12, 490, 16), paper);
        p.setPen(QPen(kGoldDark, 1.5));
        p.setBrush(Qt::NoBrush);
        QPainterPath strip = menuTab.united([] {
            QPainterPath s;
            s.addRect(QRectF(41, 12, 490, 16));
            return s;
        }());
        p.drawPath(strip);
    }

    // The gold frame along the outline, with a thin inner line, and the
    // right tab's edge.
    assets::paintGoldFrame(p, bodyPath(2, left), bodyPath(7, left));
    p.setPen(QPen(kGold, 1.5));
    p.drawPath(right);

    // The club's name in the band left of the title buttons' tab.
    const QString name = panel ? QStringLiteral("Kvirol") : QStringLiteral("Kvirol  ·  Preferans klub");
    const QRectF band = panel ? QRectF(kPanelLeft + 10, 12, 1084 - kPanelLeft - 20, 22) : QRectF(560, 12, 500, 22);
    p.setFont(font("DejaVu Serif", 17, true));
    p.setPen(QColor(0, 0, 0, 120));
    p.drawText(band.translated(1, 1), Qt::AlignCenter, name);
    p.setPen(kGoldLight);
    p.drawText(band, Qt::AlignCenter, name);

    // Wells behind the chat and behind the lists; the lists' well is the
    // panel that stays visible beside the table (right of x = 751).
    const auto well = [&p](const QRectF& r) {
        p.setPen(QPen(QColor(0xe9, 0xc4, 0x6a, 110), 1));
        p.setBrush(QColor(0, 0, 0, 55));
        p.drawRoundedRect(r, 7, 7);
    };
    if (!panel) {
        well(QRectF(8, 32, 736, 626));
        well(QRectF(8, 658, 736, 30));
    }
    // In the panel the well keeps clear of the frame's inner line.
    well(panel ? QRectF(761, 32, 391, 686) : QRectF(757, 32, 395, 686));
    if (!panel) {
        p.setPen(QPen(QColor(0xe9, 0xc4, 0x6a, 70), 1));
        p.drawLine(QPointF(750.5, 40), QPointF(750.5, 712));
    }
    return img;
}

bool save(const QImage& img, const QString& path) { return assets::savePicture(img, path); }

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString dir = args.isEmpty() ? QStringLiteral("assets") : args.first();
    QDir().mkpath(dir);
    const bool full = save(lobbyBackground(false), dir + QStringLiteral("/P2.png"));
    const bool panel = save(lobbyBackground(true), dir + QStringLiteral("/p4.png"));
    return full && panel ? 0 : 1;
}
