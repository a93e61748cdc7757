// Every window within a member's reach, on the screen the test runs on
// (ctest runs these on a 1600 × 1000 screen, on 1024 × 768, on the free areas
// 1024 × 724 (1024 × 768 under a task bar), 1280 × 720 and 1024 × 712,
// offscreen, and under X): a window stays where the member can reach it (its
// menu bar or its "_" and "X" on the screen), a place saved on a bigger
// screen comes back within reach, a dialog the program centres and the
// lobby at the table's first place after the login come whole onto the
// screen where they fit, the lobby's " Alati " opens by a click after the login,
// after a table and at the next start, the table and the lobby panel stand
// side by side where they fit, the panel on the left of a table dragged
// right where it has room there, and over the table, clear of every row of
// its "_" and "X", where neither side has, or off the screen's edge where it
// would cover the table's question or call buttons there; the table menu's
// tick says
// whether the panel is shown, and what the windows' own minimise hid into
// the notification area comes back from its icon and its menu.
#include "PhotosShown.h"
#include "TableE2E.h"
#include "app/client/ClientLobby.h"
#include "app/client/ClientTrayMenu.h"
#include "lobby/ui/AboutBox.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyMenus.h"
#include "protocol/Codecs.h"
#include "engine/GameFileName.h"
#include "records/Fixtures.h"
#include "records/HandRecordFile.h"
#include "records/ui/ReplayFrame.h"
#include "records/ui/ReviewFrame.h"
#include "session/ui/Form2.h"
#include "table/ui/QuestionPanel.h"
#include "support/TestSettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

#include <optional>
#include <vector>

namespace kvtest::e2e {
namespace {

class ScreensE2E : public TableE2EBase {
protected:
    static QRect area() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    static bool onX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

    // The window's drawn part on the screen: its outline's bounds.
    static QRect drawn(const QWidget* w)
    {
        const QRect part = w->mask().isEmpty() ? w->rect() : w->mask().boundingRect();
        return part.translated(w->pos());
    }
    static QRegion drawnRegion(const QWidget* w)
    {
        return (w->mask().isEmpty() ? QRegion(w->rect()) : w->mask()).translated(w->pos());
    }

    // A control of a window where it stands on the screen.
    static QRect onScreen(const QWidget* control) { return QRect(control->mapToGlobal(QPoint(0, 0)), control->size()); }
    static bool shows(const QWidget* control) { return area().contains(onScreen(control)); }

    // The member can reach the window: its menu bar's first label, or its
    // "_" and "X", on the screen.
    static ::testing::AssertionResult reachable(const QWidget* menuLabel, const QWidget* minimise,
                                                const QWidget* close)
    {
        if (shows(menuLabel) || (shows(minimise) && shows(close)))
            return ::testing::AssertionSuccess();
        const QRect part = drawn(menuLabel->window());
        return ::testing::AssertionFailure() << menuLabel->window()->metaObject()->className() << " drawn at "
                                             << part.x() << "," << part.y() << " " << part.width() << "x"
                                             << part.height() << " on a screen area of " << area().width() << "x"
                                             << area().height();
    }
    static ::testing::AssertionResult reachable(const kv::F9* lobby)
    {
        return reachable(lobby->menuLabel(4), lobby->minimizeButton(), lobby->closeButton());
    }
    static ::testing::AssertionResult reachable(const kv::Form1* table)
    {
        return reachable(table->menuBarLabel(0), table->minimiseButton(), table->closeButton());
    }

    // The widget a click at a point of the screen reaches. Under X the
    // window system finds it; the offscreen platform keeps neither stacking
    // nor outlines, so there the drawn parts decide, the docked panel (which
    // comes up over the table whenever the table does) before the table.
    static QWidget* underPointer(QPoint at, QWidget* table, QWidget* panel)
    {
        if (onX())
            return QApplication::widgetAt(at);
        for (QWidget* w : {panel, table})
            if (w->isVisible() && drawnRegion(w).contains(at)) {
                QWidget* child = w->childAt(w->mapFromGlobal(at));
                return child ? child : w;
            }
        return nullptr;
    }
    // Every row of the button takes the member's click: a point in each of
    // its rows (at its left end, its middle and its right end) reaches the
    // button, not the panel docked over the table.
    static ::testing::AssertionResult takesItsClicks(QWidget* button, QWidget* panel)
    {
        QWidget* table = button->window();
        std::vector<QPoint> points;
        for (int y = 0; y < button->height(); ++y)
            for (const int x : {0, button->width() / 2, button->width() - 1})
                points.push_back(button->mapToGlobal(QPoint(x, y)));
        const auto missed = [&]() -> std::optional<QPoint> {
            for (const QPoint& at : points)
                if (underPointer(at, table, panel) != button)
                    return at;
            return std::nullopt;
        };
        if (kvtest::waitUntil([&] { return !missed(); }, 3000))
            return ::testing::AssertionSuccess();
        const std::optional<QPoint> at = missed();
        if (!at)
            return ::testing::AssertionSuccess();
        const QWidget* w = underPointer(*at, table, panel);
        const QPoint inButton = button->mapFromGlobal(*at);
        return ::testing::AssertionFailure() << "under row " << inButton.y() << " of "
                                             << button->metaObject()->className() << " at " << at->x() << ","
                                             << at->y() << " stands "
                                             << (w ? w->window()->metaObject()->className() : "nothing");
    }

