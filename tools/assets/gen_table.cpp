// Draws the pictures and texts of the game table window into assets/:
//   slike/karte.gif, slike/karte1.gif  the two card designs, 33 cells each
//                                      (32 faces tref, karo, pik, herc with
//                                      ranks 7..ace, then the back)
//   slike/k1_0.png, slike/k1_1.png     small cards 44 x 24 (8 ranks x 4 suits)
//   slike/k2_0.png, slike/k2_1.png     smaller cards 30 x 15 (same order)
//   slike/sto.png                      the table background, 944 x 735
//   smiley/s0.gif .. s27.gif, s.gif    the smileys (Smileys.h) and their palette
//   smiley/sn.gif                      the sound-smiley palette
//   slike/refe.png                     the refe marks "a".."j" of the score
//                                      sheet, 10 cells of 30 x 14
//   slike/ledz0.png, slike/ledz1.png   the lamp lit and unlit, 14 x 14 (the
//                                      turn light and the game-kind lamps)
//   Meseci.txt                         the month names, Windows-1250
//
// Qt writes no GIF, so the ".gif" files hold PNG data; the client loads every
// picture by its content, never by its suffix.
//
// Usage: gen_table [assets folder]          (default: ./assets)
//        gen_table --deck-sheet out.png [assets folder]
//            draws both decks, read back from the assets folder, on one sheet.
#include "SavePicture.h"
#include "Smileys.h"
#include "platform/Text.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringList>
#include <cmath>
#include <cstdio>

