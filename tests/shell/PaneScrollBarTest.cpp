// The panes' scroll bar looks as the plain one does and draws again only
// when what it shows changes.
#include "shell/ui/PaneScrollBar.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QImage>
#include <QRegion>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using kv::PaneScrollBar;

// The style's translucent shades, drawn on the bar's picture and the
// picture on the window, round a little otherwise than drawn on the window
// at once: a few levels of a channel, which no eye tells apart.
constexpr int kRounding = 6;

// The largest difference of a colour channel between two pictures of one
// size (256 when the sizes differ).
int largestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)})
                largest = std::max(largest, std::abs(d));
        }
    return largest;
}

// A plain bar and a pane bar side by side, shown.
struct BarsRig {
    QWidget window;
    QScrollBar* plain = new QScrollBar(Qt::Vertical, &window);
    PaneScrollBar* pane = new PaneScrollBar(Qt::Vertical, &window);
    BarsRig()
    {
        window.resize(60, 420);
        plain->setGeometry(0, 0, 17, 384);
        pane->setGeometry(30, 0, 17, 384);
        window.show();
        kvtest::waitUntil([&] { return pane->isVisible(); });
    }
    void set(int max, int value)
    {
        for (QScrollBar* b : {plain, static_cast<QScrollBar*>(pane)}) {
            b->setRange(0, max);
            b->setPageStep(20);
            b->setValue(value);
        }
        kvtest::spinEventsFor(20);
    }
};

TEST(PaneScrollBar, LooksAsThePlainBar)
{
    BarsRig r;
    const struct {
        int max, value;
    } cases[] = {{0, 0}, {100, 0}, {100, 50}, {500, 500}, {5000, 1234}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.max << " " << c.value);
        r.set(c.max, c.value);
        EXPECT_LE(largestDifference(r.pane->grab().toImage(), r.plain->grab().toImage()), kRounding);
    }
}

TEST(PaneScrollBar, DrawsAgainOnlyWhenItsSliderMoves)
{
    BarsRig r;
    r.set(480, 0);
    kvtest::PaintedRegion plainPainted(*r.plain);
    kvtest::PaintedRegion panePainted(*r.pane);
    // A list seen from its top grows by one row: the slider stays where it
    // was to the pixel, the plain bar draws itself again all the same.
    r.set(481, 0);
    EXPECT_FALSE(plainPainted.region.isEmpty());
    EXPECT_TRUE(panePainted.region.isEmpty());
    // Scrolled to its end: the slider moves, and the bar draws it.
    r.set(481, 481);
    EXPECT_FALSE(panePainted.region.isEmpty());
    EXPECT_LE(largestDifference(r.pane->grab().toImage(), r.plain->grab().toImage()), kRounding);
    // A pane at its bound: a line comes and the oldest goes in one turn of
    // the event loop, the range grows and comes back: nothing to draw.
    panePainted.region = QRegion();
    r.pane->setRange(0, 560);
    r.pane->setValue(560);
    r.pane->setRange(0, 481);
    r.pane->setValue(481);
    kvtest::spinEventsFor(20);
    EXPECT_TRUE(panePainted.region.isEmpty());
    // Moved and left there: drawn where it stays.
    r.pane->setValue(100);
    r.plain->setValue(100);
    kvtest::spinEventsFor(20);
    EXPECT_FALSE(panePainted.region.isEmpty());
    EXPECT_LE(largestDifference(r.pane->grab().toImage(), r.plain->grab().toImage()), kRounding);
}

}  // namespace
