// The lobby and the table dragged by their top bands with the member's own
// mouse (the X server's pointer), under a window manager that moves them once
// the client hands it the move: the window follows the pointer from the
// press, a short drag as a long one, and a click on the band leaves it where
// it stands. And every window the member drags (the start window, a dialog,
// the lobby, the table and a photo) stays where it stands after a quick
// click whose press, motion and release the client reads together, and after
// a release that the window manager missed: no move outlives the button.
// Under X with openbox only (ctest runs it under xvfb-run,
// BandDragE2E.xcb_with_openbox); offscreen there is no window manager, and
// the test skips, as it does where openbox or the X server's fake input is
// missing.
#include "TableE2E.h"
#include "X11Desktop.h"
#include "lobby/ui/F9.h"
#include "table/ui/PhotoWindow.h"
#include "support/TestSettings.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

#include <functional>
#include <string>
#include <vector>

namespace kvtest::e2e {
namespace {

// Counts the pointer's events the client has read for a window: at its
// native window, before any of its widgets takes them. `atPress` runs as a
// press reaches the window, before the window acts on it.
class PointerEvents : public QObject {
public:
    explicit PointerEvents(QWidget* w, std::function<void()> atPress = {})
        : window_(w->windowHandle()), atPress_(std::move(atPress))
    {
        window_->installEventFilter(this);
    }
    ~PointerEvents() override
    {
        if (window_)
            window_->removeEventFilter(this);
    }
    int presses = 0;
    int drags = 0;  // moves with the left button held
    int releases = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == window_) {
            if (e->type() == QEvent::MouseButtonPress && atPress_ && presses == 0)
                atPress_();
            presses += e->type() == QEvent::MouseButtonPress;
            drags += e->type() == QEvent::MouseMove && (static_cast<QMouseEvent*>(e)->buttons() & Qt::LeftButton);
            releases += e->type() == QEvent::MouseButtonRelease;
        }
        return false;
    }

private:
    QPointer<QWindow> window_;
    std::function<void()> atPress_;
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

    // What the desktop lacks for these tests: the window manager, or the X
    // server's fake input; empty when it has both.
    std::string missing()
    {
        if (!wm_.running())
            return wm_.why();
        if (!x11PointerTo(QPoint(1, 1)))
            return "the X server has no fake input (XTEST)";
        return {};
    }

    // The window stands where the window manager shows it.
    static bool managed(const QWidget* w) { return wmState(w) == WmState::Normal && viewable(w); }

