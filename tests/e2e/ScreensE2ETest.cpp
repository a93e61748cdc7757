// Every window within a member's reach, on the screen the test runs on
// (ctest runs these on a 1600 × 1000 and a 1024 × 768 screen): places saved
// on a bigger screen come back
// inside, the table and the lobby panel stand side by side where they fit and
// the panel over the table where they do not, the table menu's tick says
// whether the panel is shown, and what the windows' own minimise hid into the
// notification area comes back from its icon and its menu.
#include "TableE2E.h"
#include "app/client/ClientLobby.h"
#include "app/client/ClientTrayMenu.h"
#include "lobby/ui/F9.h"
#include "protocol/Codecs.h"
#include "session/ui/Form2.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

namespace kvtest::e2e {
namespace {

class ScreensE2E : public TableE2EBase {
protected:
    static QRect area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // The window's drawn part on the screen: its outline's bounds.
    static QRect drawn(const QWidget* w)
    {
        const QRect part = w->mask().isEmpty() ? w->rect() : w->mask().boundingRect();
        return part.translated(w->pos());
    }

    // Inside the screen's area; a window wider than the screen keeps its
    // right end ("_" and "X") and its top on it.
    static ::testing::AssertionResult reachable(const QWidget* w)
    {
        const QRect part = drawn(w);
        const QRect a = area();
        const bool inside = part.width() <= a.width() ? a.contains(part)
                                                      : part.right() == a.right() && part.top() >= a.top();
        if (inside)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << w->metaObject()->className() << " drawn at " << part.x() << ","
                                             << part.y() << " " << part.width() << "x" << part.height()
                                             << " on a screen area of " << a.width() << "x" << a.height();
    }

    static bool atRunningGame(const Member& m)
    {
        const kv::Globals& g = m.g();
        return g.session.IsAtTable && m.engine().Phase >= 2 && !g.table.PlayerNames[3].isEmpty() && m.table()
               && m.table()->isVisible();
    }

    // The tick of "Prikazi Online igrače i partije" as the member sees it in
    // the table's " Opcije " menu.
    static bool panelTicked(Member& m)
    {
        kv::Form1* w = m.table();
        click(w->menuBarLabel(2));
        if (!kvtest::waitUntil([&] { return w->menuBarMenu(2) && w->menuBarMenu(2)->isVisible(); }))
            return false;
        bool ticked = false;
        for (QAction* a : w->menuBarMenu(2)->actions())
            if (a->text() == QStringLiteral("Prikazi Online igrače i partije"))
                ticked = a->isVisible() && a->isChecked();
        w->menuBarMenu(2)->hide();
        return ticked;
    }

    // The lobby beside the table as the screen allows: side by side (the
    // panel's window 2950 twips, 197 pixels, right of the table), or the
    // panel's drawn part ending at the screen's right edge.
    static void expectTableWithPanel(Member& m)
    {
        QWidget* table = m.table();
        kv::F9* lobby = m.client->lobby().existingWindow();
        ASSERT_NE(lobby, nullptr);
        EXPECT_TRUE(lobby->isVisible());
        EXPECT_FALSE(lobby->isMinimized());
        EXPECT_TRUE(reachable(table));
        EXPECT_TRUE(reachable(lobby));
        const QPoint beside = table->pos() + QPoint(197, 0);
        if (drawn(table).united(drawn(lobby).translated(beside - lobby->pos())).width() <= area().width())
            EXPECT_EQ(lobby->pos(), table->pos() + QPoint(197, 0));
        else
            EXPECT_EQ(drawn(lobby).right(), area().right());
        EXPECT_EQ(lobby->y(), table->y());
        EXPECT_TRUE(panelTicked(m));
    }

    // What the X server does with a window taken off the screen: it no
    // longer reports it minimised.
    static void windowSystemWithdraws(QWidget* w)
    {
        if (!w->isVisible())
            w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    }

    // The seat events the member's table relayed: "0" away, "1" back.
    int seatEvents(const Member& m, int event) const
    {
        const QString text = QString(kv::Chr(15)) + kv::Chr(10 * m.g().session.MySeat + event);
        int n = 0;
        for (const kv::practice::RelayEntry& e : server->relayLog(server->tables().tableOf(m.name)))
            if (e.from == m.name && e.text == text)
                ++n;
        return n;
    }