namespace {

enum Suit { Tref = 0, Karo = 1, Pik = 2, Herc = 3 };
const int kRanks = 8;  // 7, 8, 9, 10, J, Q, K, A

// ---- suit symbols -------------------------------------------------------

QPainterPath heartPath(const QRectF& r)
{
    QPainterPath p;
    const double w = r.width(), h = r.height(), x = r.x(), y = r.y();
    p.moveTo(x + w / 2, y + h);
    p.cubicTo(x - w * 0.05, y + h * 0.55, x + w * 0.02, y - h * 0.05, x + w / 2, y + h * 0.25);
    p.cubicTo(x + w * 0.98, y - h * 0.05, x + w * 1.05, y + h * 0.55, x + w / 2, y + h);
    return p;
}

QPainterPath diamondPath(const QRectF& r)
{
    QPainterPath p;
    p.moveTo(r.center().x(), r.top());
    p.lineTo(r.right() - r.width() * 0.1, r.center().y());
    p.lineTo(r.center().x(), r.bottom());
    p.lineTo(r.left() + r.width() * 0.1, r.center().y());
    p.closeSubpath();
    return p;
}

QPainterPath spadePath(const QRectF& r)
{
    const double w = r.width(), h = r.height(), x = r.x(), y = r.y();
    QPainterPath p;
    p.moveTo(x + w / 2, y);
    p.cubicTo(x + w * 1.05, y + h * 0.4, x + w * 1.0, y + h * 0.85, x + w / 2, y + h * 0.62);
    p.cubicTo(x + 0.0, y + h * 0.85, x - w * 0.05, y + h * 0.4, x + w / 2, y);
    QPainterPath stem;
    stem.moveTo(x + w / 2, y + h * 0.55);
    stem.lineTo(x + w * 0.68, y + h);
    stem.lineTo(x + w * 0.32, y + h);
    stem.closeSubpath();
    return p.united(stem);
}

QPainterPath clubPath(const QRectF& r)
{
    const double w = r.width(), h = r.height(), x = r.x(), y = r.y();
    const double d = w * 0.46;
    QPainterPath p;
    p.addEllipse(QRectF(x + w / 2 - d / 2, y, d, d));
    p.addEllipse(QRectF(x, y + h * 0.32, d, d));
    p.addEllipse(QRectF(x + w - d, y + h * 0.32, d, d));
    QPainterPath stem;
    stem.moveTo(x + w / 2, y + h * 0.4);
    stem.lineTo(x + w * 0.68, y + h);
    stem.lineTo(x + w * 0.32, y + h);
    stem.closeSubpath();
    p = p.united(stem);
    p.setFillRule(Qt::WindingFill);
    return p.simplified();
}

// Hungarian suits: list (leaf), tikva (bell / pumpkin), srce (heart), žir (acorn).
void drawLeaf(QPainter& g, const QRectF& r)
{
    const double w = r.width(), h = r.height(), x = r.x(), y = r.y();
    QPainterPath leaf;
    leaf.moveTo(x + w / 2, y);
    leaf.cubicTo(x + w * 1.1, y + h * 0.3, x + w * 0.9, y + h * 0.75, x + w / 2, y + h * 0.82);
    leaf.cubicTo(x + w * 0.1, y + h * 0.75, x - w * 0.1, y + h * 0.3, x + w / 2, y);
    g.setPen(QPen(QColor(20, 90, 20), std::max(1.0, w / 14)));
    g.setBrush(QColor(40, 150, 40));
    g.drawPath(leaf);
    g.drawLine(QPointF(x + w / 2, y + h * 0.12), QPointF(x + w / 2, y + h));  // the vein and stalk
}

void drawBell(QPainter& g, const QRectF& r)
{
    const double w = r.width(), h = r.height(), x = r.x(), y = r.y();
    QPainterPath bell;
    bell.moveTo(x + w * 0.5, y + h * 0.05);
    bell.cubicTo(x + w * 0.85, y + h * 0.05, x + w * 0.8, y + h * 0.55, x + w, y + h * 0.78);
    bell.lineTo(x, y + h * 0.78);
    bell.cubicTo(x + w * 0.2, y + h * 0.55, x + w * 0.15, y + h * 0.05, x + w * 0.5, y + h * 0.05);
    g.setPen(QPen(QColor(130, 80, 0), std::max(1.0, w / 14)));
    g.setBrush(QColor(240, 180, 20));
    g.drawPath(bell);
    g.setBrush(QColor(130, 80, 0));
    const double d = w * 0.24;
    g.drawEllipse(QRectF(x + w / 2 - d / 2, y + h * 0.78 - d / 4, d, d));  // clapper
    g.drawLine(QPointF(x + w * 0.15, y + h * 0.5), QPointF(x + w * 0.85, y + h * 0.5));  // band
}

void drawAcorn(QPainter& g, const QRectF& r)
{
    const double w = r.width(), h = r.height(), x = r.x(), y = r.y();
    g.setPen(QPen(QColor(70, 40, 10), std::max(1.0, w / 14)));
    g.setBrush(QColor(190, 120, 50));
    g.drawEllipse(QRectF(x + w * 0.18, y + h * 0.3, w * 0.64, h * 0.68));  // nut
    QPainterPath cap;
    cap.moveTo(x + w * 0.08, y + h * 0.52);
    cap.cubicTo(x + w * 0.1, y + h * 0.12, x + w * 0.9, y + h * 0.12, x + w * 0.92, y + h * 0.52);
    cap.closeSubpath();
    g.setBrush(QColor(100, 60, 20));
    g.drawPath(cap);
    g.drawLine(QPointF(x + w / 2, y + h * 0.2), QPointF(x + w * 0.58, y));  // stalk
}

// Draws suit `s` of deck `deck` (0 standard, 1 Hungarian) into r.
void drawSuit(QPainter& g, int deck, int s, const QRectF& r)
{
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    if (deck == 0) {
        const bool red = s == Karo || s == Herc;
        g.setPen(Qt::NoPen);
        g.setBrush(red ? QColor(210, 0, 0) : Qt::black);
        switch (s) {
        case Tref: g.drawPath(clubPath(r)); break;
        case Karo: g.drawPath(diamondPath(r)); break;
        case Pik: g.drawPath(spadePath(r)); break;
        default: g.drawPath(heartPath(r)); break;
        }
    } else {
        switch (s) {
        case Tref: drawAcorn(g, r); break;  // žir
        case Karo: drawBell(g, r); break;   // tikva
        case Pik: drawLeaf(g, r); break;    // list
        default:                            // srce
            g.setPen(QPen(QColor(120, 0, 0), std::max(1.0, r.width() / 14)));
            g.setBrush(QColor(220, 20, 30));
            g.drawPath(heartPath(r));
            break;
        }
    }
    g.restore();
}

QString rankText(int deck, int rank)
{
    static const char* fr[kRanks] = {"7", "8", "9", "10", "J", "Q", "K", "A"};
    static const char* hu[kRanks] = {"VII", "VIII", "IX", "X", "U", "O", "K", "A"};
    return QString::fromLatin1(deck == 0 ? fr[rank] : hu[rank]);
}

QColor inkOf(int deck, int s)
{
    if (deck == 0)
        return (s == Karo || s == Herc) ? QColor(210, 0, 0) : Qt::black;
    switch (s) {
    case Tref: return QColor(100, 60, 20);
    case Karo: return QColor(170, 110, 0);
    case Pik: return QColor(20, 110, 20);
    default: return QColor(200, 0, 20);
    }
}

// ---- cards --------------------------------------------------------------

struct DeckGeometry {
    int w, h;
};
const DeckGeometry kDecks[2] = {{90, 126}, {74, 124}};

void drawFace(QPainter& g, int deck, int suit, int rank, const QRect& cell)
{
    g.save();
    g.translate(cell.topLeft());
    const int w = cell.width(), h = cell.height();
    g.setRenderHint(QPainter::Antialiasing);
    const QColor paper = deck == 0 ? QColor(255, 255, 255) : QColor(250, 240, 205);
    const QColor edge = deck == 0 ? QColor(60, 60, 60) : QColor(120, 70, 20);
    g.setPen(QPen(edge, 1));
    g.setBrush(paper);
    g.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 6, 6);
    if (deck == 1) {  // an inner frame marks the Hungarian design at a glance
        g.setPen(QPen(QColor(170, 120, 60), 1));
        g.setBrush(Qt::NoBrush);
        g.drawRoundedRect(QRectF(3.5, 3.5, w - 7, h - 7), 4, 4);
    }

