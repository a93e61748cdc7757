/*
 * Paints a picture into any parallelogram by setting an affine map on the painter for one
 * drawPixmap, then restoring the painter.
 */
#include "table/ui/TalonFlipPainter.h"

#include <QPainter>
#include <QTransform>

namespace kv {

bool PaintTalonFlip(QPainter& painter, const QPixmap& picture, QSize placeSize, const std::array<QPoint, 3>& corners)
{
    const int w = placeSize.width(), h = placeSize.height();
    if (picture.isNull() || w <= 0 || h <= 0)
        return false;
    // The affine map of the rectangle (0, 0, w, h) onto the three corners.
    const QPointF o = corners[0];
    const QPointF right = QPointF(corners[1]) - o;
    const QPointF down = QPointF(corners[2]) - o;
    // Place 100 x 150, corners (20,0), (80,0), (20,150): m11 = 0.6, m22 = 1, dx = 20, so the card
    // is narrowed.
    const QTransform map(right.x() / w, right.y() / w, down.x() / h, down.y() / h, o.x(), o.y());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(map, true);
    painter.drawPixmap(QRect(0, 0, w, h), picture);
    painter.restore();
    return true;
}

}  // namespace kv