    // With KV_SCREENSHOT_DIR set, the whole screen as a member sees it,
    // named with the screen's size.
    static void screenshot(const QString& name)
    {
        const QRect a = QGuiApplication::primaryScreen()->geometry();
        screenshotOfScreen(name + QStringLiteral("-%1x%2").arg(a.width()).arg(a.height()));
    }
};

// The start window and the lobby were last placed far right and low (on a
// bigger screen, say): both come back inside this one.
TEST_F(ScreensE2E, PlacesSavedOnABiggerScreenComeBackInside)
{
    Member& m = players[1];
    const QString folder = m.dir.file(QStringLiteral("Kvirol"));
    kv::prepareDataFolder(folder, kvtest::assetsDir());
    kv::Settings settings(folder);
    settings.WriteIniValue(QStringLiteral("PrefC"), QStringLiteral("Top1"), QStringLiteral(" 15000"));
    settings.WriteIniValue(QStringLiteral("PrefC"), QStringLiteral("Left1"), QStringLiteral(" 36000"));
    settings.WriteIniValue(QStringLiteral("PrefC"), QStringLiteral("Top2"), QStringLiteral(" 9000"));
    settings.WriteIniValue(QStringLiteral("PrefC"), QStringLiteral("Left2"), QStringLiteral(" 27000"));
    {
        kv::ClientOptions o;
        o.dataFolder = folder;
        o.programFolder = kvtest::assetsDir();
        o.tray = [&m](kv::TrayIconClicks& clicks) { return std::make_unique<NoTray>(clicks, m.balloons); };
        o.endProgram = [] {};
        kv::Client client(std::move(o));
        kv::Form2* start = client.showStartWindow(QString());
        ASSERT_TRUE(kvtest::waitUntil([&] { return start->isVisible(); }));
        EXPECT_FALSE(start->mask().isEmpty());
        EXPECT_TRUE(reachable(start));
        screenshot(QStringLiteral("start-window"));
    }
    ASSERT_NO_FATAL_FAILURE(join(m, QStringLiteral("Bora"), 61));
    kv::F9* lobby = m.client->lobby().existingWindow();
    ASSERT_TRUE(kvtest::waitUntil([&] { return lobby->isVisible(); }));
    EXPECT_TRUE(reachable(lobby));
    screenshot(QStringLiteral("lobby"));
}

// A new member's first table, right after the registration: the panel
// stands beside the table or over it, and the table menu's tick follows it
// as the member hides it and asks for it again.
TEST_F(ScreensE2E, TheFirstTableAfterTheRegistrationShowsItsPanel)
{
    server->options().partners = true;
    Member& m = players[1];
    m.name = QStringLiteral("Ana");
    launch(m, 62);
    ASSERT_TRUE(kvtest::waitUntil([&] { return m.client->accountView.loginDialog() != nullptr; })) << trace();
    kv::Form8* dialog = m.client->accountView.loginDialog();
    type(dialog->Text1(0), m.name);
    type(dialog->Text1(1), kPassword);
    click(dialog->okButton());
    ASSERT_TRUE(kvtest::waitUntil([&] { return atRunningGame(m); }, 20000)) << trace();
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return dialog->statusBox()->toPlainText().startsWith(QStringLiteral("Uspešno ste se registrovali!"));
    })) << trace();
    click(dialog->okButton());
    ASSERT_TRUE(kvtest::waitUntil([&] { return m.lobbyText().contains(QStringLiteral("Dobrodošli")); })) << trace();
    ASSERT_TRUE(atRunningGame(m));
    kv::F9* lobby = m.client->lobby().existingWindow();
    ASSERT_TRUE(kvtest::waitUntil([&] { return lobby && lobby->isVisible(); })) << trace();
    ASSERT_NO_FATAL_FAILURE(expectTableWithPanel(m));
    screenshot(QStringLiteral("table-with-panel"));

    // The member hides the panel with the option and asks for it again.
    click(m.table()->menuBarLabel(2));
    ASSERT_TRUE(kvtest::waitUntil([&] { return m.table()->menuBarMenu(2)->isVisible(); }));
    ASSERT_TRUE(kvtest::choose(m.table()->menuBarMenu(2), QStringLiteral("Prikazi Online igrače i partije")));
    EXPECT_TRUE(kvtest::waitUntil([&] { return !lobby->isVisible(); }));
    EXPECT_FALSE(panelTicked(m));
    click(m.table()->menuBarLabel(2));
    ASSERT_TRUE(kvtest::waitUntil([&] { return m.table()->menuBarMenu(2)->isVisible(); }));
    ASSERT_TRUE(kvtest::choose(m.table()->menuBarMenu(2), QStringLiteral("Prikazi Online igrače i partije")));
    ASSERT_NO_FATAL_FAILURE(expectTableWithPanel(m));

    // The member drags the table by its top band: the panel goes along and
    // stays on the screen.
    QWidget* table = m.table();
    const QPoint before = table->pos();
    kvtest::dragBy(table, QPoint(450, 30), QPoint(60, -10));
    kvtest::spinEventsFor(100);
    EXPECT_EQ(table->pos(), before + QPoint(60, -10));
    EXPECT_TRUE(reachable(lobby));
    EXPECT_EQ(lobby->y(), table->y());
}