    // Corner indices, top left and (upside down) bottom right.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(deck == 0 ? 16 : 13);
    g.setFont(f);
    const QString rt = rankText(deck, rank);
    for (int corner = 0; corner < 2; ++corner) {
        g.save();
        if (corner == 1) {
            g.translate(w, h);
            g.rotate(180);
        }
        g.setPen(inkOf(deck, suit));
        g.drawText(QRectF(4, 4, deck == 0 ? 24 : 30, 17), Qt::AlignHCenter | Qt::AlignVCenter, rt);
        const double sx = deck == 0 ? 8 : 10;
        drawSuit(g, deck, suit, QRectF(sx, 22, 14, 14));
        g.restore();
    }

    // Centre: a large symbol; number cards add pips around it, court cards a letter plate.
    const QRectF body(w * 0.27, h * 0.26, w * 0.46, h * 0.46);
    if (rank >= 4) {
        g.setPen(QPen(inkOf(deck, suit), 1.5));
        g.setBrush(deck == 0 ? QColor(250, 235, 170) : QColor(230, 205, 150));
        g.drawRoundedRect(body, 4, 4);
        drawSuit(g, deck, suit, QRectF(body.center().x() - 11, body.top() + 5, 22, 22));
        QFont big = f;
        big.setPixelSize(22);
        g.setFont(big);
        g.setPen(inkOf(deck, suit));
        g.drawText(QRectF(body.left(), body.top() + 27, body.width(), body.height() - 28), Qt::AlignCenter,
                   rankText(deck, rank));
    } else {
        // 7 and 8 in two columns, 9 and 10 in three; a short last row is centred.
        const int pips = 7 + rank;
        const int cols = pips >= 9 ? 3 : 2;
        const int rows = (pips + cols - 1) / cols;
        const double ps = cols == 2 ? (deck == 0 ? 13 : 12) : (deck == 0 ? 11 : 10);
        const double top = h * 0.30, bottom = h * 0.70;
        const double left = w * 0.29, right = w * 0.71;
        for (int i = 0; i < pips; ++i) {
            const int row = i / cols, inRow = std::min(cols, pips - row * cols), col = i % cols;
            const double step = (right - left - ps) / (cols - 1);
            const double x0 = left + ps / 2 + (cols - inRow) * step / 2;
            const double cx = x0 + col * step;
            const double cy = top + ps / 2 + (bottom - top - ps) * double(row) / std::max(1, rows - 1);
            drawSuit(g, deck, suit, QRectF(cx - ps / 2, cy - ps / 2, ps, ps));
        }
    }
    g.restore();
}

