// The lobby and the table dragged by their top bands with the member's own
// mouse (the X server's pointer), under a window manager that moves them once
// the client hands it the move: the window follows the pointer from the
// press, a short drag as a long one, and a click on the band leaves it where
// it stands. Under X with openbox only (ctest runs it under xvfb-run,
// BandDragE2E.xcb_with_openbox); offscreen there is no window manager, and
// the test skips, as it does where openbox or the X server's fake input is
// missing.
#include "TableE2E.h"
#include "X11Desktop.h"
#include "lobby/ui/F9.h"
#include "table/ui/PhotoWindow.h"

#include <QApplication>
#include <QEvent>

#include <vector>

namespace kvtest::e2e {
namespace {

// Counts the mouse button releases a window receives.
class ReleaseCounter : public QObject {
public:
    explicit ReleaseCounter(QWidget* w) : w_(w) { w->installEventFilter(this); }
    ~ReleaseCounter() override { w_->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == w_ && e->type() == QEvent::MouseButtonRelease)
            ++count;
        return false;
    }

private:
    QWidget* w_;
};

// Drags of 20 pixels in steps of 2 to 5, right and down. Down, the table
// stands at the screen's left edge, which the window manager holds a window's
// edge at: the pointer stays on its column.
const std::vector<QPoint> kRight20{{3, 0}, {2, 1}, {5, 0}, {4, -1}, {2, 0}, {4, 0}};
const std::vector<QPoint> kDown20{{0, 2}, {0, 5}, {0, 3}, {0, 4}, {0, 4}, {0, 2}};

class BandDragE2E : public TableE2EBase {
protected:
    void TearDown() override
    {
        // A failed check may leave the member's button down.
        letGo();
    }

    void letGo()
    {
        if (buttonDown_)
            x11LeftButton(false);
        buttonDown_ = false;
    }

    // The window stands where the window manager shows it.
    static bool managed(const QWidget* w) { return wmState(w) == WmState::Normal && viewable(w); }

    // A point of the window's top band (its top `band` pixels) on its own
    // background, inside its outline, and under none of the client's other
    // windows (the players' photos stand over the table's band).
    static QPoint bandPoint(const QWidget* w, int band)
    {
        const QRegion drawn = w->mask().isEmpty() ? QRegion(w->rect()) : w->mask();
        const auto covered = [w](QPoint at) {
            for (const QWidget* other : QApplication::topLevelWidgets())
                if (other != w && other->isVisible() && other->frameGeometry().contains(w->mapToGlobal(at)))
                    return true;
            return false;
        };
        for (int y = 4; y < band; ++y)
            for (int x = 40; x < w->width(); x += 4)
                if (drawn.contains(QPoint(x, y)) && !w->childAt(QPoint(x, y)) && !covered(QPoint(x, y)))
                    return {x, y};
        ADD_FAILURE() << "no free point on the top band";
        return {};
    }

    static std::string offset(QPoint p) { return std::to_string(p.x()) + "," + std::to_string(p.y()); }

    // The member presses the left button at `grip` of the window's band and
    // moves the pointer by `steps` with the button held: after each step the
    // window stands on the screen as far from its place as the pointer is
    // from the press. He lets go, and the client learns the window's place.
    ::testing::AssertionResult dragByBand(QWidget* w, QPoint grip, const std::vector<QPoint>& steps)
    {
        const QPoint home = w->pos();
        const QPoint start = w->mapToGlobal(grip);
        if (!x11PointerTo(start) || !x11LeftButton(true))
            return ::testing::AssertionFailure() << "the X server took no fake input";
        buttonDown_ = true;
        QPoint travelled;
        for (const QPoint step : steps) {
            travelled += step;
            if (!x11PointerTo(start + travelled))
                return ::testing::AssertionFailure() << "the X server took no fake input";
            // The window manager takes the first step's hand-over before the
            // pointer moves on.
            if (!kvtest::waitUntil([&] { return x11Place(w) == home + travelled; }) || !wm_.sync())
                return ::testing::AssertionFailure() << "with the pointer " << offset(travelled)
                                                     << " from the press, the window stands "
                                                     << offset(x11Place(w) - home) << " from its place";
        }
        letGo();
        const QPoint there = home + travelled;
        if (!kvtest::waitUntil([&] { return w->pos() == there && x11Place(w) == there && managed(w); }))
            return ::testing::AssertionFailure() << "let go, the window stands " << offset(x11Place(w) - home)
                                                 << " from its place, for the client " << offset(w->pos() - home);
        return ::testing::AssertionSuccess();
    }