    // The panel docked over the table leaves every row of the table's "_"
    // and "X" their clicks. It stands whole on the area where the area holds
    // it below them; on a lower area it stands as high as they let it (a
    // row higher and it would cover the last row of one of them), inside the
    // area's left, top and right edges, running off its bottom edge only.
    static void expectPanelClearOfTheButtons(kv::Form1* table, kv::F9* lobby)
    {
        EXPECT_TRUE(takesItsClicks(table->minimiseButton(), lobby));
        EXPECT_TRUE(takesItsClicks(table->closeButton(), lobby));
        const QRect part = drawn(lobby);
        if (area().contains(part))
            return;
        EXPECT_GE(part.top(), area().top());
        EXPECT_GE(part.left(), area().left());
        EXPECT_LE(part.right(), area().right());
        EXPECT_GT(part.bottom(), area().bottom());
        const QRegion buttons = QRegion(onScreen(table->minimiseButton())) + onScreen(table->closeButton());
        EXPECT_TRUE(drawnRegion(lobby).translated(0, -1).intersects(buttons))
            << "the panel at " << part.x() << "," << part.y() << " could stand higher";
    }

    // With the table at the area's top (where the program places it on a
    // screen too narrow for both side by side), the panel's players list is
    // whole on every area the club serves (from 712 high), its tables list on
    // areas from 720 high: below that its last rows give way.
    static void expectListsWhole(kv::Form1* table, kv::F9* lobby)
    {
        if (drawn(table).top() != area().top())
            return;
        EXPECT_TRUE(area().contains(onScreen(lobby->playersGrid())));
        if (area().height() >= 720) {
            EXPECT_TRUE(area().contains(onScreen(lobby->tablesGrid())))
                << "the tables list ends at " << onScreen(lobby->tablesGrid()).bottom();
        }
    }

    // " Alati " stands on the screen, and a click where it stands opens the
    // club menu.
    static void expectToolsOpenByAClick(kv::F9* lobby)
    {
        QLabel* tools = lobby->menuLabel(4);
        ASSERT_EQ(tools->text(), QStringLiteral(" Alati "));
        EXPECT_TRUE(shows(tools)) << "\" Alati \" at " << onScreen(tools).x() << "," << onScreen(tools).y()
                                  << " on a screen area of " << area().width() << "x" << area().height();
        const QPoint at = tools->mapToGlobal(tools->rect().center());
        QWidget* target = nullptr;
        ASSERT_TRUE(kvtest::waitUntil([&] { return (target = QApplication::widgetAt(at)) == tools; }, 3000))
            << "under \" Alati \" stands " << (target ? target->metaObject()->className() : "nothing");
        kvtest::clickAt(target, target->mapFromGlobal(at));
        QMenu* menu = lobby->menus().menu(kv::LobbyMenu::Zevak1);
        ASSERT_TRUE(kvtest::waitUntil([&] { return menu->isVisible(); }, 3000));
        menu->hide();
    }

    // A window at a place the program computed: whole on the screen where
    // it fits; wider than the screen, its left end (the menu bar) at the
    // screen's left edge; higher, its top at the screen's top or the pixel
    // below it where its saved place is read back.
    static void expectWholeWhereItFits(const QWidget* w)
    {
        const QRect part = drawn(w);
        const QString where = QStringLiteral("drawn at %1,%2 %3x%4 on a screen area of %5x%6")
                                  .arg(part.x()).arg(part.y()).arg(part.width()).arg(part.height())
                                  .arg(area().width()).arg(area().height());
        if (part.width() <= area().width()) {
            EXPECT_GE(part.left(), area().left()) << where.toStdString();
            EXPECT_LE(part.right(), area().right()) << where.toStdString();
        } else {
            EXPECT_EQ(part.left(), area().left()) << where.toStdString();
        }
        EXPECT_GE(part.top(), area().top()) << where.toStdString();
        if (part.height() <= area().height())
            EXPECT_LE(part.bottom(), area().bottom()) << where.toStdString();
        else
            EXPECT_LE(part.top(), area().top() + 2) << where.toStdString();
    }

    // A point of the window's top band that is the window's own (inside its
    // outline, on none of its controls), for the member to drag it by.
    static QPoint bandPoint(QWidget* w, int band)
    {
        for (int y = 2; y < band; ++y)
            for (int x = 0; x < w->width(); x += 4)
                if (drawnRegion(w).contains(w->pos() + QPoint(x, y)) && !w->childAt(QPoint(x, y)))
                    return {x, y};
        ADD_FAILURE() << "no free point on the top band";
        return {};
    }

    // A restart on the member's data folder: logged in by the remembered
    // password, in the lobby.
    void restart(Member& m, std::uint64_t seed)
    {
        m.client.reset();
        launch(m, seed);
        ASSERT_TRUE(kvtest::waitUntil([&] { return m.lobbyText().contains(QStringLiteral("Dobrodošli")); }))
            << trace();
        kv::F9* lobby = m.client->lobby().existingWindow();
        ASSERT_TRUE(kvtest::waitUntil([&] { return lobby->isVisible(); }));
    }