void drawBack(QPainter& g, int deck, const QRect& cell)
{
    g.save();
    g.translate(cell.topLeft());
    const int w = cell.width(), h = cell.height();
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(40, 40, 40), 1));
    g.setBrush(Qt::white);
    g.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 6, 6);
    const QColor a = deck == 0 ? QColor(30, 60, 160) : QColor(20, 110, 60);
    const QColor b = deck == 0 ? QColor(90, 130, 220) : QColor(200, 60, 40);
    const QRectF in(5, 5, w - 10, h - 10);
    g.setPen(Qt::NoPen);
    g.setBrush(a);
    g.drawRoundedRect(in, 4, 4);
    g.setClipRect(in);
    g.setPen(QPen(b, 2));
    for (int d = -h; d < w + h; d += 8) {
        g.drawLine(QPointF(d, 0), QPointF(d + h, h));
        g.drawLine(QPointF(d + h, 0), QPointF(d, h));
    }
    g.restore();
}

QImage drawDeck(int deck)
{
    const DeckGeometry d = kDecks[deck];
    QImage img(d.w * 33, d.h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter g(&img);
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank < kRanks; ++rank)
            drawFace(g, deck, suit, rank, QRect((suit * kRanks + rank) * d.w, 0, d.w, d.h));
    drawBack(g, deck, QRect(32 * d.w, 0, d.w, d.h));
    return img;
}

// A strip of small cards: 8 columns (ranks) by 4 rows (suits), cell n = suit * 8 + rank.
QImage drawSmallCards(int deck, int cw, int ch)
{
    QImage img(cw * kRanks, ch * 4, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(ch >= 20 ? 14 : 10);
    g.setFont(f);
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank < kRanks; ++rank) {
            const QRectF c(rank * cw + 0.5, suit * ch + 0.5, cw - 1, ch - 1);
            g.setPen(QColor(90, 90, 90));
            g.setBrush(deck == 0 ? QColor(255, 255, 255) : QColor(250, 240, 205));
            g.drawRoundedRect(c, 2, 2);
            const double s = ch - 6;
            drawSuit(g, deck, suit, QRectF(c.right() - s - 2, c.top() + 2.5, s, s));
            g.setPen(inkOf(deck, suit));
            g.drawText(QRectF(c.left() + 1, c.top(), c.width() - s - 4, c.height()), Qt::AlignCenter,
                       rankText(deck, rank));
        }
    return img;
}

// ---- table background ------------------------------------------------------

QImage drawTable()
{
    QImage img(944, 735, QImage::Format_ARGB32);
    img.fill(QColor(40, 30, 25));
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    // The tab strip along the top (drag area) and its title. The window's
    // outline keeps only the two tabs of the strip's upper half: the left
    // tab holds the menu bar, the title stands in the lower half beside it.
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(90, 50, 30));
    g.drawRect(QRect(0, 0, 944, 20));
    g.setPen(QColor(240, 220, 170));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(10);
    g.setFont(f);
    g.drawText(QRect(270, 11, 120, 10), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Kvirol"));
    // The felt of the playing area, with the lobe below it.
    QRadialGradient felt(QPointF(300, 350), 520);
    felt.setColorAt(0, QColor(30, 130, 60));
    felt.setColorAt(1, QColor(10, 70, 30));
    g.setBrush(felt);
    g.setPen(QPen(QColor(120, 80, 40), 3));
    g.drawRoundedRect(QRectF(6, 24, 612, 700), 14, 14);
    // The score sheet at the right.
    g.setBrush(QColor(245, 240, 220));
    g.setPen(QPen(QColor(120, 80, 40), 3));
    g.drawRoundedRect(QRectF(624, 24, 312, 676), 8, 8);
    g.setPen(QPen(QColor(180, 170, 150), 1));
    for (int x = 728; x < 936; x += 104)
        g.drawLine(x, 30, x, 694);
    return img;
}

// ---- smileys ----------------------------------------------------------------

