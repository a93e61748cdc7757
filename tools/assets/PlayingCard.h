#pragma once
// A font in pixels and one playing card drawn upright or tilted: the start
// window's fan of cards and the about box's phone share them.
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QString>

namespace assets {

inline QFont font(const char* family, double px, bool bold = false)
{
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(static_cast<int>(px));
    f.setBold(bold);
    return f;
}

// A card 52 x 74 centred on `centre`, turned by `angle` degrees, its rank and
// suit in the upper left corner and the suit large in the middle.
inline void drawCard(QPainter& p, QPointF centre, double angle, const QString& rank, const QString& suit, bool red)
{
    p.save();
    p.translate(centre);
    p.rotate(angle);
    const QRectF card(-26, -37, 52, 74);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(card.translated(3, 3), 5, 5);
    QLinearGradient face(card.topLeft(), card.bottomRight());
    face.setColorAt(0, QColor(0xff, 0xfd, 0xf6));
    face.setColorAt(1, QColor(0xec, 0xe4, 0xd2));
    p.setBrush(face);
    p.setPen(QPen(QColor(0x9b, 0x8a, 0x66), 1));
    p.drawRoundedRect(card, 5, 5);
    const QColor ink = red ? QColor(0xb3, 0x1b, 0x1b) : QColor(0x1e, 0x1e, 0x1e);
    p.setPen(ink);
    p.setFont(font("DejaVu Serif", 13, true));
    p.drawText(QRectF(-23, -35, 20, 16), Qt::AlignCenter, rank);
    p.setFont(font("DejaVu Sans", 11));
    p.drawText(QRectF(-23, -21, 20, 13), Qt::AlignCenter, suit);
    p.setFont(font("DejaVu Sans", 34));
    p.drawText(QRectF(-24, -22, 48, 50), Qt::AlignCenter, suit);
    p.restore();
}

}  // namespace assets
