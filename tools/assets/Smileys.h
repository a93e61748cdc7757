#pragma once
// The 28 chat smileys, one picture for each textual code, each drawn to show
// what its code says:
//
//    0 ":)"   a smile                  14 ":-"   a straight face
//    1 ":("   a sad face               15 ":O"   surprise
//    2 ";)"   a wink                   16 ":8)"  cool, in sunglasses
//    3 ":P"   the tongue out           17 ":M"   a moustache
//    4 ":))"  laughing                 18 ":Z"   asleep
//    5 ":(("  crying                   19 ":p"   a cheeky wink, tongue out
//    6 ":x"   in love (heart eyes)     20 ":S"   worried
//    7 ":*"   a kiss                   21 ":L"   a heart
//    8 ":["   embarrassed, blushing    22 ":R"   a rose
//    9 ":O)"  a clown's red nose       23 ":C"   a cup of coffee
//   10 ":X"   lips sealed (a zip)      24 ":B"   a mug of beer
//   11 ":?"   puzzled                  25 ":Y"   thumbs up
//   12 ":>O"  shouting, angry          26 ":c"   grumpy
//   13 ":D"   a big grin, teeth shown  27 ":s"   sick (a green face)
//
// Every picture is drawn on a 32 × 32 grid and scaled to the rectangle it is
// given.
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <initializer_list>