QImage drawSmileyPalette()
{
    // Cells are placed every 800 x 550 twips from (100, 70): 53.3 x 36.7 pixels.
    QImage img(380, 152, QImage::Format_ARGB32);
    img.fill(QColor(250, 245, 230));
    QPainter g(&img);
    for (int n = 0; n < 28; ++n) {
        const double cx = 100.0 / 15 + (n % 7) * 800.0 / 15, cy = 70.0 / 15 + (n / 7) * 550.0 / 15;
        assets::drawSmiley(g, n, QRectF(cx + 10, cy + 2, 32, 32));
    }
    return img;
}

QImage drawSoundPalette()
{
    QImage img(220, 116, QImage::Format_ARGB32);
    img.fill(QColor(250, 245, 230));
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(11);
    g.setFont(f);
    for (int n = 1; n <= 12; ++n) {
        const int col = (n - 1) % 4, row = (n - 1) / 4;
        const double cx = 100.0 / 15 + col * 800.0 / 15, cy = 70.0 / 15 + row * 550.0 / 15;
        // A loudspeaker with its number.
        g.setPen(QPen(QColor(40, 40, 90), 1));
        g.setBrush(QColor(90, 110, 200));
        QPolygonF spk;
        spk << QPointF(cx + 6, cy + 12) << QPointF(cx + 12, cy + 12) << QPointF(cx + 20, cy + 5)
            << QPointF(cx + 20, cy + 29) << QPointF(cx + 12, cy + 22) << QPointF(cx + 6, cy + 22);
        g.drawPolygon(spk);
        g.setPen(QColor(20, 20, 20));
        g.drawText(QRectF(cx + 22, cy + 5, 24, 24), Qt::AlignCenter, QString::number(n));
    }
    return img;
}

// ---- score sheet marks and lamps -------------------------------------------------