    // The member ends the program by the lobby's " Alati " → "Kraj" and
    // starts it again (restart).
    void endByToolsMenuAndRestart(Member& m, std::uint64_t seed)
    {
        kv::F9* lobby = m.client->lobby().existingWindow();
        const int connections = server->connectionCount();
        click(lobby->menuLabel(4));
        QMenu* tools = lobby->menus().menu(kv::LobbyMenu::Zevak1);
        ASSERT_TRUE(kvtest::waitUntil([&] { return tools->isVisible(); }));
        ASSERT_TRUE(kvtest::choose(tools, QStringLiteral("Kraj")));
        ASSERT_TRUE(kvtest::waitUntil([&] { return server->connectionCount() < connections; })) << trace();
        ASSERT_NO_FATAL_FAILURE(restart(m, seed));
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
    // panel's drawn part ending at the screen's right edge, over the table
    // and clear of every row of its "_" and "X"; the panel whole on every
    // free area from 742 pixels high, on a lower one running off only its
    // bottom edge, right below the "_" and "X" of the table at the area's
    // top (expectPanelClearOfTheButtons), its lists whole as far as the
    // screen's height allows (expectListsWhole).
    static constexpr int kPanelWholeHeight = 742;
    static void expectTableWithPanel(Member& m)
    {
        kv::Form1* table = m.table();
        kv::F9* lobby = m.client->lobby().existingWindow();
        ASSERT_NE(lobby, nullptr);
        EXPECT_TRUE(lobby->isVisible());
        EXPECT_FALSE(lobby->isMinimized());
        EXPECT_TRUE(reachable(table));
        const QPoint beside = table->pos() + QPoint(197, 0);
        if (drawn(table).united(drawn(lobby).translated(beside - lobby->pos())).width() <= area().width()) {
            EXPECT_EQ(lobby->pos(), table->pos() + QPoint(197, 0));
        } else {
            EXPECT_EQ(drawn(lobby).right(), area().right());
        }
        expectPanelClearOfTheButtons(table, lobby);
        expectListsWhole(table, lobby);
        // A free area 742 pixels high holds the panel whole below the
        // table's "_" and "X" with the table at its top (a bare 1024 × 768,
        // 1366 × 768, 1600 × 1000).
        if (area().height() >= kPanelWholeHeight) {
            const QRect part = drawn(lobby);
            EXPECT_TRUE(area().contains(part)) << "the panel drawn at " << part.x() << "," << part.y() << " "
                                               << part.width() << "x" << part.height() << " on a screen area of "
                                               << area().width() << "x" << area().height();
        } else {
            EXPECT_EQ(drawn(table).top(), area().top());
        }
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

    // The practice server seats the member with two partners; the game
    // runs, his table and its panel on the screen.
    void seatWithThePartners(Member& m)
    {
        ASSERT_GT(server->seatWithPartners({m.name}, 100, 3), 0);
        const kv::F9* lobby = m.client->lobby().existingWindow();
        ASSERT_TRUE(kvtest::waitUntil([&] { return atRunningGame(m) && lobby && lobby->isVisible(); }, 20000))
            << trace();
    }

    // The member drags the table by its top band by `by`; true once the
    // table stands there (and what follows the move has run).
    static bool dragTable(kv::Form1* table, QPoint by)
    {
        const QPoint to = table->pos() + by;
        kvtest::dragBy(table, QPoint(450, 30), by);
        const bool there = kvtest::waitUntil([&] { return table->pos() == to; });
        kvtest::settleEvents();
        return there;
    }

    // " Preferans " → "Prekid partije": the table's yes/no panel asks it.
    void askToBreakOff(Member& m)
    {
        ASSERT_TRUE(chooseFromTableMenu(m, QStringLiteral("Prekid partije")));
        kv::QuestionPanel* question = m.table()->questionPanel();
        ASSERT_TRUE(kvtest::waitUntil([&] { return question->isVisible(); })) << trace();
        EXPECT_TRUE(question->question()->text().startsWith(QStringLiteral("Prekid partije:")))
            << question->question()->text().toStdString();
    }

    // A click at the middle of "Ne", where it stands on the screen, reaches
    // it and answers: the question closes and the game goes on.
    static void answerNoByAClick(Member& m, QWidget* lobby)
    {
        kv::Form1* table = m.table();
        kv::QuestionPanel* question = table->questionPanel();
        const QPoint middle = question->noButton()->mapToGlobal(question->noButton()->rect().center());
        QWidget* target = underPointer(middle, table, lobby);
        ASSERT_EQ(target, question->noButton());
        kvtest::clickAt(target, target->mapFromGlobal(middle));
        EXPECT_TRUE(kvtest::waitUntil([&] { return !question->isVisible(); }));
        EXPECT_TRUE(atRunningGame(m));
    }

    // With KV_SCREENSHOT_DIR set, the whole screen as a member sees it,
    // named with the screen's size.
    static void screenshot(const QString& name)
    {
        const QRect a = QGuiApplication::primaryScreen()->geometry();
        screenshotOfScreen(name + QStringLiteral("-%1x%2").arg(a.width()).arg(a.height()));
    }
};

// The start window was last placed beyond this screen's right and bottom
// edges and the lobby beyond its right edge (on a bigger screen, say): the
// start window comes back whole on this one, the lobby with " Alati " on it.
TEST_F(ScreensE2E, PlacesSavedOnABiggerScreenComeBackWithinReach)
{
    Member& m = players[1];
    const QString folder = m.dir.file(QStringLiteral("Kvirol"));
    kv::prepareDataFolder(folder, kvtest::assetsDir());
    kvtest::TestSettings settings(folder);
    settings.WriteIniValue(QStringLiteral("PrefC"), QStringLiteral("Top1"), QStringLiteral(" 30000"));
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
        EXPECT_TRUE(area().contains(drawn(start)));
        screenshot(QStringLiteral("start-window"));
    }
    ASSERT_NO_FATAL_FAILURE(join(m, QStringLiteral("Bora"), 61));
    kv::F9* lobby = m.client->lobby().existingWindow();
    ASSERT_TRUE(kvtest::waitUntil([&] { return lobby->isVisible(); }));
    EXPECT_TRUE(reachable(lobby));
    ASSERT_NO_FATAL_FAILURE(expectToolsOpenByAClick(lobby));
    screenshot(QStringLiteral("lobby"));
}

// At the login, after a table and at the next start, the lobby stands with
// " Alati " on the screen, where a click opens the club menu; at the table
// the panel leaves the table's "_" and "X" their clicks. " Alati " → "Kraj"
// ends the program.
TEST_F(ScreensE2E, TheLobbysMenuBarIsWithinReachAfterTheLoginAfterATableAndAtTheNextStart)
{
    Member& m = players[1];
    ASSERT_NO_FATAL_FAILURE(join(m, QStringLiteral("Iva"), 66));
    kv::F9* lobby = m.client->lobby().existingWindow();
    ASSERT_TRUE(kvtest::waitUntil([&] { return lobby->isVisible(); }));
    // It took the place the program centred the table at: whole where it
    // fits (on 1280 × 720 its "_" and "X" on the screen too).
    expectWholeWhereItFits(lobby);
    ASSERT_NO_FATAL_FAILURE(expectToolsOpenByAClick(lobby)) << "after the login";
    screenshot(QStringLiteral("lobby-after-login"));

    ASSERT_NO_FATAL_FAILURE(seatWithThePartners(m));
    ASSERT_NO_FATAL_FAILURE(expectTableWithPanel(m));
    // Once the first hand has ended, the member proposes to end the game;
    // the partners agree.
    ASSERT_TRUE(passToTheHandsEnd({&m})) << trace();
    kv::Form1* table = m.table();
    click(table->menuBarLabel(0));
    ASSERT_TRUE(kvtest::waitUntil([&] { return table->menuBarMenu(0) && table->menuBarMenu(0)->isVisible(); }));
    ASSERT_TRUE(kvtest::choose(table->menuBarMenu(0), QStringLiteral("Predloži ZAVRŠETAK partije"))) << trace();
    ASSERT_TRUE(kvtest::waitUntil([&] {
        return !m.g().session.IsAtTable && !table->isVisible() && lobby->isVisible() && !lobby->showsPanelSkin();
    }, 20000)) << trace();
    EXPECT_TRUE(reachable(lobby));
    ASSERT_NO_FATAL_FAILURE(expectToolsOpenByAClick(lobby)) << "after a table";
    screenshot(QStringLiteral("lobby-after-table"));

    // " Alati " → "Kraj" ends the program, and the next start.
    ASSERT_NO_FATAL_FAILURE(endByToolsMenuAndRestart(m, 66));
    lobby = m.client->lobby().existingWindow();
    ASSERT_NO_FATAL_FAILURE(expectToolsOpenByAClick(lobby)) << "at the next start";
}

// The boxes a member reads and closes.
class BoxesRead final : public kv::MessageBoxes {
public:
    explicit BoxesRead(QStringList& shown) : shown_(shown) {}
    void ShowMessageBox(const QString& text) override { shown_ << text; }

private:
    QStringList& shown_;
};

// The program ends at the table while the lobby stands beside it as the
// panel (here by the server's refusal of the login that follows a lost
// connection, an end with a box): the lobby's place kept for the next start
// is the one the whole lobby takes when the member leaves the table, not the
// panel's, where the whole lobby's menu bar would stand off the screen. The
// next start shows " Alati " on the screen, where a click opens the club
// menu.
TEST_F(ScreensE2E, AnEndBesideTheTableKeepsTheWholeLobbysPlaceForTheNextStart)
{
    Member& m = players[1];
    m.name = QStringLiteral("Lea");
    QStringList boxes;
    int ends = 0;
    kv::ClientOptions o = clientOptions(m, 68);
    o.messageBoxes = std::make_unique<BoxesRead>(boxes);
    o.endProgram = [&ends] { ++ends; };
    ASSERT_NO_FATAL_FAILURE(launchWith(m, std::move(o), 68));
    ASSERT_NO_FATAL_FAILURE(registerInLoginDialog(m));
    ASSERT_NO_FATAL_FAILURE(seatWithThePartners(m));
    ASSERT_NO_FATAL_FAILURE(expectTableWithPanel(m));

    server->options().refuseKind = QStringLiteral("6");
    ASSERT_TRUE(server->dropMember(m.name));
    ASSERT_TRUE(kvtest::waitUntil([&] { return ends == 1; }, 20000)) << trace();
    EXPECT_EQ(boxes, QStringList{QStringLiteral(
                         "Druga prijava s istim korisničkim imenom! Pokušajte za 10-tak sekundi ponovo prijavu!")});
    server->options().refuseKind.clear();

    ASSERT_NO_FATAL_FAILURE(restart(m, 68));
    kv::F9* lobby = m.client->lobby().existingWindow();
    EXPECT_FALSE(lobby->showsPanelSkin());
    EXPECT_TRUE(reachable(lobby));
    ASSERT_NO_FATAL_FAILURE(expectToolsOpenByAClick(lobby)) << "at the next start";
    screenshot(QStringLiteral("lobby-after-an-end-beside-the-table"));
}

// The saved-games review from the club's menu docks the lobby beside the
// table as a panel; "Izlaz iz pregleda" brings the whole lobby back within
// reach, " Alati " opening by a click.
TEST_F(ScreensE2E, TheLobbysMenuBarIsWithinReachAfterTheReviewOfSavedGames)
{
    Member& m = players[1];
    ASSERT_NO_FATAL_FAILURE(join(m, QStringLiteral("Lola"), 68));
    ASSERT_TRUE(kvtest::copyRecordFixture(m.g().window.DataFolder, QStringLiteral("000125"), 2));
    kv::F9* lobby = m.client->lobby().existingWindow();
    ASSERT_TRUE(kvtest::waitUntil([&] { return lobby->isVisible(); }));
    click(lobby->menuLabel(4));
    ASSERT_TRUE(kvtest::choose(lobby->menus().menu(kv::LobbyMenu::Zevak1), QStringLiteral("Pregled partija...")));
    kv::Form1* table = m.table();
    ASSERT_TRUE(kvtest::waitUntil([&] { return table->isVisible() && lobby->isVisible(); }));
    EXPECT_TRUE(reachable(table));
    auto* list = table->findChild<kv::ReviewFrame*>();
    ASSERT_TRUE(list && list->isVisible());
    click(list->cmdIzlazPregled());
    ASSERT_TRUE(kvtest::waitUntil([&] { return !table->isVisible() && lobby->isVisible(); }));
    EXPECT_TRUE(reachable(lobby));
    ASSERT_NO_FATAL_FAILURE(expectToolsOpenByAClick(lobby)) << "after the review";
}

// The member drags the lobby by its top band until its "_" and "X" show,
// its menu bar off the screen's left edge, and leaves by its "X": at the
// next start the lobby stands where he left it. On a screen lower than the
// table (1024 × 724 under a task bar), the lobby took the table's first
// place at the screen's top: dragged sideways, it is there again too.
TEST_F(ScreensE2E, ALobbyDraggedSoThatItsMinimiseShowsIsThereAtTheNextStart)
{
    Member& m = players[1];
    ASSERT_NO_FATAL_FAILURE(join(m, QStringLiteral("Jova"), 67));
    kv::F9* lobby = m.client->lobby().existingWindow();
    ASSERT_TRUE(kvtest::waitUntil([&] { return lobby->isVisible(); }));
    // The lobby's band is its top 500 twips, 33 pixels.
    const QPoint grip = bandPoint(lobby, 33);
    const QPoint target(area().left() - 200 - drawn(lobby).left() + lobby->x(), lobby->y());
    kvtest::dragBy(lobby, grip, target - lobby->pos());
    ASSERT_TRUE(kvtest::waitUntil([&] { return lobby->pos() == target; })) << lobby->x() << "," << lobby->y();
    EXPECT_FALSE(shows(lobby->menuLabel(4)));
    ASSERT_TRUE(shows(lobby->minimizeButton()) && shows(lobby->closeButton()));
    screenshot(QStringLiteral("lobby-dragged-left"));

    const int connections = server->connectionCount();
    kvtest::clickAt(lobby->closeButton(), QPointF(7, 9));
    ASSERT_TRUE(kvtest::waitUntil([&] { return server->connectionCount() < connections; })) << trace();
    ASSERT_NO_FATAL_FAILURE(restart(m, 67));
    lobby = m.client->lobby().existingWindow();
    EXPECT_EQ(lobby->pos(), target);
    EXPECT_TRUE(reachable(lobby));
}

// A dialog the program centres on its owner comes whole onto the screen,
// though the owner stands mostly off it; a window the member dragged half
// off stays where he left it. The lobby dragged right until half of it is
// off the screen: the about box from its " Pomoć " stands whole on the
// screen and the lobby where it was, there again at the next start. At a
// table dragged right until only its left 300 pixels show (its menu bar and
// a little more): the about box from the table's " Pomoć " stands whole on
// the screen, its drawn part ending at the screen's last column.
TEST_F(ScreensE2E, ADialogCentredOnAWindowMostlyOffTheScreenComesWholeOntoIt)
{
    Member& m = players[1];
    ASSERT_NO_FATAL_FAILURE(join(m, QStringLiteral("Mara"), 69));
    kv::F9* lobby = m.client->lobby().existingWindow();
    ASSERT_TRUE(kvtest::waitUntil([&] { return lobby->isVisible(); }));
    const auto aboutBox = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<kv::AboutBox*>(w); box && box->isVisible())
                return box;
        return static_cast<kv::AboutBox*>(nullptr);
    };
    // Whole on the screen: its drawn part inside the area; brought in from
    // past the right edge, its drawn part (its outline's, the window's last
    // column not in it) ends at the area's last column.
    const auto expectWhole = [&](const QString& where, bool broughtFromTheRight) {
        kv::AboutBox* box = nullptr;
        ASSERT_TRUE(kvtest::waitUntil([&] { return (box = aboutBox()) != nullptr; })) << where.toStdString();
        const QRect part = drawn(box);
        EXPECT_TRUE(area().contains(part)) << where.toStdString() << ": the about box drawn at " << part.x() << ","
                                           << part.y() << " " << part.width() << "x" << part.height();
        if (broughtFromTheRight) {
            EXPECT_EQ(part.right(), area().right()) << where.toStdString();
        }
        click(box->CmdOK());
        ASSERT_TRUE(kvtest::waitUntil([&] { return aboutBox() == nullptr; }));
    };