    // The member presses and releases the left button at `grip` of the
    // window's band without moving the mouse; true once the window has taken
    // the release and the window manager all that came before it.
    bool clickBand(QWidget* w, QPoint grip)
    {
        ReleaseCounter releases(w);
        if (!x11PointerTo(w->mapToGlobal(grip)) || !x11LeftButton(true) || !x11LeftButton(false))
            return false;
        const bool taken = kvtest::waitUntil([&] { return releases.count > 0; }) && wm_.sync();
        kvtest::settleEvents();
        return taken;
    }

    WindowManager wm_;
    bool buttonDown_ = false;
};

TEST_F(BandDragE2E, TheLobbyAndTheTableFollowThePointerFromThePressAndStayPutOnAClick)
{
    if (!wm_.running())
        GTEST_SKIP() << wm_.why();
    if (!x11PointerTo(QPoint(1, 1)))
        GTEST_SKIP() << "the X server has no fake input (XTEST)";
    Member& m = players[1];
    ASSERT_NO_FATAL_FAILURE(join(m, QStringLiteral("Nada"), 5701));
    kv::F9* lobby = lobbyOf(m);
    ASSERT_TRUE(kvtest::waitUntil([&] { return lobby && lobby->isVisible() && managed(lobby); })) << trace();

    // The lobby alone: its band is its top 500 twips, 33 pixels.
    const QPoint lobbyGrip = bandPoint(lobby, 33);
    QPoint place = lobby->pos();
    ASSERT_TRUE(clickBand(lobby, lobbyGrip));
    EXPECT_EQ(lobby->pos(), place) << "a click on the band moved the lobby";
    EXPECT_EQ(x11Place(lobby), place) << "a click on the band moved the lobby";
    EXPECT_TRUE(dragByBand(lobby, lobbyGrip, kRight20)) << "the lobby";

    // At a table with the practice partners: the table's band is its top
    // 540 twips, 36 pixels.
    ASSERT_GT(server->seatWithPartners({m.name}, 100, 3), 0);
    kv::Form1* table = m.table();
    ASSERT_TRUE(kvtest::waitUntil(
        [&] { return m.g().session.IsAtTable && table->isVisible() && managed(table) && managed(lobby); }, 20000))
        << trace();
    // The partners' photos come over the table's band (a press there is
    // theirs): the grip is taken clear of them.
    const auto photosShown = [] {
        int shown = 0;
        for (const QWidget* w : QApplication::topLevelWidgets())
            shown += qobject_cast<const kv::PhotoWindow*>(w) && w->isVisible() && managed(w);
        return shown == 2;
    };
    ASSERT_TRUE(kvtest::waitUntil(photosShown) && wm_.sync()) << trace();
    kvtest::settleEvents();
    const QPoint tableGrip = bandPoint(table, 36);
    place = table->pos();
    ASSERT_TRUE(clickBand(table, tableGrip));
    EXPECT_EQ(table->pos(), place) << "a click on the band moved the table";
    EXPECT_EQ(x11Place(table), place) << "a click on the band moved the table";
    EXPECT_TRUE(dragByBand(table, tableGrip, kDown20)) << "the table";
}

}  // namespace
}  // namespace kvtest::e2e