// At a running game the table's "_" takes the table and its panel off the
// screen; the tray icon's left click brings both back, and the table tells
// its players the member is back. Back in the lobby, the lobby's own "_"
// hides it into the tray, and the tray menu's "Otvori Kvirol" brings it
// back. The window system no longer counting the hidden windows as
// minimised, or reporting a window normal as it is minimised, changes none
// of it.
TEST_F(ScreensE2E, WhatTheWindowsOwnMinimiseHidComesBackFromTheTray)
{
    Member& m = players[1];
    ASSERT_NO_FATAL_FAILURE(join(m, QStringLiteral("Ceca"), 63));
    ASSERT_GT(server->seatWithPartners({m.name}, 100, 3), 0);
    kv::F9* lobby = m.client->lobby().existingWindow();
    ASSERT_TRUE(kvtest::waitUntil([&] { return atRunningGame(m) && lobby->isVisible(); }, 20000)) << trace();
    kv::Form1* table = m.table();
    ASSERT_TRUE(m.client->trayIcon().available());

    for (int round = 1; round <= 2; ++round) {
        m.press(table->minimiseButton());
        // The second time a window manager's late report of the last
        // restore crosses the minimise.
        if (round == 2)
            table->setWindowState(table->windowState() & ~Qt::WindowMinimized);
        ASSERT_TRUE(kvtest::waitUntil([&] { return !table->isVisible() && seatEvents(m, 0) == round; })) << trace();
        EXPECT_FALSE(lobby->isVisible() && !lobby->isMinimized()) << "the panel stayed on the screen";
        windowSystemWithdraws(table);
        windowSystemWithdraws(lobby);
        kvtest::spinEventsFor(50);
        EXPECT_EQ(seatEvents(m, 1), round - 1) << "a hidden table was reported back";

        m.client->trayIcon().LeftClick();
        ASSERT_TRUE(kvtest::waitUntil([&] { return table->isVisible() && !table->isMinimized(); })) << round;
        EXPECT_TRUE(lobby->isVisible());
        EXPECT_FALSE(lobby->isMinimized());
        EXPECT_TRUE(kvtest::waitUntil([&] { return seatEvents(m, 1) == round; })) << trace();
        EXPECT_TRUE(atRunningGame(m));
    }
    ASSERT_NO_FATAL_FAILURE(expectTableWithPanel(m));

    // The panel's own "_" takes the tick away; the tray brings both back.
    kvtest::clickAt(lobby->minimizeButton(), QPointF(7, 9));
    ASSERT_TRUE(kvtest::waitUntil([&] { return lobby->isMinimized() || !lobby->isVisible(); }));
    EXPECT_FALSE(panelTicked(m));
    windowSystemWithdraws(lobby);
    m.client->trayIcon().LeftClick();
    ASSERT_TRUE(kvtest::waitUntil([&] { return lobby->isVisible() && !lobby->isMinimized(); }));
    kvtest::settleEvents();  // the client hears of the lobby's showing after the show
    EXPECT_TRUE(panelTicked(m));

    // A window hidden otherwise stays hidden: the panel taken away with the
    // option does not come back with the table.
    click(table->menuBarLabel(2));
    ASSERT_TRUE(kvtest::waitUntil([&] { return table->menuBarMenu(2)->isVisible(); }));
    ASSERT_TRUE(kvtest::choose(table->menuBarMenu(2), QStringLiteral("Prikazi Online igrače i partije")));
    ASSERT_TRUE(kvtest::waitUntil([&] { return !lobby->isVisible(); }));
    m.press(table->minimiseButton());
    ASSERT_TRUE(kvtest::waitUntil([&] { return !table->isVisible(); }));
    windowSystemWithdraws(table);
    m.client->trayIcon().LeftClick();
    ASSERT_TRUE(kvtest::waitUntil([&] { return table->isVisible(); }));
    kvtest::spinEventsFor(50);
    EXPECT_FALSE(lobby->isVisible());
}

