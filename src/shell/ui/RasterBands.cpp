/*
 * Draws a pixmap as horizontal strips of at most kRasterBand device rows each.
 */
#include "shell/ui/RasterBands.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace kv {

void DrawPictureInBands(QPainter& p, const QPoint& at, const QPixmap& picture)
{
    const qreal ratio = picture.devicePixelRatio();
    for (int row = 0; row < picture.height(); row += kRasterBand) {
        const QRectF source(0, row, picture.width(), std::min(kRasterBand, picture.height() - row));
        // Source rows are device pixels; dividing by the ratio places each strip in logical
        // coordinates.
        p.drawPixmap(QPointF(at) + QPointF(0, row / ratio), picture, source);
    }
}

} // namespace kv
