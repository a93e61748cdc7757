// A window's frames: one per refresh however many messages ask, none while
// the window is unseen (only its timers follow the model), one as it shows.
#include "shell/ui/WindowFrame.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using kv::WindowFrame;

struct FrameRig final : kv::FramePainter {
    QWidget window;
    int renders = 0;
    int unseenRenders = 0;
    WindowFrame frame{*this};
    void renderFrame() override
    {
        ++renders;
        frame.drawn();
    }
    void renderUnseen() override { ++unseenRenders; }
    FrameRig()
    {
        window.resize(200, 100);
        frame.watch(&window);
    }
    // Runs the event loop until the scheduled frame is drawn or found unseen.
    void settle()
    {
        ASSERT_TRUE(kvtest::waitUntil([&] { return !frame.pending(); }));
    }
};

TEST(WindowFrame, ABurstOfMessagesIsDrawnOncePerRefresh)
{
    FrameRig r;
    r.window.show();
    r.settle();
    r.frame.drawn();
    // Messages keep coming, read by read, for a while: the window draws at
    // most once per refresh of its screen (a frame drawn at every turn of the
    // event loop would draw hundreds of times).
    QElapsedTimer clock;
    clock.start();
    for (int read = 0; read < 300; ++read) {
        r.frame.schedule();
        QCoreApplication::processEvents();
    }
    const qint64 elapsed = clock.elapsed();
    r.settle();
    EXPECT_GE(r.renders, 1);
    EXPECT_LE(r.renders, 2 + elapsed / r.frame.periodMs()) << "in " << elapsed << " ms";
    EXPECT_EQ(r.unseenRenders, 0);
}

TEST(WindowFrame, AnUnseenWindowDrawsOnlyItsTimersUntilItShows)
{
    const struct {
        const char* how;
        void (*hide)(QWidget&);
        void (*bringBack)(QWidget&);
    } cases[] = {
        {"hidden", [](QWidget& w) { w.hide(); }, [](QWidget& w) { w.show(); }},
        {"minimised", [](QWidget& w) { w.setWindowState(Qt::WindowMinimized); },
         [](QWidget& w) { w.setWindowState(Qt::WindowNoState); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        FrameRig r;
        r.window.show();
        r.settle();
        c.hide(r.window);
        const int before = r.renders;
        for (int i = 0; i < 3; ++i) {
            r.frame.schedule();
            r.settle();
        }
        EXPECT_EQ(r.renders, before);
        EXPECT_GE(r.unseenRenders, 1);
        EXPECT_TRUE(r.frame.stale());
        c.bringBack(r.window);
        QCoreApplication::processEvents();
        EXPECT_EQ(r.renders, before + 1) << "drawn once as it shows";
        EXPECT_FALSE(r.frame.stale());
        // Shown again with nothing new: no further frame.
        c.hide(r.window);
        c.bringBack(r.window);
        QCoreApplication::processEvents();
        EXPECT_EQ(r.renders, before + 1);
    }
}

TEST(WindowFrame, ARenderInBetweenLeavesNothingPending)
{
    FrameRig r;
    r.window.show();
    r.settle();
    r.frame.schedule();
    r.frame.schedule();
    // A member's own action draws at once.
    ++r.renders;
    r.frame.drawn();
    EXPECT_FALSE(r.frame.pending());
    const int drawn = r.renders;
    kvtest::spinEventsFor(3 * r.frame.periodMs());
    EXPECT_EQ(r.renders, drawn);
}

}  // namespace