    // Its left end at the middle of the screen.
    const QPoint target(area().left() + area().width() / 2 - (drawn(lobby).left() - lobby->x()), lobby->y());
    kvtest::dragBy(lobby, bandPoint(lobby, 33), target - lobby->pos());
    ASSERT_TRUE(kvtest::waitUntil([&] { return lobby->pos() == target; })) << lobby->x() << "," << lobby->y();
    ASSERT_TRUE(reachable(lobby));
    click(lobby->menuLabel(3));
    QMenu* help = lobby->menus().menu(kv::LobbyMenu::Meni10);
    ASSERT_TRUE(kvtest::waitUntil([&] { return help->isVisible(); }));
    ASSERT_TRUE(kvtest::choose(help, QStringLiteral("O programu...")));
    ASSERT_NO_FATAL_FAILURE(expectWhole(QStringLiteral("over the lobby"), false));
    EXPECT_EQ(lobby->pos(), target) << "the lobby moved";

    ASSERT_NO_FATAL_FAILURE(endByToolsMenuAndRestart(m, 69));
    lobby = m.client->lobby().existingWindow();
    EXPECT_EQ(lobby->pos(), target) << "at the next start";

    ASSERT_NO_FATAL_FAILURE(seatWithThePartners(m));
    kv::Form1* table = m.table();
    const int x = area().left() + area().width() - 300 - drawn(table).left();
    ASSERT_TRUE(dragTable(table, QPoint(x - table->x(), 0))) << table->x();
    ASSERT_TRUE(reachable(table));
    ASSERT_TRUE(chooseFromTableMenu(m, QStringLiteral("O programu..."), 1));
    ASSERT_NO_FATAL_FAILURE(expectWhole(QStringLiteral("over the table"), true));
    EXPECT_EQ(table->x(), x) << "the table moved";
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
    ASSERT_TRUE(choosePanelItem(m));
    EXPECT_TRUE(kvtest::waitUntil([&] { return !lobby->isVisible(); }));
    EXPECT_FALSE(panelTicked(m));
    ASSERT_TRUE(choosePanelItem(m));
    ASSERT_NO_FATAL_FAILURE(expectTableWithPanel(m));

