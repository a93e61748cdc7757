#pragma once
// The green felt with its fine weave and the gold frame along a window's
// outline: the start window and the small dialogs are drawn alike.
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace assets {

inline const QColor kGold(0xe9, 0xc4, 0x6a);
inline const QColor kGoldDark(0x8a, 0x64, 0x1f);

// Fills `shape` with the felt, lit at `centre`, and leaves the painter
// clipped to it (for what is drawn on the felt next).
inline void paintFelt(QPainter& p, const QPainterPath& shape, QPointF centre, double radius, QSize size)
{
    QRadialGradient felt(centre, radius);
    felt.setColorAt(0, QColor(0x2f, 0x7a, 0x4f));
    felt.setColorAt(0.55, QColor(0x1f, 0x5a, 0x3a));
    felt.setColorAt(1, QColor(0x0c, 0x2b, 0x1b));
    p.fillPath(shape, felt);
    // A fine weave so the felt does not look flat.
    p.setClipPath(shape);
    for (int y = 0; y < size.height(); y += 2) {
        p.setPen(QColor(255, 255, 255, (y / 2) % 2 ? 6 : 0));
        p.drawLine(0, y, size.width(), y);
    }
}

// The gold frame: a dark and a bright line along `outer`, a faint one along
// `inner`.
inline void paintGoldFrame(QPainter& p, const QPainterPath& outer, const QPainterPath& inner)
{
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kGoldDark, 4));
    p.drawPath(outer);
    p.setPen(QPen(kGold, 1.5));
    p.drawPath(outer);
    p.setPen(QPen(QColor(0xe9, 0xc4, 0x6a, 90), 1));
    p.drawPath(inner);
}

}  // namespace assets
