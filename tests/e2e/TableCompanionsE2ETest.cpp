// The table's companions on a desktop with a window manager: the players'
// photo windows are tool windows of the table (no task-bar entry of their
// own) that go and come with it however it is minimised and brought back,
// and never take its keyboard; the panel brought back alone from its own
// task-bar entry brings its table back; and a click on the panel puts the
// member's keys into the table's chat input. What the member sees is what
// the window manager holds, and the keys and clicks are the X server's own
// (XTEST), so that is what the tests use. Under X with openbox only (ctest
// runs them under xvfb-run, TableCompanionsE2E.xcb_with_openbox); elsewhere
// they skip.
#include "PhotosShown.h"
#include "TableE2E.h"
#include "X11Member.h"
#include "LobbyListInput.h"
#include "lobby/ui/F9.h"
#include "table/ui/PhotoWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>

#include <functional>
#include <vector>

namespace kvtest::e2e {
namespace {

class TableCompanionsE2E : public TableE2EBase {
protected:
    // A tool window of the table: the window manager keeps it with the
    // table (transient for it), and a task bar shows no entry for it (it
    // asks to be left out; tint2 lists a window transient for another).
    static ::testing::AssertionResult toolWindowOf(const kv::PhotoWindow* photo, const QWidget* table)
    {
        if (!photo)
            return ::testing::AssertionFailure() << "a photo was closed";
        const auto id = xcb_window_t(photo->winId());
        bool skips = false;
        long owner = -1;
        // The window manager writes the states it gives the window.
        if (kvtest::waitUntil([&] {
                const std::vector<xcb_atom_t> states = x11Atoms(id, "_NET_WM_STATE");
                skips = std::find(states.begin(), states.end(),
                                  x11Atom(x11Connection(), "_NET_WM_STATE_SKIP_TASKBAR"))
                        != states.end();
                owner = x11Cardinal(id, "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW);
                return skips && owner == long(table->winId());
            }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "photo " << photo->window()
                                             << (skips ? "" : " has a task-bar entry of its own,") << " transient for "
                                             << owner << " (the table is " << table->winId() << ")";
    }

    // No photo holds the keyboard.
    static ::testing::AssertionResult noPhotoActive(const Photos& photos)
    {
        const xcb_window_t active = activeWindow();
        for (const kv::PhotoWindow* p : photos)
            if (p && active == xcb_window_t(p->winId()))
                return ::testing::AssertionFailure() << "photo " << p->window() << " is the active window";
        return ::testing::AssertionSuccess();
    }

    // The photos stand on the screen again, over their table.
    static ::testing::AssertionResult photosBack(const Photos& photos, const QWidget* table)
    {
        for (const kv::PhotoWindow* p : photos) {
            if (!p)
                return ::testing::AssertionFailure() << "a photo was closed";
            if (::testing::AssertionResult r = shownNormal(p); !r)
                return r << " (photo " << p->window() << ")";
            if (!kvtest::waitUntil([&] { return stacksAbove(p, table); }))
                return ::testing::AssertionFailure() << "photo " << p->window() << " stands under the table";
        }
        return ::testing::AssertionSuccess();
    }

    // The member at his table with the practice partners, the table, its
    // panel and the partners' two photos on the screen.
    void seat(Member& m, std::uint64_t seed, bool notificationArea)
    {
        server->options().partners = true;
        server->options().partnerBule = 100;
        ASSERT_NO_FATAL_FAILURE(join(m, QStringLiteral("Nada"), seed, notificationArea));
        ASSERT_TRUE(kvtest::waitUntil([&] {
            return m.g().session.IsAtTable && m.engine().Phase >= 2 && m.table()->isVisible()
                   && lobbyOf(m)->isVisible() && photosShown().size() == 2;
        }, 20000)) << trace();
        ASSERT_TRUE(shownNormal(m.table()));
        ASSERT_TRUE(shownNormal(lobbyOf(m)));
        ASSERT_TRUE(photosBack(photosShown(), m.table()));
    }
};

// On a desktop without a notification area: the photos have no task-bar
// entry, and never the keyboard. The table minimised by its "_" or by the
// window manager (its task-bar entry) takes them along, and no photo is left
// active; the table brought back from the task bar brings them back. The
// table minimised again, the member brings back its panel from the panel's
// own entry: the table and the photos come back with it, the table active.
TEST_F(TableCompanionsE2E, ThePhotosGoAndComeWithTheirTable)
{
    WindowManager wm;
    if (!wm.running())
        GTEST_SKIP() << wm.why();
    Member& m = players[1];
    ASSERT_NO_FATAL_FAILURE(seat(m, 4501, /*notificationArea=*/false));
    kv::F9* lobby = lobbyOf(m);
    kv::Form1* table = m.table();
    const Photos photos = photosShown();
    for (const kv::PhotoWindow* p : photos)
        EXPECT_TRUE(toolWindowOf(p, table));
    EXPECT_TRUE(noPhotoActive(photos)) << "a photo took the keyboard as it came";

    struct Way {
        const char* what;
        std::function<void()> minimise;
    };
    const Way ways[] = {
        {"its \"_\"", [&] { m.press(table->minimiseButton()); }},
        {"the task bar", [&] { minimiseFromTaskBar(table); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        way.minimise();
        ASSERT_TRUE(kvtest::waitUntil([&] {
            return iconic(table) && iconic(lobby)
                   && std::none_of(photos.begin(), photos.end(), [](const QWidget* p) { return p && viewable(p); });
        })) << "table " << wmStateName(wmState(table)) << ", photos " << photosShown().size() << " shown";
        ASSERT_TRUE(wm.sync());
        EXPECT_TRUE(noPhotoActive(photos));
        activateFromTaskBar(table);
        EXPECT_TRUE(shownNormal(table));
        EXPECT_TRUE(shownNormal(lobby));
        EXPECT_TRUE(photosBack(photos, table));
        EXPECT_TRUE(kvtest::waitUntil([&] { return table->isActiveWindow(); })) << "a companion took the keyboard";
        for (const kv::PhotoWindow* p : photos)
            EXPECT_TRUE(toolWindowOf(p, table));
        // The next way starts, as a member's next click does, once the window
        // manager and the client have handled the restore.
        ASSERT_TRUE(wm.sync());
        kvtest::settleEvents();
    }

    m.press(table->minimiseButton());
    ASSERT_TRUE(kvtest::waitUntil([&] { return iconic(table) && iconic(lobby); }));
    activateFromTaskBar(lobby);
    EXPECT_TRUE(shownNormal(lobby));
    EXPECT_TRUE(shownNormal(table)) << "the panel came back alone";
    EXPECT_TRUE(photosBack(photos, table));
    for (const kv::PhotoWindow* p : photos)
        EXPECT_TRUE(toolWindowOf(p, table));
    EXPECT_TRUE(kvtest::waitUntil([&] { return table->isActiveWindow(); })) << "the panel took the keyboard";
}

// A member's two quick clicks on the table's task-bar entry: the first
// brings the minimised table back, the second, 100 to 300 ms later (a task
// bar minimises the active window its entry names), minimises it again,
// whether the client has handled the restore meanwhile or, busy, hears of
// both only once the window manager holds the table minimised again. The
// table stays minimised with its panel and photos, for the window manager
// and for the client: nothing the restore set going brings it back.
TEST_F(TableCompanionsE2E, TwoQuickClicksOnItsTaskBarEntryLeaveTheTableMinimised)
{
    WindowManager wm;
    if (!wm.running())
        GTEST_SKIP() << wm.why();
    Member& m = players[1];
    ASSERT_NO_FATAL_FAILURE(seat(m, 4504, /*notificationArea=*/false));
    kv::F9* lobby = lobbyOf(m);
    kv::Form1* table = m.table();
    const Photos photos = photosShown();
    const auto away = [&] {
        return iconic(table) && iconic(lobby) && table->isMinimized()
               && std::none_of(photos.begin(), photos.end(), [](const QWidget* p) { return p && viewable(p); });
    };
    const auto states = [&] {
        std::string s = std::string("table ") + wmStateName(wmState(table)) + (viewable(table) ? " on the screen" : "")
                        + (table->isMinimized() ? "" : ", normal for the client") + ", panel "
                        + wmStateName(wmState(lobby)) + ", photos on the screen:";
        for (const kv::PhotoWindow* p : photos)
            s += p && viewable(p) ? " yes" : " no";
        return s;
    };
    // Everything the clicks set going has run its course: the window
    // manager has handled what it was asked, the client what it was told.
    const auto settle = [&] {
        for (int i = 0; i < 3; ++i) {
            if (!wm.sync())
                return false;
            kvtest::settleEvents();
        }
        return true;
    };
    // What the window manager does while the client handles nothing.
    const auto withoutTheClient = [](const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 5000)
            QThread::msleep(2);
        return done();
    };
    for (const bool busy : {false, true})
        for (const int gap : {100, 200, 300}) {
            SCOPED_TRACE(::testing::Message() << gap << " ms, the client " << (busy ? "busy" : "handling its events"));
            minimiseFromTaskBar(table);
            ASSERT_TRUE(kvtest::waitUntil(away)) << states();
            ASSERT_TRUE(settle());

            QElapsedTimer clock;
            clock.start();
            activateFromTaskBar(table);
            if (busy) {
                // The client handles nothing until the window manager has
                // brought the table back and, at the second click, holds it
                // minimised again: it hears of the restore only then.
                ASSERT_TRUE(withoutTheClient([&] { return wmState(table) == WmState::Normal && viewable(table); }))
                    << states();
                QThread::msleep(std::max<qint64>(0, gap - clock.elapsed()));
                minimiseFromTaskBar(table);
                ASSERT_TRUE(withoutTheClient([&] { return iconic(table); })) << states();
            } else {
                kvtest::spinEventsFor(gap);
                minimiseFromTaskBar(table);
            }
            EXPECT_TRUE(kvtest::waitUntil(away)) << states();
            ASSERT_TRUE(settle());
            EXPECT_TRUE(away()) << "once the clicks' effects have run: " << states();

            activateFromTaskBar(table);
            ASSERT_TRUE(shownNormal(table));
            ASSERT_TRUE(shownNormal(lobby));
            ASSERT_TRUE(photosBack(photos, table));
            ASSERT_TRUE(settle());
        }
}

// With a notification area the table's "_" takes the photos off the screen
// with the table and its panel, no photo left active, and the icon brings
// them back.
TEST_F(TableCompanionsE2E, ThePhotosGoIntoTheNotificationAreaWithTheirTable)
{
    WindowManager wm;
    if (!wm.running())
        GTEST_SKIP() << wm.why();
    Member& m = players[1];
    ASSERT_NO_FATAL_FAILURE(seat(m, 4502, /*notificationArea=*/true));
    kv::Form1* table = m.table();
    const Photos photos = photosShown();

    m.press(table->minimiseButton());
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return !viewable(table) && !viewable(lobbyOf(m))
               && std::none_of(photos.begin(), photos.end(), [](const QWidget* p) { return p && viewable(p); });
    })) << "table " << wmStateName(wmState(table)) << ", photos " << photosShown().size() << " shown";
    ASSERT_TRUE(wm.sync());
    EXPECT_TRUE(noPhotoActive(photos));

    m.client->trayIcon().LeftClick();
    EXPECT_TRUE(shownNormal(table));
    EXPECT_TRUE(photosBack(photos, table));
    for (const kv::PhotoWindow* p : photos)
        EXPECT_TRUE(toolWindowOf(p, table));
    EXPECT_TRUE(kvtest::waitUntil([&] { return table->isActiveWindow(); })) << "a companion took the keyboard";
}

// A point of the panel on its own background: on its top band (`band`,
// where a press would drag the lobby shown alone), or below it.
QPoint panelBackground(const QWidget* w, bool band)
{
    const int bandPx = kv::LobbyWindowModel::kDragBand / 15;
    return band ? backgroundPoint(w, QRect(4, 4, w->width() - 4, bandPx - 6))
                : backgroundPoint(w, QRect(4, bandPx + 2, w->width() - 4, w->height() - bandPx - 2));
}

// At his table the member clicks the panel's top band, its background, and
// a partner's name in its members list (which starts a line to him), with
// his mouse, and types: the letters appear in the table's chat input each
// time.
TEST_F(TableCompanionsE2E, AClickOnThePanelSendsTheKeysToTheTablesChat)
{
    WindowManager wm;
    if (!wm.running())
        GTEST_SKIP() << wm.why();
    Member& m = players[1];
    ASSERT_NO_FATAL_FAILURE(seat(m, 4503, /*notificationArea=*/false));
    kv::F9* lobby = lobbyOf(m);
    QLineEdit* input = m.table()->chatInput();
    ASSERT_TRUE(kvtest::waitUntil([&] { return input->isEnabled(); }));
    QTableView* members = lobby->playersGrid();
    const QString partner = m.g().table.PlayerNames[2];
    ASSERT_TRUE(kvtest::waitUntil([&] { return kvtest::listRowOf(members, partner) >= 0; })) << trace();

    struct Place {
        const char* what;
        QWidget* target;  // takes the click
        QPoint at;
        const char* text;
    };
    const int row = kvtest::listRowOf(members, partner);
    const Place places[] = {
        {"the band", lobby, panelBackground(lobby, true), "zdravo"},
        {"the background", lobby, panelBackground(lobby, false), "evo me"},
        {"a partner's name", members->viewport(), members->visualRect(members->model()->index(row, 0)).center(),
         "hej"},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.what);
        ASSERT_GE(place.at.x(), 0) << "no free point on the panel";
        input->clear();
        ReleaseCounter released(place.target);
        ASSERT_TRUE(x11PointerTo(x11Place(lobby) + place.target->mapTo(lobby, place.at)));
        ASSERT_TRUE(x11LeftButton(true));
        ASSERT_TRUE(x11LeftButton(false));
        ASSERT_TRUE(kvtest::waitUntil([&] { return released.count == 1; })) << "the panel took no click";
        ASSERT_TRUE(wm.sync());
        // The keys go where the focus is once the window manager has done
        // what the client asked at the click.
        kvtest::waitUntil([&] { return m.table()->isActiveWindow() && input->hasFocus(); });
        ASSERT_TRUE(x11Type(QString::fromLatin1(place.text)));
        EXPECT_TRUE(kvtest::waitUntil([&] { return input->text().endsWith(QLatin1String(place.text)); }))
            << "the table's chat input reads \"" << input->text().toStdString() << "\"";
        EXPECT_TRUE(shownNormal(lobby));
    }
}

}  // namespace
}  // namespace kvtest::e2e