    // The member drags the table by its top band, 20 pixels down and then
    // 60 right (its "_" and "X" under the panel's tab on a narrow screen):
    // the panel goes along, stays on the screen as far as it can and leaves
    // every row of the table's "_" and "X" its clicks.
    kv::Form1* table = m.table();
    for (const QPoint by : {QPoint(0, 20), QPoint(60, 0)}) {
        SCOPED_TRACE("dragged by " + std::to_string(by.x()) + "," + std::to_string(by.y()));
        EXPECT_TRUE(dragTable(table, by)) << table->x() << "," << table->y();
        expectPanelClearOfTheButtons(table, lobby);
        if (by.x() == 0)
            screenshot(QStringLiteral("table-dragged-down-with-panel"));
    }
}

// The member drags the table by its top band 20 pixels down, hides the
// docked panel with " Opcije " → "Prikazi Online igrače i partije" and asks
// for it again: the table stays where he dragged it, the panel comes beside
// it or over it, and every row of the table's "_" and "X" still takes his
// click. Then once more with the table dragged 60 pixels right as well.
TEST_F(ScreensE2E, ThePanelShownAgainLeavesADraggedTableWhereTheMemberPutIt)
{
    Member& m = players[1];
    ASSERT_NO_FATAL_FAILURE(join(m, QStringLiteral("Zora"), 70));
    ASSERT_NO_FATAL_FAILURE(seatWithThePartners(m));
    kv::F9* lobby = m.client->lobby().existingWindow();
    kv::Form1* table = m.table();
    for (const QPoint by : {QPoint(0, 20), QPoint(60, 0)}) {
        SCOPED_TRACE("dragged by " + std::to_string(by.x()) + "," + std::to_string(by.y()));
        const QPoint dragged = table->pos() + by;
        ASSERT_TRUE(dragTable(table, by)) << table->x() << "," << table->y();
        ASSERT_TRUE(choosePanelItem(m));
        ASSERT_TRUE(kvtest::waitUntil([&] { return !lobby->isVisible(); }));
        ASSERT_TRUE(choosePanelItem(m));
        ASSERT_TRUE(kvtest::waitUntil([&] { return lobby->isVisible(); }));
        kvtest::settleEvents();
        EXPECT_EQ(table->pos(), dragged) << "the table moved to " << table->x() << "," << table->y();
        EXPECT_TRUE(reachable(table));
        expectPanelClearOfTheButtons(table, lobby);
        EXPECT_TRUE(panelTicked(m));
    }
}

// The member drags the table right until it stands at x = 539 (on a
// 1024-pixel screen only its left 485 pixels show). The panel has no room
// on the table's right and room for all of it on its left: it stands there,
// covering none of the table, so the table's " Preferans " → "Prekid
// partije" question with "Da" and "Ne", its side keys and its menu bar all
// take the member's clicks, and "Ne" answers the question. Dragged back to
// where the program placed it, the table has the panel where it stood then.
TEST_F(ScreensE2E, ThePanelStandsOnTheLeftOfATableDraggedRightWhereItHasRoomThere)
{
    Member& m = players[1];
    ASSERT_NO_FATAL_FAILURE(join(m, QStringLiteral("Vesna"), 71));
    ASSERT_NO_FATAL_FAILURE(seatWithThePartners(m));
    kv::F9* lobby = m.client->lobby().existingWindow();
    kv::Form1* table = m.table();
    const QPoint placed = table->pos();
    const QPoint panelPlaced = lobby->pos();

    ASSERT_TRUE(dragTable(table, QPoint(area().left() + 539 - table->x(), 0))) << table->x();
    const QRect part = drawn(lobby);
    const QString where = QStringLiteral("the panel drawn at %1,%2 %3x%4, the table's drawn part from %5")
                              .arg(part.x()).arg(part.y()).arg(part.width()).arg(part.height())
                              .arg(drawn(table).left());
    EXPECT_EQ(part.right() + 1, drawn(table).left()) << where.toStdString();
    EXPECT_TRUE((drawnRegion(lobby) & drawnRegion(table)).isEmpty()) << where.toStdString();
    expectWholeWhereItFits(lobby);
    // At the table's top: where the program placed the table, that keeps
    // the panel on the screen.
    EXPECT_EQ(lobby->y(), table->y()) << where.toStdString();

    ASSERT_NO_FATAL_FAILURE(askToBreakOff(m));
    kv::QuestionPanel* question = table->questionPanel();
    screenshot(QStringLiteral("table-dragged-right-with-panel-on-its-left"));
    // The question's keys and the menu bar stand on the screen; the side
    // keys "F8" and "R" too, once shown, where it is wide enough (on 1024
    // pixels they stand past its right edge).
    const std::vector<QWidget*> controls{question->yesButton(), question->noButton(), table->menuBarLabel(0),
                                         table->menuBarLabel(1), table->menuBarLabel(2)};
    for (QWidget* control : controls) {
        EXPECT_TRUE(shows(control)) << control->metaObject()->className() << " at " << onScreen(control).x();
        EXPECT_TRUE(takesItsClicks(control, lobby));
    }
    for (const int key : {2, 3})
        if (table->sideButton(key)->isVisible() && shows(table->sideButton(key))) {
            EXPECT_TRUE(takesItsClicks(table->sideButton(key), lobby));
        }
    ASSERT_NO_FATAL_FAILURE(answerNoByAClick(m, lobby));

    ASSERT_TRUE(dragTable(table, placed - table->pos())) << table->x() << "," << table->y();
    EXPECT_EQ(lobby->pos(), panelPlaced);
    expectPanelClearOfTheButtons(table, lobby);
}

// The member drags the table right to x = 250 and then to 350. On a
// 1024-pixel screen neither side of it has room for the panel there, and the
// panel at the screen's right edge would cover the table's question and
// call buttons: the panel leaves the table instead (on a wider screen it may
// stay over the table, clear of them). At his turn, each call button on the
// screen takes the pointer in every row; " Preferans " → "Prekid partije"
// shows its question whole, and "Ne" takes the click and answers it.
TEST_F(ScreensE2E, ThePanelLeavesTheQuestionAndTheCallButtonsOfATableDraggedBetween)
{
    Member& m = players[1];
    ASSERT_NO_FATAL_FAILURE(join(m, QStringLiteral("Mira"), 72));
    ASSERT_NO_FATAL_FAILURE(seatWithThePartners(m));
    kv::F9* lobby = m.client->lobby().existingWindow();
    kv::Form1* table = m.table();
    // The game waits for him: the call buttons stay as they are.
    ASSERT_TRUE(kvtest::waitUntil([&] { return m.engine().Moze == kv::TurnLight::MyTurn; }, 20000)) << trace();
    for (const int x : {250, 350}) {
        SCOPED_TRACE("the table dragged to x = " + std::to_string(x));
        ASSERT_TRUE(dragTable(table, QPoint(area().left() + x - table->x(), 0))) << table->x();
        int calls = 0;
        for (int i = 0; i <= 5; ++i) {
            QWidget* call = table->callButton(i);
            if (!call->isVisible() || !shows(call))
                continue;
            ++calls;
            EXPECT_TRUE(takesItsClicks(call, lobby)) << "the call button " << i;
        }
        EXPECT_GE(calls, 2);

        ASSERT_NO_FATAL_FAILURE(askToBreakOff(m));
        kv::QuestionPanel* question = table->questionPanel();
        if (x == 250)
            screenshot(QStringLiteral("table-dragged-to-x-250-with-panel"));
        const std::vector<QWidget*> controls{question->question(), question->yesButton(), question->noButton()};
        for (QWidget* control : controls) {
            EXPECT_TRUE(shows(control)) << control->metaObject()->className() << " at " << onScreen(control).x();
            EXPECT_TRUE(takesItsClicks(control, lobby));
        }
        ASSERT_NO_FATAL_FAILURE(answerNoByAClick(m, lobby));
    }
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
    ASSERT_NO_FATAL_FAILURE(seatWithThePartners(m));
    kv::F9* lobby = m.client->lobby().existingWindow();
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
    ASSERT_TRUE(choosePanelItem(m));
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
    if (!onX())
        GTEST_SKIP() << "the offscreen platform keeps no stacking of windows";
    Member& m = players[1];
    ASSERT_NO_FATAL_FAILURE(join(m, QStringLiteral("Ema"), 65));
    ASSERT_NO_FATAL_FAILURE(seatWithThePartners(m));
    kv::F9* lobby = m.client->lobby().existingWindow();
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

// Where the record notice stands over the table (its place in the table's
// pixels), what it hides of what the member plays or reads there: every
// control of the table shown under it (the previous-hands frame and the
// saved games' list aside, and what the frame stands over, which the member
// does not see), and the parts of the frame that he reads. Empty when it
// hides nothing.
QStringList hiddenByNotice(const kv::Form1* table, const QWidget* notice)
{
    const QRect at = notice->geometry();
    const QWidget* frame = table->findChild<kv::ReplayFrame*>();
    const QWidget* list = table->findChild<kv::ReviewFrame*>();
    const bool frameShown = frame && frame->isVisible();
    const auto where = [](const QRect& r) {
        return QStringLiteral(" at %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QStringList hidden;
    for (const QObject* o : table->children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (!w || w == notice || w == frame || w == list || !w->isVisible() || !w->geometry().intersects(at))
            continue;
        if (frameShown && frame->geometry().intersects(w->geometry()))
            continue;
        // The card grids of play belong to the felt the view covers; at
        // scale 1.2 the view draws smaller and leaves the right player's
        // open hand beside it.
        if (frameShown && qobject_cast<const QTableWidget*>(w))
            continue;
        const QLabel* label = qobject_cast<const QLabel*>(w);
        hidden << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName()
                      + (label ? QStringLiteral(" \"") + label->text() + QLatin1Char('"') : QString())
                      + where(w->geometry());
    }
    if (frameShown)
        for (const QRect& part : static_cast<const kv::ReplayFrame*>(frame)->readParts())
            if (part.translated(frame->pos()).intersects(at))
                hidden << QStringLiteral("the previous-hands frame's part") + where(part.translated(frame->pos()));
    return hidden;
}

// The notice stands on the table's felt below its top band, on the screen,
// clear of the docked panel, and hides nothing the member plays or reads
// once the cards moving over the felt stand still.
::testing::AssertionResult inSightOnTheFelt(const kv::Form1* table, const QWidget* notice, const QWidget* panel)
{
    const QRect at(notice->mapToGlobal(QPoint(0, 0)), notice->size());
    const auto drawnRegion = [](const QWidget* w) {
        return (w->mask().isEmpty() ? QRegion(w->rect()) : w->mask()).translated(w->pos());
    };
    const QString where = QStringLiteral("the notice at %1,%2 %3x%4 of the screen")
                              .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height());
    if (!QGuiApplication::primaryScreen()->availableGeometry().contains(at))
        return ::testing::AssertionFailure() << where.toStdString() << " runs off the screen's free area";
    if (drawnRegion(table).intersected(at) != QRegion(at))
        return ::testing::AssertionFailure() << where.toStdString() << " runs off the table";
    if (notice->y() <= table->menuBarLabel(0)->geometry().bottom())
        return ::testing::AssertionFailure() << where.toStdString() << " stands on the table's top band";
    if (panel->isVisible() && drawnRegion(panel).intersects(at))
        return ::testing::AssertionFailure() << where.toStdString() << " meets the panel";
    // The players' photos stand over the table.
    for (const kv::PhotoWindow* photo : photosShown())
        if (photo && photo->frameGeometry().intersects(at))
            return ::testing::AssertionFailure() << where.toStdString() << " lies under a player's photo";
    // Cards sliding across the felt (a trick taken, a talon shown) pass it.
    QStringList hidden;
    if (!kvtest::waitUntil([&] { return (hidden = hiddenByNotice(table, notice)).isEmpty(); }, 3000))
        return ::testing::AssertionFailure() << where.toStdString() << " stands over "
                                             << hidden.join(QStringLiteral("; ")).toStdString();
    return ::testing::AssertionSuccess();
}

// A hand the disk refuses is told on the table's felt, where the member sees
// it with the panel docked over the table's right part (on 1024 × 768 and on
// the lower free areas the table's chat lies under the panel) and where it
// hides nothing he plays or reads: in play below the report lines, between
// the other seats' labels; in the previous-hands view (F8), which covers
// that felt, right of its seat rows. Every row of the notice stands on the
// screen and takes his click, not the panel's, and the click puts it away.
// With room again, the next hand writes both hands. The notice goes with its
// game: a hand refused again and kept at the game's end is named in the
// lobby, and the saved-games review then opened on the table window shows no
// notice.
TEST_F(ScreensE2E, AHandTheDiskRefusedIsToldOnTheFeltInSightBesideThePanel)
{
    Member& m = players[1];
    ASSERT_NO_FATAL_FAILURE(join(m, QStringLiteral("Zora"), 83));
    ASSERT_NO_FATAL_FAILURE(seatWithThePartners(m));
    kv::F9* lobby = m.client->lobby().existingWindow();
    kv::Form1* table = m.table();
    // The game's file cannot be made: a folder stands at its name.
    ASSERT_TRUE(kvtest::waitUntil([&] {
        const kv::GameFileParts parts = kv::ParseGameFileName(m.engine().ReviewFileName);
        return !parts.Names[1].isEmpty() && !parts.Names[2].isEmpty() && !parts.Names[3].isEmpty();
    })) << trace();
    const QString file = QDir(kv::HandRecordFolder(m.g().window.DataFolder))
                             .filePath(kv::FileSafeName(m.engine().ReviewFileName));
    ASSERT_TRUE(QDir().mkpath(file));
    ASSERT_TRUE(passToTheHandsEnd({&m})) << trace();
    QLabel* notice = table->recordNotice();
    ASSERT_TRUE(kvtest::waitUntil([&] { return notice->isVisible(); })) << trace();
    EXPECT_EQ(notice->text(), QStringLiteral("Ruka 1 nije upisana: disk je ne prima. Čuva se dok se na disku ne "
                                             "oslobodi mesto."));
    EXPECT_EQ(m.g().table.HandNumber, 1);
    EXPECT_TRUE(inSightOnTheFelt(table, notice, lobby)) << "in play";
    EXPECT_TRUE(takesItsClicks(notice, lobby)) << "in play";
    screenshot(QStringLiteral("table-record-notice"));

    // "F8": the previous-hands view covers the felt of play; the other two
    // players' photos stand over its first row.
    ASSERT_TRUE(kvtest::waitUntil([&] { return photosShown().size() >= 2; })) << trace();
    auto* replay = table->findChild<kv::ReplayFrame*>();
    ASSERT_TRUE(replay);
    m.press(table->sideButton(2));
    ASSERT_TRUE(kvtest::waitUntil([&] { return replay->isVisible(); }));
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(inSightOnTheFelt(table, notice, lobby)) << "in the previous-hands view";
    EXPECT_TRUE(takesItsClicks(notice, lobby)) << "in the previous-hands view";
    screenshot(QStringLiteral("table-record-notice-previous-hands"));
    m.press(table->sideButton(2));
    ASSERT_TRUE(kvtest::waitUntil([&] { return !replay->isVisible(); }));
    kvtest::click(notice);
    EXPECT_TRUE(kvtest::waitUntil([&] { return !notice->isVisible(); }));

    ASSERT_TRUE(QDir(file).removeRecursively());
    m.press(table->callButton(0));
    ASSERT_TRUE(kvtest::waitUntil([&] { return m.g().table.HandNumber == 1 && !offersHandEnd(m); })) << trace();
    ASSERT_TRUE(passToTheHandsEnd({&m})) << trace();
    EXPECT_EQ(m.g().table.HandNumber, 2);
    EXPECT_EQ(kv::HandRecordCount(file), 2);
    EXPECT_TRUE(notice->text().isEmpty());

    // The disk refuses the third hand, and the game ends with it kept.
    ASSERT_TRUE(QFile::rename(file, file + QStringLiteral(".moved")));
    ASSERT_TRUE(QDir().mkpath(file));
    m.press(table->callButton(0));
    ASSERT_TRUE(kvtest::waitUntil([&] { return m.g().table.HandNumber == 2 && !offersHandEnd(m); })) << trace();
    ASSERT_TRUE(passToTheHandsEnd({&m})) << trace();
    ASSERT_TRUE(kvtest::waitUntil([&] { return notice->isVisible(); })) << trace();
    EXPECT_TRUE(notice->text().startsWith(QStringLiteral("Ruka 3 nije upisana"))) << notice->text().toStdString();
    EXPECT_TRUE(inSightOnTheFelt(table, notice, lobby)) << "in play";
    ASSERT_TRUE(chooseFromTableMenu(m, QStringLiteral("Predloži ZAVRŠETAK partije"))) << trace();
    ASSERT_TRUE(kvtest::waitUntil([&] { return inLobby(m) && !table->isVisible(); }, 20000)) << trace();
    EXPECT_TRUE(m.lobbyText().contains(QStringLiteral("Ruka 3 partije"))) << m.lobbyText().toStdString();

    // The saved-games review on the table window, the lobby docked beside
    // it: no notice of the ended game.
    click(lobby->menuLabel(4));
    ASSERT_TRUE(kvtest::choose(lobby->menus().menu(kv::LobbyMenu::Zevak1), QStringLiteral("Pregled partija...")));
    ASSERT_TRUE(kvtest::waitUntil([&] { return table->isVisible() && replay->isVisible(); }));
    EXPECT_EQ(m.g().session.ReviewMode, 2);
    EXPECT_TRUE(lobby->isVisible());
    kvtest::settleEvents();
    EXPECT_FALSE(notice->isVisible()) << "in the saved-games review: " << notice->text().toStdString();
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