    // A point of the window's top band (its top `band` pixels) on its own
    // background, inside its outline, and, unless the window stands `onTop`
    // of them, under none of the client's other windows (the players' photos
    // stand over the table's band).
    static QPoint bandPoint(const QWidget* w, int band, bool onTop = false)
    {
        const QRegion drawn = w->mask().isEmpty() ? QRegion(w->rect()) : w->mask();
        const auto covered = [w, onTop](QPoint at) {
            for (const QWidget* other : QApplication::topLevelWidgets())
                if (!onTop && other != w && other->isVisible() && other->frameGeometry().contains(w->mapToGlobal(at)))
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

    // Whether the X server has the pointer over the window with none of the
    // screen's other windows over it there: a press there is the window's.
    static bool underPointer(const QWidget* w)
    {
        xcb_connection_t* c = x11Connection();
        const auto id = xcb_window_t(w->winId());
        xcb_window_t at = x11Root(c);
        while (at != XCB_WINDOW_NONE && at != id) {
            std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
                xcb_query_pointer_reply(c, xcb_query_pointer(c, at), nullptr), &std::free);
            at = reply ? reply->child : xcb_window_t(XCB_WINDOW_NONE);
        }
        return at == id;
    }

    // The pointer goes to `grip` of the window once a press there will be
    // the window's. The client must know where the window stands first: a
    // window the window manager has just taken into its frame shows as
    // managed while the client may still hold the place the frame had
    // before the window manager moved it (its word of the window's place
    // comes later), and a grip taken from that place misses the window.
    ::testing::AssertionResult pointerOnto(const QWidget* w, QPoint grip)
    {
        if (!kvtest::waitUntil([&] { return w->pos() == x11Place(w); }))
            return ::testing::AssertionFailure() << "the client has the window at " << offset(w->pos())
                                                 << ", the X server at " << offset(x11Place(w));
        if (!x11PointerTo(w->mapToGlobal(grip)))
            return ::testing::AssertionFailure() << "the X server took no fake input";
        if (!kvtest::waitUntil([&] { return underPointer(w); }))
            return ::testing::AssertionFailure() << "at " << offset(grip) << " of the window another window is over it";
        return ::testing::AssertionSuccess();
    }

    // The member presses the left button at `grip` of the window's band and
    // moves the pointer by `steps` with the button held: after each step the
    // window stands on the screen as far from its place as the pointer is
    // from the press. He lets go, and the client learns the window's place.
    ::testing::AssertionResult dragByBand(QWidget* w, QPoint grip, const std::vector<QPoint>& steps)
    {
        if (const auto onto = pointerOnto(w, grip); !onto)
            return onto;
        const QPoint home = w->pos();
        const QPoint start = w->mapToGlobal(grip);
        if (!x11LeftButton(true))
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
    ::testing::AssertionResult clickBand(QWidget* w, QPoint grip)
    {
        if (const auto onto = pointerOnto(w, grip); !onto)
            return onto;
        PointerEvents seen(w);
        if (!x11LeftButton(true) || !x11LeftButton(false))
            return ::testing::AssertionFailure() << "the X server took no fake input";
        const bool taken = kvtest::waitUntil([&] { return seen.releases > 0; }) && wm_.sync();
        kvtest::settleEvents();
        if (!taken)
            return ::testing::AssertionFailure() << "the window saw " << seen.presses << " presses and no release";
        return ::testing::AssertionSuccess();
    }

    // The pointer is moved 50 pixels from `at` after the button came up:
    // true when the window stays at `place` on the screen, as a window that
    // no move holds does. The pointer then goes back to `at`, which brings a
    // window glued to it back, and a click ends such a move.
    ::testing::AssertionResult staysAfterTheButton(QWidget* w, QPoint at, QPoint place)
    {
        const QPoint away = at + QPoint(30, 40);
        if (!x11PointerTo(away) || !wm_.sync())
            return ::testing::AssertionFailure() << "the X server took no fake input";
        const QPoint there = x11Place(w);
        if (there == place)
            return ::testing::AssertionSuccess();
        x11PointerTo(at);
        x11LeftButton(true);
        x11LeftButton(false);
        wm_.sync();
        kvtest::waitUntil([&] { return w->pos() == x11Place(w); }, 3000);
        return ::testing::AssertionFailure() << "with the button up, the window followed the pointer "
                                             << offset(there - place);
    }

    // The member's quick click at `grip` of the window, 20 times: the press,
    // a motion of one pixel and the release reach the X server before the
    // client reads any of them (a touchpad's tap, or a busy client), then
    // the pointer moves 50 pixels away. The window stands where it stood.
    void quickClicksLeaveItWhereItStands(QWidget* w, QPoint grip, const char* name)
    {
        int moved = 0;
        std::string last;
        for (int i = 0; i < 20; ++i) {
            ASSERT_TRUE(pointerOnto(w, grip)) << name;
            const QPoint home = x11Place(w);
            const QPoint at = w->mapToGlobal(grip);
            PointerEvents seen(w);
            ASSERT_TRUE(x11LeftButton(true) && x11PointerTo(at + QPoint(1, 0)) && x11LeftButton(false))
                << "the X server took no fake input";
            ASSERT_TRUE(kvtest::waitUntil([&] { return seen.releases > 0; }) && wm_.sync()) << name;
            kvtest::settleEvents();
            if (const auto stays = staysAfterTheButton(w, at, home); !stays) {
                ++moved;
                last = stays.message();
            }
        }
        EXPECT_EQ(moved, 0) << name << ": moved after " << moved << " quick clicks of 20; the last: " << last;
        EXPECT_TRUE(managed(w)) << name;
    }

    // The member presses at `grip` of the window, moves the pointer one pixel
    // and lets go, the client reading each before the next, while the window
    // manager is held still from the moment the client reads the press: the
    // client hands the move over with the button held, and the release
    // reaches the window before the window manager takes the pointer. Once
    // the window manager goes on, the window stands where that pixel's drag
    // left it (where it stood, or one pixel on), and the pointer's next
    // motion leaves it there. The move's cancel at that release is Qt's X11
    // platform's (the client sends none): this guards what the client rests
    // on.
    void aReleaseTheWindowManagerMissedEndsTheMove(QWidget* w, QPoint grip, const char* name)
    {
        ASSERT_TRUE(pointerOnto(w, grip)) << name;
        const QPoint home = x11Place(w);
        const QPoint at = w->mapToGlobal(grip);
        // The window manager passes the press on to the window (it looks at
        // presses on windows first) before it is held.
        bool held = false;
        PointerEvents seen(w, [&] { held = wm_.hold(true); });
        ASSERT_TRUE(x11LeftButton(true) && kvtest::waitUntil([&] { return seen.presses > 0; }) && held) << name;
        buttonDown_ = true;
        ASSERT_TRUE(x11PointerTo(at + QPoint(1, 0)) && kvtest::waitUntil([&] { return seen.drags > 0; })) << name;
        ASSERT_TRUE(x11LeftButton(false) && kvtest::waitUntil([&] { return seen.releases > 0; })) << name;
        buttonDown_ = false;
        kvtest::settleEvents();
        ASSERT_TRUE(wm_.hold(false) && wm_.sync()) << name;
        const QPoint left = x11Place(w);
        EXPECT_LE((left - home).manhattanLength(), 1) << name << ": let go, the window stands " << offset(left - home)
                                                      << " from its place";
        EXPECT_TRUE(staysAfterTheButton(w, at + QPoint(1, 0), left)) << name;
        kvtest::waitUntil([&] { return w->pos() == x11Place(w) && managed(w); }, 3000);
        EXPECT_TRUE(managed(w)) << name;
    }

    // The window is shown, and the window manager shows it, once it has
    // read all that came before. (Asked, it also reads a window's map that
    // came as it started, which it otherwise left unread until some other
    // client's message came.)
    bool shown(const QWidget* w) { return w && w->isVisible() && wm_.sync() && managed(w); }

    // The member's way through the windows he drags, each shown and held by
    // the window manager when `check` is called with its grip: the start
    // window, the login dialog over the table, the lobby alone, then at a
    // table with the practice partners a partner's photo and the table.
    void throughEveryWindow(const std::function<void(QWidget*, QPoint, const char*)>& check)
    {
        Member& m = players[1];
        m.name = QStringLiteral("Nada");
        kv::ClientOptions o = clientOptions(m, 5701);
        kvtest::TestSettings(o.dataFolder).WriteIniValue(QStringLiteral("Pref"), QStringLiteral("WebSite"), photos.siteAddress());
        makeClient(m, std::move(o), 5701);
        kv::Form2* start = m.client->showStartWindow(QString());
        ASSERT_TRUE(kvtest::waitUntil([&] { return shown(start); })) << trace();
        kvtest::settleEvents();
        // Its background moves it, from any point.
        ASSERT_NO_FATAL_FAILURE(check(start, bandPoint(start, 60), "the start window"));
        start->model().Command1_MouseUp(Qt::LeftButton);
        ASSERT_TRUE(kvtest::waitUntil([&] { return m.table() != nullptr; })) << trace();
        m.table()->pauseFactor = 0.02;

        // The login dialog, over the table: its strip is 360 twips, 24 pixels.
        ASSERT_TRUE(kvtest::waitUntil([&] { return shown(m.client->accountView.loginDialog()); })) << trace();
        kv::Form8* dialog = m.client->accountView.loginDialog();
        kvtest::settleEvents();
        ASSERT_NO_FATAL_FAILURE(check(dialog, bandPoint(dialog, 24, true), "the login dialog"));
        ASSERT_NO_FATAL_FAILURE(registerInLoginDialog(m));

        kv::F9* lobby = lobbyOf(m);
        ASSERT_TRUE(kvtest::waitUntil([&] { return shown(lobby); })) << trace();
        kvtest::settleEvents();
        ASSERT_NO_FATAL_FAILURE(check(lobby, bandPoint(lobby, 33), "the lobby"));

        ASSERT_GT(server->seatWithPartners({m.name}, 100, 3), 0);
        kv::Form1* table = m.table();
        std::vector<QWidget*> photos;
        ASSERT_TRUE(kvtest::waitUntil(
            [&] {
                photos.clear();
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (qobject_cast<kv::PhotoWindow*>(w) && shown(w))
                        photos.push_back(w);
                return m.g().session.IsAtTable && shown(table) && photos.size() == 2;
            },
            20000))
            << trace();
        kvtest::settleEvents();
        // The photo first: the table's window comes over it once pressed.
        QWidget* photo = photos.front();
        ASSERT_NO_FATAL_FAILURE(check(photo, photo->rect().center(), "a photo"));
        ASSERT_NO_FATAL_FAILURE(check(table, bandPoint(table, 36), "the table"));
    }

    WindowManager wm_;
    bool buttonDown_ = false;
};

TEST_F(BandDragE2E, TheLobbyAndTheTableFollowThePointerFromThePressAndStayPutOnAClick)
{
    if (const std::string why = missing(); !why.empty())
        GTEST_SKIP() << why;
    Member& m = players[1];
    ASSERT_NO_FATAL_FAILURE(join(m, QStringLiteral("Nada"), 5701));
    kv::F9* lobby = lobbyOf(m);
    ASSERT_TRUE(kvtest::waitUntil([&] { return shown(lobby); })) << trace();

    // The lobby alone: its band is its top 500 twips, 33 pixels.
    const QPoint lobbyGrip = bandPoint(lobby, 33);
    QPoint place = x11Place(lobby);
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
    place = x11Place(table);
    ASSERT_TRUE(clickBand(table, tableGrip));
    EXPECT_EQ(table->pos(), place) << "a click on the band moved the table";
    EXPECT_EQ(x11Place(table), place) << "a click on the band moved the table";
    EXPECT_TRUE(dragByBand(table, tableGrip, kDown20)) << "the table";
}

TEST_F(BandDragE2E, AQuickClickLeavesEveryWindowWhereItStands)
{
    if (const std::string why = missing(); !why.empty())
        GTEST_SKIP() << why;
    throughEveryWindow([this](QWidget* w, QPoint grip, const char* name) {
        quickClicksLeaveItWhereItStands(w, grip, name);
    });
}

TEST_F(BandDragE2E, AReleaseTheWindowManagerMissedEndsItsMoveOfEveryWindow)
{
    if (const std::string why = missing(); !why.empty())
        GTEST_SKIP() << why;
    throughEveryWindow([this](QWidget* w, QPoint grip, const char* name) {
        aReleaseTheWindowManagerMissedEndsTheMove(w, grip, name);
    });
}

}  // namespace
}  // namespace kvtest::e2e