namespace assets {

namespace smiley {

inline const QColor kInk(40, 24, 0);
inline const QColor kSkin(255, 212, 52);
inline const QColor kMouth(150, 20, 30);
inline const QColor kTongue(236, 84, 110);
inline const QColor kRed(214, 24, 40);
inline const QColor kTear(70, 150, 245);

inline QPen pen(double width, QColor colour = kInk)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The round face, lit from the upper left; `skin` gives its colour.
inline void face(QPainter& g, QColor skin = kSkin)
{
    QRadialGradient lit(QPointF(12, 10), 20);
    lit.setColorAt(0, skin.lighter(130));
    lit.setColorAt(0.6, skin);
    lit.setColorAt(1, skin.darker(125));
    g.setPen(pen(1.2));
    g.setBrush(lit);
    g.drawEllipse(QRectF(1.5, 1.5, 29, 29));
}

// A line of ink (or of `colour`) along `path`.
inline void stroke(QPainter& g, const QPainterPath& path, double width, QColor colour = kInk)
{
    g.setPen(pen(width, colour));
    g.setBrush(Qt::NoBrush);
    g.drawPath(path);
}

// A curve from `from` bent towards `control` on its way to `to`.
inline QPainterPath bent(QPointF from, QPointF control, QPointF to)
{
    QPainterPath p;
    p.moveTo(from);
    p.quadTo(control, to);
    return p;
}

// A wave from `from` through the cubic pieces `pieces`, each its two
// control points and its end.
inline QPainterPath wave(QPointF from, std::initializer_list<std::array<QPointF, 3>> pieces)
{
    QPainterPath p;
    p.moveTo(from);
    for (const auto& c : pieces)
        p.cubicTo(c[0], c[1], c[2]);
    return p;
}

inline void dotEye(QPainter& g, double x, double y = 12.5, double h = 2.4)
{
    g.setPen(Qt::NoPen);
    g.setBrush(kInk);
    g.drawEllipse(QPointF(x, y), 1.7, h);
}

// A closed eye: an arc bulging up (happy) or down (asleep, kissing).
inline void closedEye(QPainter& g, double x, bool up, double y = 12.5)
{
    const double end = y + (up ? 1 : -1);
    stroke(g, bent(QPointF(x - 2.8, end), QPointF(x, y + (up ? -2.6 : 2.6)), QPointF(x + 2.8, end)), 1.4);
}

inline void brow(QPainter& g, double x1, double y1, double x2, double y2)
{
    g.setPen(pen(1.4));
    g.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

// An arc through the mouth's corners and the point `bottom` below (or above,
// for a frown) their middle.
inline void arcMouth(QPainter& g, double left, double right, double y, double bend, double width = 1.6)
{
    stroke(g, bent(QPointF(left, y), QPointF((left + right) / 2, y + 2 * bend), QPointF(right, y)), width);
}

inline QPainterPath heartPath(QPointF centre, double size)
{
    const double s = size / 2, x = centre.x(), y = centre.y();
    QPainterPath p;
    p.moveTo(x, y + s);
    p.cubicTo(x - s * 1.9, y - s * 0.1, x - s * 0.9, y - s * 1.5, x, y - s * 0.55);
    p.cubicTo(x + s * 0.9, y - s * 1.5, x + s * 1.9, y - s * 0.1, x, y + s);
    return p;
}

inline void tongue(QPainter& g, double x, double top)
{
    g.setPen(pen(1, kMouth));
    g.setBrush(kTongue);
    QPainterPath t;
    t.moveTo(x - 3.6, top);
    t.lineTo(x - 3.6, top + 3.2);
    t.cubicTo(x - 3.6, top + 7.6, x + 3.6, top + 7.6, x + 3.6, top + 3.2);
    t.lineTo(x + 3.6, top);
    g.drawPath(t);
    g.drawLine(QPointF(x, top + 0.5), QPointF(x, top + 3.5));
}

// A wide open mouth: a flat top and a round bottom, dark inside, with the
// upper teeth when `teeth`.
inline void openMouth(QPainter& g, double top, double depth, bool teeth)
{
    QPainterPath m;
    m.moveTo(8, top);
    m.lineTo(24, top);
    m.cubicTo(24, top + depth * 1.3, 8, top + depth * 1.3, 8, top);
    g.setPen(pen(1.3));
    g.setBrush(kMouth);
    g.drawPath(m);
    g.save();
    g.setClipPath(m);
    if (teeth) {
        g.setPen(Qt::NoPen);
        g.setBrush(Qt::white);
        g.drawRect(QRectF(7, top, 18, depth * 0.42));
    } else {
        g.setPen(Qt::NoPen);
        g.setBrush(kTongue);
        g.drawEllipse(QPointF(16, top + depth * 1.05), 5, 3);
    }
    g.restore();
    g.setPen(pen(1.3));
    g.setBrush(Qt::NoBrush);
    g.drawPath(m);
}

inline void blush(QPainter& g)
{
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(240, 90, 90, 150));
    g.drawEllipse(QPointF(7.5, 18.5), 3.2, 2);
    g.drawEllipse(QPointF(24.5, 18.5), 3.2, 2);
}

inline void tear(QPainter& g, double x, double y)
{
    QPainterPath d;
    d.moveTo(x, y);
    d.cubicTo(x + 2.6, y + 3.4, x + 2.2, y + 5.6, x, y + 5.6);
    d.cubicTo(x - 2.2, y + 5.6, x - 2.6, y + 3.4, x, y);
    g.setPen(pen(0.8, kTear.darker(140)));
    g.setBrush(kTear);
    g.drawPath(d);
}

inline void letters(QPainter& g, const QString& text, QRectF box, QColor colour, double px)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(int(px));
    g.setFont(f);
    g.setPen(colour);
    g.drawText(box, Qt::AlignCenter, text);
}

// The face with two open eyes, for the mouth to say the rest.
inline void plainFace(QPainter& g)
{
    face(g);
    dotEye(g, 11);
    dotEye(g, 21);
}

// The faces, each with its own eyes and mouth.
inline void drawFace(QPainter& g, int n)
{
    switch (n) {
    case 0:  // ":)" a smile
        plainFace(g);
        arcMouth(g, 8.5, 23.5, 19, 4);
        break;
    case 1:  // ":(" a sad face: the brows up in the middle, a frown
        face(g);
        brow(g, 8, 8, 13, 6.5);
        brow(g, 19, 6.5, 24, 8);
        dotEye(g, 11, 12.5);
        dotEye(g, 21, 12.5);
        arcMouth(g, 9.5, 22.5, 23.5, -3.5);
        break;
    case 2:  // ";)" a wink: the right eye closed, a lopsided smile
        face(g);
        dotEye(g, 11);
        closedEye(g, 21, true, 13);
        brow(g, 18, 7.5, 24, 8.5);
        arcMouth(g, 9, 24, 18.5, 4.5);
        g.drawLine(QPointF(23, 17.2), QPointF(25, 19.6));
        break;
    case 3:  // ":P" the tongue out
        plainFace(g);
        g.setPen(pen(1.6));
        g.drawLine(QPointF(9, 19.5), QPointF(23, 19.5));
        tongue(g, 17, 19.5);
        break;
    case 4:  // ":))" laughing: eyes shut with laughter, the mouth wide open
        face(g);
        closedEye(g, 11, true);
        closedEye(g, 21, true);
        openMouth(g, 17, 6.5, false);
        break;
    case 5:  // ":((" crying: sad brows, closed eyes, tears, a frown
        face(g);
        brow(g, 8, 8.5, 13, 7);
        brow(g, 19, 7, 24, 8.5);
        closedEye(g, 11, false, 12);
        closedEye(g, 21, false, 12);
        arcMouth(g, 10, 22, 24.5, -3);
        tear(g, 8.5, 14.5);
        tear(g, 23.5, 14.5);
        break;
    case 6:  // ":x" in love: heart eyes
        face(g);
        g.setPen(pen(0.8, kRed.darker(150)));
        g.setBrush(kRed);
        g.drawPath(heartPath(QPointF(10.5, 12.5), 7));
        g.drawPath(heartPath(QPointF(21.5, 12.5), 7));
        arcMouth(g, 10, 22, 20, 3.5);
        break;
    case 7:  // ":*" a kiss: closed eyes, puckered lips, a small heart
        face(g);
        closedEye(g, 10.5, false);
        closedEye(g, 20.5, false);
        g.setPen(pen(1, kMouth));
        g.setBrush(kRed);
        g.drawEllipse(QPointF(15, 21), 2.6, 2.2);
        g.drawLine(QPointF(12.6, 21), QPointF(17.4, 21));
        g.setPen(pen(0.6, kRed.darker(150)));
        g.drawPath(heartPath(QPointF(24, 22), 5.5));
        break;
    case 8:  // ":[" embarrassed: blushing cheeks, eyes aside, a tight mouth
        face(g);
        blush(g);
        dotEye(g, 9.5, 12.5, 2);
        dotEye(g, 19.5, 12.5, 2);
        stroke(g, wave({11, 22}, {{{{13, 20.5}, {15, 23}, {17, 21.5}}}, {{{19, 20}, {20, 22}, {21.5, 21.5}}}}), 1.5);
        break;
    case 9:  // ":O)" a clown: a big red nose over a wide smile
        face(g);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(255, 120, 40));
        g.drawEllipse(QPointF(4, 9), 3, 4);
        g.drawEllipse(QPointF(28, 9), 3, 4);
        dotEye(g, 10.5, 11);
        dotEye(g, 21.5, 11);
        arcMouth(g, 7, 25, 20.5, 4.5, 1.8);
        {
            QRadialGradient nose(QPointF(15, 15), 5);
            nose.setColorAt(0, QColor(255, 140, 140));
            nose.setColorAt(1, kRed);
            g.setPen(pen(0.8, kRed.darker(160)));
            g.setBrush(nose);
            g.drawEllipse(QPointF(16, 17), 4, 4);
        }
        break;
    case 10:  // ":X" lips sealed: the mouth closed by a zip
        plainFace(g);
        g.setPen(pen(1.5));
        g.drawLine(QPointF(8.5, 21), QPointF(23.5, 21));
        g.setPen(pen(1));
        for (double x = 10; x <= 22; x += 2)
            g.drawLine(QPointF(x, 19.6), QPointF(x, 22.4));
        g.setPen(pen(0.8));
        g.setBrush(QColor(200, 200, 210));
        g.drawRect(QRectF(22.5, 19.5, 3, 5));
        break;
    case 11:  // ":?" puzzled: one brow raised, a slanting mouth, a question mark
        face(g);
        brow(g, 7.5, 8, 12.5, 8.5);
        brow(g, 17.5, 6.5, 22, 5.5);
        dotEye(g, 10.5, 12.5);
        dotEye(g, 20, 12);
        g.setPen(pen(1.6));
        g.drawLine(QPointF(10, 22), QPointF(20, 20));
        letters(g, QStringLiteral("?"), QRectF(20, 0, 12, 16), QColor(30, 80, 210), 14);
        break;
    case 12:  // ":>O" shouting: a red face, angry brows, the mouth wide open
        face(g, QColor(238, 92, 52));
        brow(g, 7, 7, 13.5, 10);
        brow(g, 18.5, 10, 25, 7);
        dotEye(g, 11, 13.5, 2);
        dotEye(g, 21, 13.5, 2);
        g.setPen(pen(1.3));
        g.setBrush(kMouth);
        g.drawEllipse(QPointF(16, 22.5), 5, 4.6);
        g.setPen(Qt::NoPen);
        g.setBrush(kTongue);
        g.drawEllipse(QPointF(16, 25), 3, 1.6);
        break;
    case 13:  // ":D" a big grin with the teeth shown
        face(g);
        dotEye(g, 11, 11.5);
        dotEye(g, 21, 11.5);
        openMouth(g, 17, 6, true);
        break;
    case 14:  // ":-" a straight face
        plainFace(g);
        g.setPen(pen(1.8));
        g.drawLine(QPointF(10, 21), QPointF(22, 21));
        break;
    case 15:  // ":O" surprise: raised brows, round eyes, an open round mouth
        face(g);
        brow(g, 8, 5.5, 13, 5);
        brow(g, 19, 5, 24, 5.5);
        for (double x : {11.0, 21.0}) {
            g.setPen(pen(1));
            g.setBrush(Qt::white);
            g.drawEllipse(QPointF(x, 11.5), 3, 3.4);
            dotEye(g, x, 11.8, 1.6);
        }
        g.setPen(pen(1.4));
        g.setBrush(kMouth);
        g.drawEllipse(QPointF(16, 22), 3, 3.8);
        break;
    case 16:  // ":8)" cool: dark sunglasses and a smirk
        face(g);
        g.setPen(pen(1.2, QColor(20, 20, 20)));
        g.drawLine(QPointF(3, 11), QPointF(29, 11));
        g.setBrush(QColor(25, 25, 35));
        g.drawRoundedRect(QRectF(5.5, 9.5, 9.5, 6.5), 2.5, 2.5);
        g.drawRoundedRect(QRectF(17, 9.5, 9.5, 6.5), 2.5, 2.5);
        g.setPen(pen(1, QColor(255, 255, 255, 170)));
        g.drawLine(QPointF(7.5, 11.5), QPointF(9.5, 11));
        g.drawLine(QPointF(19, 11.5), QPointF(21, 11));
        stroke(g, bent({10, 21}, {17, 23.5}, {23, 19}), 1.6);
        break;
    case 17:  // ":M" a moustache over a smile
        face(g);
        dotEye(g, 11, 11);
        dotEye(g, 21, 11);
        arcMouth(g, 11, 21, 22.5, 2);
        {
            QPainterPath m;
            m.moveTo(16, 17);
            m.cubicTo(13, 15, 9, 15.5, 6, 19.5);
            m.cubicTo(9.5, 18.5, 12, 20.5, 16, 19);
            m.cubicTo(20, 20.5, 22.5, 18.5, 26, 19.5);
            m.cubicTo(23, 15.5, 19, 15, 16, 17);
            g.setPen(pen(0.8, QColor(60, 30, 10)));
            g.setBrush(QColor(110, 60, 20));
            g.drawPath(m);
        }
        break;
    case 18:  // ":Z" asleep: closed eyes, a small mouth, "z z"
        face(g);
        closedEye(g, 10.5, false, 14);
        closedEye(g, 20.5, false, 14);
        g.setPen(pen(1.2));
        g.setBrush(kMouth);
        g.drawEllipse(QPointF(15, 22), 1.8, 1.6);
        letters(g, QStringLiteral("Z"), QRectF(20, 0.5, 11, 11), QColor(40, 70, 200), 10);
        letters(g, QStringLiteral("z"), QRectF(14.5, 2.5, 7, 7), QColor(40, 70, 200), 7);
        break;
    case 19:  // ":p" cheeky: a wink and the tongue out at the side
        face(g);
        dotEye(g, 11);
        closedEye(g, 21, true, 13);
        stroke(g, bent({9, 19}, {15, 22}, {23, 18.5}), 1.6);
        tongue(g, 19.5, 19.8);
        break;
    case 20:  // ":S" worried: the brows up in the middle, a wavy mouth
        face(g);
        brow(g, 7.5, 8, 12.5, 6);
        brow(g, 19.5, 6, 24.5, 8);
        dotEye(g, 11, 12.5, 2);
        dotEye(g, 21, 12.5, 2);
        stroke(g, wave({9, 21.5}, {{{{11.5, 18.5}, {13.5, 18.5}, {16, 21.5}}}, {{{18.5, 24.5}, {20.5, 24.5}, {23, 21.5}}}}),
               1.6);
        break;
    case 21: {  // ":L" a heart
        QLinearGradient red(0, 4, 0, 30);
        red.setColorAt(0, QColor(255, 110, 120));
        red.setColorAt(1, QColor(190, 10, 30));
        g.setPen(pen(1.2, QColor(120, 0, 15)));
        g.setBrush(red);
        g.drawPath(heartPath(QPointF(16, 16.5), 27));
        g.setPen(pen(1.6, QColor(255, 255, 255, 170)));
        g.drawLine(QPointF(8, 9.5), QPointF(10.5, 8));
        break;
    }
    case 22: {  // ":R" a rose on its stem
        g.setPen(pen(1.6, QColor(30, 120, 40)));
        g.drawLine(QPointF(16, 14), QPointF(15, 31));
        g.setBrush(QColor(60, 160, 60));
        g.setPen(pen(0.8, QColor(30, 110, 30)));
        QPainterPath leaf;
        leaf.moveTo(15.5, 23);
        leaf.quadTo(20, 18, 25, 21);
        leaf.quadTo(20, 25, 15.5, 23);
        g.drawPath(leaf);
        QPainterPath leaf2;
        leaf2.moveTo(15.3, 26.5);
        leaf2.quadTo(11, 22.5, 7, 24.5);
        leaf2.quadTo(11, 28.5, 15.3, 26.5);
        g.drawPath(leaf2);
        g.setPen(pen(0.9, QColor(120, 0, 20)));
        g.setBrush(QColor(210, 20, 45));
        g.drawEllipse(QPointF(16, 9.5), 8.5, 8);
        g.setBrush(QColor(235, 50, 70));
        g.drawEllipse(QPointF(16, 9), 5.5, 5);
        g.setBrush(Qt::NoBrush);
        QPainterPath swirl;
        swirl.moveTo(13.5, 9.5);
        swirl.cubicTo(13.5, 6, 19, 6, 18.5, 9.5);
        swirl.cubicTo(18, 12, 15, 11.5, 15.5, 9.5);
        g.drawPath(swirl);
        break;
    }
    case 23: {  // ":C" a cup of coffee, steaming
        g.setPen(pen(1.2, QColor(160, 160, 160)));
        for (double x : {12.0, 17.0}) {
            QPainterPath s;
            s.moveTo(x, 11);
            s.cubicTo(x - 2.5, 8, x + 2.5, 6, x, 2);
            g.drawPath(s);
        }
        g.setPen(pen(1.1, QColor(80, 60, 50)));
        g.setBrush(Qt::white);
        g.drawEllipse(QRectF(2, 26, 28, 5));
        QPainterPath cup;
        cup.moveTo(5, 14);
        cup.lineTo(24, 14);
        cup.cubicTo(24, 23, 21, 28, 14.5, 28);
        cup.cubicTo(8, 28, 5, 23, 5, 14);
        g.drawPath(cup);
        g.setBrush(Qt::NoBrush);
        g.setPen(pen(2, QColor(80, 60, 50)));
        g.drawArc(QRectF(21, 15.5, 8, 7.5), -90 * 16, 180 * 16);
        g.setPen(pen(0.8, QColor(80, 60, 50)));
        g.setBrush(QColor(110, 60, 25));
        g.drawEllipse(QRectF(5.5, 12.6, 18, 3));
        break;
    }
    case 24: {  // ":B" a mug of beer with its foam
        g.setPen(pen(1.1, QColor(120, 80, 10)));
        g.setBrush(QColor(245, 175, 30));
        g.drawRoundedRect(QRectF(5, 9, 17, 21), 2, 2);
        g.setBrush(Qt::NoBrush);
        g.setPen(pen(2.6, QColor(200, 200, 205)));
        g.drawRoundedRect(QRectF(21.5, 13, 7, 11), 3, 3);
        g.setPen(pen(1, QColor(255, 230, 140)));
        g.drawLine(QPointF(9, 13), QPointF(9, 27));
        g.drawLine(QPointF(13.5, 13), QPointF(13.5, 27));
        g.drawLine(QPointF(18, 13), QPointF(18, 27));
        g.setPen(pen(0.8, QColor(190, 190, 190)));
        g.setBrush(Qt::white);
        g.drawEllipse(QPointF(8, 8.5), 4, 3.5);
        g.drawEllipse(QPointF(13.5, 7), 4.5, 4);
        g.drawEllipse(QPointF(19, 8.5), 4, 3.5);
        g.setPen(Qt::NoPen);
        g.drawRect(QRectF(5, 8, 17, 3));
        break;
    }
    case 25: {  // ":Y" thumbs up
        g.setPen(pen(1.1, QColor(120, 70, 0)));
        g.setBrush(kSkin);
        QPainterPath thumb;
        thumb.moveTo(11, 14);
        thumb.lineTo(14.5, 4.5);
        thumb.cubicTo(15.5, 1.5, 20, 2, 19, 6);
        thumb.lineTo(17.5, 12);
        thumb.lineTo(26, 12);
        thumb.cubicTo(29.5, 12, 29.5, 16.5, 27, 16.5);
        thumb.cubicTo(29.5, 17, 29, 21, 26.5, 21);
        thumb.cubicTo(28.5, 21.5, 28, 25.5, 25.5, 25.5);
        thumb.cubicTo(27.5, 26, 26.5, 29.5, 24, 29.5);
        thumb.lineTo(11, 29.5);
        thumb.closeSubpath();
        g.drawPath(thumb);
        g.setPen(pen(1, QColor(120, 70, 0)));
        g.drawLine(QPointF(19, 16.5), QPointF(26.5, 16.5));
        g.drawLine(QPointF(19, 21), QPointF(26, 21));
        g.drawLine(QPointF(19, 25.5), QPointF(25, 25.5));
        g.setPen(pen(1, QColor(20, 50, 130)));
        g.setBrush(QColor(50, 100, 210));
        g.drawRoundedRect(QRectF(3, 13, 8, 17.5), 1.5, 1.5);
        break;
    }
    case 26:  // ":c" grumpy: heavy lids, brows down in the middle, a deep frown
        face(g, QColor(250, 190, 60));
        brow(g, 7, 8, 13.5, 10);
        brow(g, 18.5, 10, 25, 8);
        for (double x : {11.0, 21.0}) {
            g.setPen(Qt::NoPen);
            g.setBrush(kInk);
            g.drawChord(QRectF(x - 2.6, 11, 5.2, 5), 180 * 16, 180 * 16);
        }
        arcMouth(g, 9, 23, 25, -4.5, 1.9);
        break;
    case 27:  // ":s" sick: a green face, dizzy eyes, a queasy mouth
        face(g, QColor(150, 205, 90));
        for (double x : {11.0, 21.0}) {
            g.setPen(pen(1.3));
            g.drawLine(QPointF(x - 2.3, 10.5), QPointF(x + 2.3, 15));
            g.drawLine(QPointF(x - 2.3, 15), QPointF(x + 2.3, 10.5));
        }
        {
            QPainterPath m;
            m.moveTo(9, 22);
            for (int i = 0; i < 4; ++i)
                m.quadTo(10.5 + 3.5 * i, i % 2 ? 24.5 : 19.5, 12.5 + 3.5 * i, 22);
            stroke(g, m, 1.5);
        }
        break;
    default:
        break;
    }
}

}  // namespace smiley

// Smiley `n` (0..27) drawn into `r`.
inline void drawSmiley(QPainter& g, int n, const QRectF& r)
{
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    g.translate(r.topLeft());
    g.scale(r.width() / 32.0, r.height() / 32.0);
    smiley::drawFace(g, n);
    g.restore();
}

}  // namespace assets