// The refe marks of a seat's bule column, cell n for the letter "a" + n. A
// refe is a ring of three sectors, the column's own seat at the top, the
// next seat lower right and the previous one lower left; a sector is filled
// once that seat has played this refe. "i" closes an account that reached
// zero (a bar), "j" is an older close mark (a thin grey bar).
QImage drawRefeMarks()
{
    const int w = 30, h = 14;
    QImage img(10 * w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor ink(64, 32, 16);
    const QColor played(160, 32, 32);
    // Seats that played, by letter a..h: bit 1 own, 2 next, 4 previous.
    const int playedBy[8] = {0, 2, 1, 3, 4, 6, 5, 7};
    for (int n = 0; n < 8; ++n) {
        const QRectF ring(n * w + (w - 12) / 2.0, 1, 12, 12);
        // Sectors: own from 30 to 150 degrees, next from -90 to 30, previous
        // from 150 to 270 (Qt counts degrees anticlockwise from 3 o'clock).
        const int starts[3] = {30, -90, 150};
        for (int k = 0; k < 3; ++k) {
            QPainterPath sector;
            sector.moveTo(ring.center());
            sector.arcTo(ring, starts[k], 120);
            sector.closeSubpath();
            g.setPen(QPen(ink, 1));
            g.setBrush(playedBy[n] & (1 << k) ? played : QColor(245, 240, 220));
            g.drawPath(sector);
        }
    }
    g.setPen(Qt::NoPen);
    g.setBrush(ink);
    g.drawRoundedRect(QRectF(8 * w + 3, 5, w - 6, 4), 1.5, 1.5);
    g.setBrush(QColor(150, 140, 120));
    g.drawRect(QRectF(9 * w + 4, 6, w - 8, 2));
    return img;
}

// The lamp: lit green, or unlit dark.
QImage drawLamp(bool lit)
{
    QImage img(14, 14, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(QPointF(5.5, 5), 7);
    if (lit) {
        glow.setColorAt(0, QColor(210, 255, 190));
        glow.setColorAt(0.5, QColor(60, 210, 60));
        glow.setColorAt(1, QColor(20, 120, 20));
    } else {
        glow.setColorAt(0, QColor(120, 110, 100));
        glow.setColorAt(0.6, QColor(70, 60, 50));
        glow.setColorAt(1, QColor(40, 32, 26));
    }
    g.setBrush(glow);
    g.setPen(QPen(QColor(30, 20, 10), 1));
    g.drawEllipse(QRectF(1, 1, 12, 12));
    return img;
}

// ---- output -------------------------------------------------------------------

bool save(const QImage& img, const QString& path) { return assets::savePicture(img, path); }

bool writeMonths(const QString& path)
{
    const QStringList months = {"Januar", "Februar", "Mart", "April", "Maj", "Jun",
                                "Jul", "Avgust", "Septembar", "Oktobar", "Novembar", "Decembar"};
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(kv::encodeCp1250(months.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return true;
}

QImage loadByContent(const QString& path)
{
    QImageReader r(path);
    r.setDecideFormatFromContent(true);
    return r.read();
}

// Both decks on one sheet, read back from the written files and cut into cells
// the way the table cuts them: 8 cards a row, one row per suit, the back last.
int deckSheet(const QString& out, const QString& assets)
{
    const QImage strips[2] = {loadByContent(assets + "/slike/karte.gif"), loadByContent(assets + "/slike/karte1.gif")};
    const int gap = 6;
    const int width = 8 * (90 + gap) + gap + 8 * (74 + gap) + gap + 20;
    QImage sheet(width, 5 * (126 + gap) + gap + 24, QImage::Format_ARGB32);
    sheet.fill(QColor(20, 100, 45));
    QPainter g(&sheet);
    g.setPen(Qt::white);
    g.drawText(QPoint(gap, 16), QStringLiteral("Standardne (slike/karte.gif)"));
    g.drawText(QPoint(8 * (90 + gap) + 2 * gap + 20, 16), QStringLiteral("Mađarice (slike/karte1.gif)"));
    for (int deck = 0; deck < 2; ++deck) {
        if (strips[deck].isNull()) {
            std::fprintf(stderr, "cannot read deck %d from %s\n", deck, qPrintable(assets));
            return 1;
        }
        const int cw = strips[deck].width() / 33, ch = strips[deck].height();
        const int x0 = deck == 0 ? gap : 8 * (90 + gap) + 2 * gap + 20;
        for (int n = 0; n <= 32; ++n) {
            const int col = n == 32 ? 0 : n % 8, row = n == 32 ? 4 : n / 8;
            g.drawImage(QPoint(x0 + col * (cw + gap), 24 + gap + row * (126 + gap)), strips[deck],
                        QRect(n * cw, 0, cw, ch));
        }
    }
    g.end();
    return sheet.save(out, "PNG") ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (!args.isEmpty() && args.first() == QLatin1String("--deck-sheet")) {
        if (args.size() < 2) {
            std::fprintf(stderr, "usage: gen_table --deck-sheet out.png [assets folder]\n");
            return 2;
        }
        return deckSheet(args.at(1), args.size() > 2 ? args.at(2) : QStringLiteral("assets"));
    }
    const QString dir = args.isEmpty() ? QStringLiteral("assets") : args.first();
    bool ok = true;
    ok &= save(drawDeck(0), dir + "/slike/karte.gif");
    ok &= save(drawDeck(1), dir + "/slike/karte1.gif");
    for (int deck = 0; deck < 2; ++deck) {
        ok &= save(drawSmallCards(deck, 44, 24), dir + QStringLiteral("/slike/k1_%1.png").arg(deck));
        ok &= save(drawSmallCards(deck, 30, 15), dir + QStringLiteral("/slike/k2_%1.png").arg(deck));
    }
    ok &= save(drawTable(), dir + "/slike/sto.png");
    for (int n = 0; n < 28; ++n) {
        QImage img(32, 32, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter g(&img);
        assets::drawSmiley(g, n, QRectF(0, 0, 32, 32));
        g.end();
        ok &= save(img, dir + QStringLiteral("/smiley/s%1.gif").arg(n));
    }
    ok &= save(drawSmileyPalette(), dir + "/smiley/s.gif");
    ok &= save(drawSoundPalette(), dir + "/smiley/sn.gif");
    ok &= save(drawRefeMarks(), dir + "/slike/refe.png");
    ok &= save(drawLamp(true), dir + "/slike/ledz0.png");
    ok &= save(drawLamp(false), dir + "/slike/ledz1.png");
    ok &= writeMonths(dir + "/Meseci.txt");
    return ok ? 0 : 1;
}
