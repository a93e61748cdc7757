/*
 * Checks that DrawPictureInBands leaves exactly the pixels a single drawPixmap leaves. The source
 * is an antialiased, partly transparent gradient ellipse. It is drawn at device pixel ratios 1 and
 * 2, through an elliptical clip region, onto two targets filled with the same colour, and the two
 * targets are compared.
 */
#include "shell/ui/RasterBands.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace kv;

// A picture drawn band by band is the picture drawn at once, whatever its
// height and its device pixel ratio, under a clip that is no rectangle.
TEST(RasterBands, APictureInBandsIsThePictureDrawnAtOnce)
{
    for (const qreal ratio : {1.0, 2.0}) {
        // Two full bands plus 37 rows, so the last band is a partial one.
        QImage source(130, 2 * kRasterBand + 37, QImage::Format_ARGB32_Premultiplied);
        source.fill(Qt::transparent);
        {
            QPainter p(&source);
            QLinearGradient g(0, 0, 130, source.height());
            g.setColorAt(0, QColor(200, 30, 40, 255));
            g.setColorAt(1, QColor(20, 90, 200, 90));
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(g);
            p.drawEllipse(source.rect());
        }
        QPixmap picture = QPixmap::fromImage(source);
        // At ratio 2 the picture's logical height is halved, so band boundaries in logical and
        // device pixels differ.
        picture.setDevicePixelRatio(ratio);
        QImage once(200, 240, QImage::Format_RGB32), banded(200, 240, QImage::Format_RGB32);
        const QRegion clip = QRegion(0, 0, 200, 240, QRegion::Ellipse);
        for (QImage* target : {&once, &banded}) {
            target->fill(QColor(0x1d, 0x4d, 0x34));
            QPainter p(target);
            p.setClipRegion(clip);
            if (target == &once)
                p.drawPixmap(QPoint(5, 7), picture);
            else
                DrawPictureInBands(p, QPoint(5, 7), picture);
        }
        // QImage equality compares every pixel, so a single differing pixel at a band seam fails.
        EXPECT_TRUE(once == banded) << "ratio " << ratio;
    }
}
