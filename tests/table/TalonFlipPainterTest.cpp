// The talon flip paints the card into the narrowed rectangle about the centre.
#include "table/ui/TalonFlipPainter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

TEST(TalonFlipPainter, DrawsTheCardIntoTheCornersOnly)
{
    QPixmap card(90, 126);
    card.fill(Qt::red);
    QImage place(90, 126, QImage::Format_ARGB32);
    place.fill(Qt::transparent);
    {
        QPainter p(&place);
        // The corners of the flip at 80 degrees: a strip 16 pixels wide.
        EXPECT_TRUE(kv::PaintTalonFlip(p, card, QSize(90, 126), {QPoint(37, 0), QPoint(53, 0), QPoint(37, 126)}));
    }
    EXPECT_EQ(QColor(place.pixel(45, 60)), QColor(Qt::red));
    EXPECT_EQ(QColor(place.pixel(40, 5)), QColor(Qt::red));
    EXPECT_EQ(qAlpha(place.pixel(30, 60)), 0);
    EXPECT_EQ(qAlpha(place.pixel(60, 60)), 0);
    EXPECT_EQ(qAlpha(place.pixel(10, 120)), 0);

    // No picture or no size: nothing drawn, not handled.
    QPainter p(&place);
    EXPECT_FALSE(kv::PaintTalonFlip(p, QPixmap(), QSize(90, 126), {}));
    EXPECT_FALSE(kv::PaintTalonFlip(p, card, QSize(0, 126), {}));
}