// Where the screen is too narrow for both side by side, the panel stands
// over the table, where the member can click it, and stays there as the
// table comes up over the other windows: at the member's turn (the table
// brings itself forward) and at his press on the table (the window manager
// raises a pressed window). The stacking is the window system's: ctest runs
// this under Xvfb too (ScreensE2E.xcb_on_1024x768); the offscreen platform
// keeps none.
TEST_F(ScreensE2E, ThePanelStaysOverTheTableWithinTheMembersReach)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "the offscreen platform keeps no stacking of windows";
    Member& m = players[1];
    ASSERT_NO_FATAL_FAILURE(join(m, QStringLiteral("Ema"), 65));
    ASSERT_GT(server->seatWithPartners({m.name}, 100, 3), 0);
    kv::F9* lobby = m.client->lobby().existingWindow();
    ASSERT_TRUE(kvtest::waitUntil([&] { return atRunningGame(m) && lobby->isVisible(); }, 20000)) << trace();
    kv::Form1* table = m.table();
    const auto region = [](const QWidget* w) {
        return (w->mask().isEmpty() ? QRegion(w->rect()) : w->mask()).translated(w->pos());
    };
    // A point of the panel, over the table where the two overlap.
    const QRegion both = region(lobby) & region(table);
    const bool over = !both.isEmpty();
    QRect largest;
    for (const QRect& r : over ? both : region(lobby))
        if (r.width() * r.height() > largest.width() * largest.height())
            largest = r;
    const QPoint at = largest.center();
    // The window a click there reaches, as the window system finds it.
    const auto panelOnTop = [&] {
        const QWidget* w = QApplication::widgetAt(at);
        return w && w->window() == lobby;
    };
    EXPECT_TRUE(kvtest::waitUntil(panelOnTop)) << "docked";

    ASSERT_TRUE(kvtest::waitUntil([&] { return m.engine().Moze == kv::TurnLight::MyTurn; }, 20000)) << trace();
    EXPECT_TRUE(kvtest::waitUntil(panelOnTop)) << "at the member's turn";

    for (int round = 1; round <= 2; ++round) {
        // What the window manager does as the member presses on the table.
        table->raise();
        if (over) {
            ASSERT_TRUE(kvtest::waitUntil([&] { return !panelOnTop(); })) << "the table did not come up";
        }
        clickAt(table, QPointF(450, 30));
        EXPECT_TRUE(kvtest::waitUntil(panelOnTop)) << "after a press on the table " << round;
    }
    screenshot(QStringLiteral("table-pressed-with-panel"));
}

TEST_F(ScreensE2E, TheLobbysOwnMinimiseHidesItIntoTheTrayAndItsMenuBringsItBack)
{
    Member& m = players[1];
    ASSERT_NO_FATAL_FAILURE(join(m, QStringLiteral("Dule"), 64));
    kv::F9* lobby = m.client->lobby().existingWindow();
    ASSERT_TRUE(kvtest::waitUntil([&] { return lobby->isVisible(); }));
    kvtest::spinEventsFor(100);
    const auto count = [&](const char* readable) { return int(server->received().count(QLatin1String(readable))); };
    for (const bool byMenu : {true, false}) {
        const int away = count("<1>0");
        const int back = count("<1>1");
        kvtest::clickAt(lobby->minimizeButton(), QPointF(7, 9));
        ASSERT_TRUE(kvtest::waitUntil([&] { return !lobby->isVisible() && count("<1>0") == away + 1; })) << trace();
        windowSystemWithdraws(lobby);
        if (byMenu) {
            m.client->trayIcon().RightClick();
            QMenu* menu = m.client->lobby().trayMenu().menu();
            ASSERT_TRUE(kvtest::waitUntil([&] { return menu->isVisible(); }));
            ASSERT_TRUE(kvtest::choose(menu, QStringLiteral("Otvori Kvirol")));
        } else {
            m.client->trayIcon().LeftClick();
        }
        ASSERT_TRUE(kvtest::waitUntil([&] { return lobby->isVisible() && !lobby->isMinimized(); })) << byMenu;
        EXPECT_TRUE(kvtest::waitUntil([&] { return count("<1>1") == back + 1; })) << trace();
        EXPECT_TRUE(lobby->chatInput()->isEnabled());
        EXPECT_TRUE(reachable(lobby));
    }
}

}  // namespace
}  // namespace kvtest::e2e
