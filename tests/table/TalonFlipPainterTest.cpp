// The talon flip paints the card into the narrowed rectangle about the centre.
#include "TableWindowRig.h"
#include "engine/TableEngine.h"
#include "table/TableSession.h"
#include "table/ui/Form1.h"
#include "table/ui/TalonFlipPainter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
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

TEST(TalonFlipPainter, TheTableWindowRunsTheFlipOnItsTimer)
{
    kvtest::TableRig r;
    r.session = std::make_unique<kv::TableSession>(r.g, *r.engine, *r.settings, kvtest::assetsDir(), r);
    kvtest::WindowModels m(r);
    auto window = m.window(kvtest::assetsDir());
    kv::Form1& w = *window;
    w.load();
    kv::TableEngine& e = *r.engine;
    e.Talon = kv::Chr(60) + QString(kv::Chr(70));
    e.ShowTalon(true, true);
    w.render();

    // Narrowest at 80 degrees: a strip of about a sixth of the card.
    auto widestOpaqueRow = [&] {
        int widest = 0;
        for (const QLabel* l : w.findChildren<QLabel*>()) {
            if (!l->isVisible() || l->pixmap().height() != 126)
                continue;
            const QImage img = l->pixmap().toImage();
            int opaque = 0;
            for (int x = 0; x < img.width(); ++x)
                opaque += qAlpha(img.pixel(x, 60)) > 0;
            widest = std::max(widest, opaque);
        }
        return widest;
    };
    QElapsedTimer clock;
    clock.start();
    int at80 = -1;
    while (e.TimerFlip.Enabled && clock.elapsed() < 20000) {  // ends with the flip; slow under the sanitizers
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (e.TimerFlip.Tag == QLatin1String("80") && at80 < 0)
            at80 = widestOpaqueRow();
    }
    EXPECT_FALSE(e.TimerFlip.Enabled);
    EXPECT_FALSE(e.IsHoldingIncoming());
    EXPECT_GT(at80, 0);
    EXPECT_LT(at80, 30);
    // At the end both places show their faces whole.
    EXPECT_EQ(e.P1[2].Face, 12);
    EXPECT_EQ(e.P1[3].Face, 22);
    EXPECT_EQ(widestOpaqueRow(), 90);
}
