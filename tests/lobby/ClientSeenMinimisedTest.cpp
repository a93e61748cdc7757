// A window is minimised for the client when the member sees it so: the
// window manager may hold a window minimised while Qt counts it normal (it
// missed the window manager's report under load). Presence, the club's
// notices and the notification area's restore take such a window for
// minimised; and a game that ends while the table is minimised brings back
// the lobby that went away with it, without telling the club the member is
// away. A table hidden in the notification area is minimised for the game,
// and the windows hidden there come back to the task bar when the area goes.
// On a real client whose window manager is a stand-in that holds the
// windows a test names minimised, and that gives the keyboard to the program
// or to another one. The table's chat input takes the focus the spectator
// mark gives it without bringing the table forward from another program or
// back from minimised; the windows a server's message shows or brings
// forward take the keyboard only while the member works in the program, and
// those the notification area's icon brings back take it.
#include "app/client/Client.h"
#include "app/client/KeyboardRule.h"
#include "app/client/ClientLobby.h"
#include "app/client/ClientReports.h"
#include "app/client/ClientTrayWatch.h"
#include "app/client/TableLobbySwitch.h"
#include "chat/ui/ChatPaneRenderer.h"
#include "engine/TableEngine.h"
#include "lobby/ui/F9.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "support/ClientFakes.h"
#include "support/TestSupport.h"
#include "shell/ui/TitleButton.h"
#include "table/ui/Form1.h"

#include <QApplication>
#include <QLineEdit>
#include <QSet>
#include <functional>
#include <optional>
#include <utility>
#include <QTextEdit>
#include <QWindow>
#include <gtest/gtest.h>

using namespace kv;

namespace {

// The window manager: holds minimised the windows in `iconic` whatever Qt
// believes, records the windows the client asks back past Qt, and gives the
// keyboard focus to the program, or to another one where `programActive` is
// false.
class HeldWindows final : public WindowManagerState {
public:
    QSet<const QWidget*> iconic;
    QList<const QWidget*> askedBack;
    bool active = true;
    bool heldIconic(const QWidget& window) const override { return iconic.contains(&window); }
    void askToComeBack(QWidget& window) override { askedBack << &window; }
    bool programActive() const override { return active; }
};

// Counts the times a window is raised.
class RaiseCounter final : public QObject {
public:
    explicit RaiseCounter(QWidget* window) { window->installEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::ZOrderChange)
            ++count;
        return false;
    }
};

// The client's windows as they are shown: each asks to come up with the
// keyboard or without it (Qt's property of its native window, which the
// window manager reads as the window is mapped). A window of the program
// that shows under a window manager may become the active one: from the
// first show on, the stand-in window manager answers so.
class ShownWindows final : public QObject {
public:
    explicit ShownWindows(HeldWindows& wm) : wm_(wm) { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    QStringList shows;  // "Form1 without the keyboard", "F9 with the keyboard"

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        auto* w = qobject_cast<QWidget*>(watched);
        if (e->type() != QEvent::Show || !w || !w->isWindow())
            return false;
        const QWindow* native = w->windowHandle();
        const bool without = native && native->property("_q_showWithoutActivating").toBool();
        shows << QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1)
                     + (without ? QStringLiteral(" without") : QStringLiteral(" with")) + QStringLiteral(" the keyboard");
        wm_.active = true;
        return false;
    }

private:
    HeldWindows& wm_;
};

struct MinimisedClient {
    explicit MinimisedClient(bool notificationArea = true)
    {
        ClientOptions o;
        o.dataFolder = home.path();
        o.programFolder = kvtest::assetsDir();
        o.endProgram = [] {};
        auto s = std::make_unique<kvtest::OfflineSocket>();
        socket = s.get();
        o.socket = std::move(s);
        o.tray = kvtest::recordingTray(&tray);
        auto w = std::make_unique<HeldWindows>();
        wm = w.get();
        o.windowManager = std::move(w);
        client = std::make_unique<Client>(std::move(o));
        client->server.connection().setManualTimers(true);
        tray->desktopTray = notificationArea;
        // The table window's start-up adds the tray icon and connects.
        table = qobject_cast<Form1*>(client->tableWindow());
        client->showTableWindow();
        client->g.session.IsConnected = true;
        client->g.session.UserName = QStringLiteral("Ana");
        lobby = client->lobby().window();
        client->lobby().show();
    }
    // At seat 1 of a table, the lobby docked beside it as its panel.
    void seatWithPanel()
    {
        client->g.session.IsAtTable = true;
        client->g.session.MySeat = 1;
        client->lobbySwitch().PrepareTableView();
        client->lobbySwitch().DockLobbyPanel();
    }
    void receive(const QString& message) { client->server.dispatcher().DispatchServerMessages(message + MsgEnd()); }
    QString pane0() const { return ChatPanePlainText(*lobby->chatPane(0)); }
    QStringList balloons() const { return tray->calls.filter(QStringLiteral("balloon:")); }

    kvtest::ScratchDir home;
    kvtest::OfflineSocket* socket = nullptr;
    kvtest::RecordingTray* tray = nullptr;
    HeldWindows* wm = nullptr;
    std::unique_ptr<Client> client;
    Form1* table = nullptr;
    F9* lobby = nullptr;
};

}  // namespace

// A spectator's table that the window manager holds minimised, Qt counting it
// normal: a member's departure is written in the lobby as it is while the
// table is out of view, an invitation comes with a balloon, and the
// notification area's icon asks the window manager for the table itself. A
// lobby held so takes an arrival's balloon.
TEST(ClientSeenMinimised, AWindowTheWindowManagerHoldsMinimisedIsMinimised)
{
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held minimised" : "in view");
        MinimisedClient c;
        c.client->g.session.IsSpectating = true;
        if (held)
            c.wm->iconic = {c.table};
        ASSERT_TRUE(c.table->isVisible());
        ASSERT_FALSE(c.table->isMinimized());

        c.receive(QStringLiteral("F01Mika"));
        EXPECT_EQ(c.pane0().contains(QStringLiteral("<< Mika")), held) << c.pane0().toStdString();
        c.receive(QStringLiteral("A:0001003Mika"));
        const QStringList invited = c.balloons().filter(QStringLiteral("balloon:Poziv za igru od: Mika"));
        EXPECT_EQ(invited.size(), held ? 1 : 0) << c.tray->calls.join(QLatin1Char('|')).toStdString();

        c.tray->LeftClick();
        EXPECT_EQ(c.wm->askedBack, held ? QList<const QWidget*>{c.table} : QList<const QWidget*>{});
    }
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "the lobby held minimised" : "the lobby in view");
        MinimisedClient c;
        c.table->hide();
        c.client->g.settings.Notifications = QStringLiteral("111");
        if (held)
            c.wm->iconic = {c.lobby};
        c.receive(QStringLiteral("E3-00Zoki"));
        EXPECT_EQ(c.balloons().join(QLatin1Char('|')).toStdString(), held ? "balloon:Prijavljuje se: Zoki" : "");
    }
}

// The game ends while the table is minimised by its "_" (into the
// notification area where there is one): the panel that went away with the
// table is the lobby the member left in view, and comes back whole, with no
// "away" (Chr(1) "0") for the club. A panel the member had minimised himself
// stays away, and the club hears he is away.
TEST(ClientSeenMinimised, AGameThatEndsWhileThePanelIsAwayWithItsTable)
{
    const QString away = QString(Chr(1)) + QStringLiteral("0");
    for (const bool tray : {false, true}) {
        for (const bool minimisedByMember : {false, true}) {
            SCOPED_TRACE(std::string(tray ? "with a tray, " : "without a tray, ")
                         + (minimisedByMember ? "the panel minimised by the member" : "the panel in view"));
            MinimisedClient c(tray);
            TableLobbySwitch& sw = c.client->lobbySwitch();
            c.seatWithPanel();
            ASSERT_TRUE(c.lobby->isVisible());
            if (minimisedByMember) {
                kvtest::clickWidget(c.lobby->minimizeButton());
                ASSERT_TRUE(c.lobby->isMinimized());
            }
            kvtest::clickWidget(c.table->minimiseButton());
            ASSERT_TRUE(kvtest::waitUntil([&] { return c.client->tableWindowMinimised(); }));
            ASSERT_TRUE(c.client->lobbyWindowMinimised());
            c.socket->written.clear();

            sw.Form1uF9Igrac();
            EXPECT_FALSE(c.table->isVisible());
            EXPECT_EQ(c.socket->requests().contains(away), minimisedByMember)
                << c.socket->requests().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(c.lobby->isVisible() && !c.client->lobbyWindowMinimised(), !minimisedByMember);
        }
    }
}

// The spectator mark on the member's own name gives the table's chat input
// the focus. The table comes forward, active, only while the member works in
// the program (the case that shows the mark reaches the table): with another
// program's window active the table is neither raised nor made active (the
// input is the table's focus for the member's return), and a table away from
// the screen, minimised by its "_" or by the window manager, or in the
// notification area, stays away and untouched.
TEST(ClientTableChatFocus, TheOwnSpectatorMarkTakesNoFocusFromAnotherProgram)
{
    enum class Away { No, Minimised, HeldMinimised, InTray };
    struct Case {
        const char* what;
        bool programActive;
        Away away;
        bool forward;  // raised, active, the input focused
    };
    const Case cases[] = {
        {"the member in the program", true, Away::No, true},
        {"another program active", false, Away::No, false},
        {"the table minimised by its \"_\"", true, Away::Minimised, false},
        {"the table held minimised by the window manager", true, Away::HeldMinimised, false},
        {"the table in the notification area", true, Away::InTray, false},
        {"the table minimised, another program active", false, Away::Minimised, false},
    };
    // Game 100001's number in digit pairs.
    const QString game = QString(Chr(10)) + Chr(0) + Chr(1);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        MinimisedClient c(/*notificationArea=*/k.away == Away::InTray);
        c.client->g.session.IsSpectating = true;
        // The table alone: offscreen its panel, minimised with it, is
        // reported back on the screen and would bring the table back.
        c.client->lobbySwitch().PrepareTableView();
        // The watched table's chat input is open.
        c.client->tableEngine().Text1.Enabled = true;
        c.table->render();
        QLineEdit* input = c.table->chatInput();
        ASSERT_TRUE(input->isEnabled());
        if (k.away == Away::Minimised || k.away == Away::InTray) {
            kvtest::clickWidget(c.table->minimiseButton());
            ASSERT_TRUE(kvtest::waitUntil([&] { return c.client->tableWindowMinimised(); }));
            ASSERT_EQ(c.client->g.window.TableInTray, k.away == Away::InTray);
        } else if (k.away == Away::HeldMinimised) {
            c.wm->iconic = {c.table};
        }
        // A window of the test's own holds Qt's activation, so that the
        // table's shows.
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        ASSERT_TRUE(kvtest::waitUntil([&] { return QApplication::activeWindow() == &elsewhere; }));
        input->clearFocus();
        c.wm->active = k.programActive;
        const bool minimised = c.table->isMinimized();
        const bool visible = c.table->isVisible();
        RaiseCounter raised(c.table);

        c.receive(QStringLiteral("AI") + game + QStringLiteral("Ana"));
        if (k.forward)
            EXPECT_TRUE(kvtest::waitUntil([&] { return c.table->isActiveWindow() && input->hasFocus(); }));
        else
            kvtest::settleEvents();

        EXPECT_EQ(raised.count > 0, k.forward);
        EXPECT_EQ(QApplication::activeWindow() == c.table, k.forward);
        EXPECT_EQ(c.table->focusWidget() == input, k.away == Away::No);
        EXPECT_EQ(c.table->isMinimized(), minimised);
        EXPECT_EQ(c.table->isVisible(), visible);
        EXPECT_EQ(c.client->tableWindowMinimised(), k.away != Away::No);
        EXPECT_TRUE(c.wm->askedBack.isEmpty());
    }
}

// A table hidden in the notification area is minimised, whichever way it
// went there (its "_", or minimised by the window system and then hidden):
// when another player pauses too long and the server breaks the game off,
// the member goes back to the club ("A") and sees the whole lobby, as from
// a table in view. Back in the lobby, the hidden table is in view no more.
TEST(ClientSeenMinimised, ATableInTheNotificationAreaIsMinimisedWhenTheGameIsBrokenOff)
{
    struct Route {
        const char* what;
        std::function<void(Form1&)> hide;
    };
    const Route routes[] = {
        {"its \"_\"", [](Form1& t) { kvtest::clickWidget(t.minimiseButton()); }},
        {"the window system", [](Form1& t) { t.showMinimized(); }},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.what);
        MinimisedClient c;
        Globals& g = c.client->g;
        c.seatWithPanel();
        c.table->pauseFactor = 0;
        route.hide(*c.table);
        ASSERT_TRUE(kvtest::waitUntil([&] { return g.window.TableInTray && c.table->isHidden(); }));
        EXPECT_TRUE(c.table->IsTableWindowInView());
        c.socket->written.clear();

        // Seat 2 paused longer than three minutes.
        c.receive(Chr(223) + QStringLiteral("K2"));
        EXPECT_TRUE(c.socket->requests().contains(QStringLiteral("A")))
            << c.socket->requests().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(g.session.IsAtTable);
        EXPECT_TRUE(c.lobby->isVisible() && !c.client->lobbyWindowMinimised());
        EXPECT_FALSE(c.table->isVisible());
        EXPECT_FALSE(g.window.TableInTray);
        EXPECT_FALSE(c.table->IsTableWindowInView());
    }
}

// Whether the table is in view, every reader asks the client's one answer:
// the table's engine (through the window), the session, the lobby, the club's
// messages and the competitions menu. Shown, or minimised however (its "_"
// to the task bar or into the notification area, the window system's
// minimise, the window manager holding it minimised behind Qt's back), the
// table is in view; hidden for the lobby, from view or from the notification
// area, it is not.
TEST(ClientSeenMinimised, EveryReaderOfTheTablesViewHasTheClientsOneAnswer)
{
    enum class Away { No, Minimised, HeldMinimised, InTray, InTrayByTheWindowSystem };
    struct Case {
        const char* what;
        Away away;
        bool leaves;  // then the member goes back to the lobby
        bool inView;
    };
    const Case cases[] = {
        {"shown", Away::No, false, true},
        {"minimised by its \"_\" to the task bar", Away::Minimised, false, true},
        {"held minimised by the window manager", Away::HeldMinimised, false, true},
        {"in the notification area by its \"_\"", Away::InTray, false, true},
        {"in the notification area, minimised by the window system", Away::InTrayByTheWindowSystem, false, true},
        {"hidden for the lobby", Away::No, true, false},
        {"hidden for the lobby from the notification area", Away::InTray, true, false},
        {"hidden for the lobby from the task bar", Away::Minimised, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        MinimisedClient c(/*notificationArea=*/k.away == Away::InTray || k.away == Away::InTrayByTheWindowSystem);
        Client& client = *c.client;
        client.g.session.IsAtTable = true;
        client.g.session.MySeat = 1;
        client.lobbySwitch().PrepareTableView();
        switch (k.away) {
        case Away::No: break;
        case Away::Minimised:
        case Away::InTray: kvtest::clickWidget(c.table->minimiseButton()); break;
        case Away::HeldMinimised: c.wm->iconic = {c.table}; break;
        case Away::InTrayByTheWindowSystem: c.table->showMinimized(); break;
        }
        const bool inTray = k.away == Away::InTray || k.away == Away::InTrayByTheWindowSystem;
        ASSERT_TRUE(kvtest::waitUntil(
            [&] { return client.g.window.TableInTray == inTray && c.table->isHidden() == inTray; }));
        if (k.leaves)
            client.lobbySwitch().Form1uF9Igrac();
        kvtest::settleEvents();

        EXPECT_EQ(client.tableWindowInView(), k.inView);
        EXPECT_EQ(client.tableEngine().view().IsTableWindowInView(), k.inView);
        EXPECT_EQ(client.sessionView.IsTableWindowShown(), k.inView);
        EXPECT_EQ(static_cast<const LobbyWindowHost&>(client.lobby()).IsTableWindowShown(), k.inView);
        EXPECT_EQ(client.clubView.TableInView(), k.inView);
        EXPECT_EQ(static_cast<const LeagueCupMenusHost&>(client.reports()).TableShownOrMinimized(), k.inView);
    }
}

// The notification area goes while a window is hidden in it: within the
// check's second the window stands in the task bar, minimised, as its "_"
// leaves it on a desktop without one, and the server hears nothing of it.
// The check runs only while a window is hidden there, and again each second
// while the area stays. The table goes there by its "_", or minimised by the
// window system and then hidden (where only its mark of the notification
// area brings it back). (The table with its panel, which the offscreen
// platform counts on the screen however minimised, under a window manager:
// NotificationAreaE2E.)
TEST(ClientSeenMinimised, AWindowHiddenInANotificationAreaThatGoesComesBackToTheTaskBar)
{
    enum class Route { TablesMinimise, WindowSystem, LobbysMinimise };
    const std::pair<Route, const char*> routes[] = {
        {Route::TablesMinimise, "the table by its \"_\""},
        {Route::WindowSystem, "the table minimised by the window system"},
        {Route::LobbysMinimise, "the lobby by its \"_\""},
    };
    for (const auto& [way, what] : routes) {
        SCOPED_TRACE(what);
        const Route route = way;
        const bool atTable = route != Route::LobbysMinimise;
        MinimisedClient c;
        Globals& g = c.client->g;
        ClientTrayWatch& watch = c.client->trayWatch();
        QWidget* window = c.lobby;
        if (atTable) {
            g.session.IsAtTable = true;
            g.session.MySeat = 1;
            c.client->lobbySwitch().PrepareTableView();  // the lobby hidden
            window = c.table;
        } else {
            c.table->hide();
        }
        const auto hide = [&] {
            if (route == Route::WindowSystem)
                c.table->showMinimized();
            else
                kvtest::clickWidget(atTable ? c.table->minimiseButton() : c.lobby->minimizeButton());
            return kvtest::waitUntil([&] { return window->isHidden() && watch.checking(); });
        };
        kvtest::settleEvents();
        EXPECT_FALSE(watch.checking()) << "checked with nothing in the notification area";
        ASSERT_TRUE(hide());
        EXPECT_EQ(watch.intervalMs(), 1000);
        // Brought back by the icon: the check stops.
        c.tray->LeftClick();
        EXPECT_TRUE(kvtest::waitUntil([&] { return window->isVisible() && !watch.checking(); }));

        ASSERT_TRUE(hide());
        c.socket->written.clear();
        // A check finds the area still there: the window stays in it.
        kvtest::settleEvents();
        const int asked = c.tray->asked;
        ASSERT_TRUE(kvtest::waitUntil([&] { return c.tray->asked > asked; }, 3000)) << "no check ran";
        kvtest::settleEvents();
        EXPECT_TRUE(window->isHidden());
        EXPECT_TRUE(g.window.TableInTray || g.window.LobbyInTray);
        c.tray->desktopTray = false;
        ASSERT_TRUE(kvtest::waitUntil([&] { return window->isVisible() && window->isMinimized(); }, 3000));
        EXPECT_FALSE(g.window.TableInTray || g.window.LobbyInTray);
        EXPECT_TRUE(kvtest::waitUntil([&] { return !watch.checking(); }));
        kvtest::settleEvents();
        EXPECT_TRUE(window->isMinimized());
        EXPECT_EQ(c.socket->requests(), QStringList());
    }
}

// The windows a server's message shows take the keyboard only while the
// member works in the program (a window of it active as the message came);
// otherwise each asks to come up without it. The way back to the lobby
// shows the table a moment and then the lobby, and asks once, before the
// table's show can make the program active; while he works elsewhere the
// table, hidden again at once, stays off the screen: the break-off of a game
// whose table is in the notification area, the game's start in the lobby,
// and the login dialog the server asks for.
TEST(ClientKeyboard, AServersMessageShowsWindowsWithTheKeyboardOnlyWhileTheMemberWorksInTheProgram)
{
    struct Case {
        const char* what;
        std::function<void(MinimisedClient&)> arrange;
        QString message;
        QStringList shown;
        // Where another program is active; as `shown` when empty.
        QStringList shownElsewhere = {};
    };
    const Case cases[] = {
        {"a break-off with the table in the notification area",
         [](MinimisedClient& c) {
             c.seatWithPanel();
             c.table->pauseFactor = 0;
             kvtest::clickWidget(c.table->minimiseButton());
             ASSERT_TRUE(kvtest::waitUntil([&] { return c.client->g.window.TableInTray && c.table->isHidden(); }));
             ASSERT_FALSE(c.lobby->isVisible());
         },
         // Seat 2 paused longer than three minutes: the server breaks the
         // game off.
         Chr(223) + QStringLiteral("K2"), {QStringLiteral("Form1"), QStringLiteral("F9")}, {QStringLiteral("F9")}},
        {"the game's start in the lobby", [](MinimisedClient& c) { c.table->hide(); },
         // Seat 1 of a new game, 100001.
         QStringLiteral("Y1") + PackDigitPairs(QStringLiteral("00010000100000")), {QStringLiteral("Form1")}},
        {"the login dialog", [](MinimisedClient&) {}, QStringLiteral("R"), {QStringLiteral("Form8")}},
    };
    for (const bool active : {true, false})
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.what) + (active ? ", the member in the program" : ", another program active"));
            MinimisedClient c(/*notificationArea=*/true);
            ASSERT_NO_FATAL_FAILURE(k.arrange(c));
            kvtest::settleEvents();
            c.wm->active = active;
            ShownWindows shown(*c.wm);
            c.receive(k.message);
            QStringList expected;
            for (const QString& window : active || k.shownElsewhere.isEmpty() ? k.shown : k.shownElsewhere)
                expected << window + (active ? QStringLiteral(" with") : QStringLiteral(" without"))
                                + QStringLiteral(" the keyboard");
            EXPECT_EQ(shown.shows.join(QLatin1String(", ")).toStdString(), expected.join(QLatin1String(", ")).toStdString());
        }
}

// At the member's turn the engine brings the table to the front: raised
// always, and made the active window only while the member works in the
// program. (A window of the test's own holds Qt's activation, so that the
// table's shows.)
TEST(ClientKeyboard, TheTurnLightRaisesTheTableAndTakesTheKeyboardOnlyWhileTheMemberWorksInTheProgram)
{
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active ? "the member in the program" : "another program active");
        MinimisedClient c;
        c.seatWithPanel();
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        ASSERT_TRUE(kvtest::waitUntil([&] { return QApplication::activeWindow() == &elsewhere; }));
        c.wm->active = active;
        RaiseCounter raised(c.table);

        c.client->tableEngine().ShowTurnLight();
        if (active)
            EXPECT_TRUE(kvtest::waitUntil([&] { return c.table->isActiveWindow(); }));
        else
            kvtest::settleEvents();
        EXPECT_GT(raised.count, 0);
        EXPECT_EQ(QApplication::activeWindow() == c.table, active);
    }
}

// A step within a running one (set off by a window's event that the running
// step's own show or restore brings) follows the running step's answer:
// whatever the window manager says meanwhile (the outer step's own windows
// may have made the program active, or the member may have switched to
// another program) and whatever the inner step would answer alone (a
// member's click takes the keyboard). The running step keeps its answer
// once the inner one ends; outside a step the window manager is asked at
// the time.
TEST(ClientKeyboard, AStepWithinARunningStepFollowsTheRunningStepsAnswer)
{
    enum class Kind { Step, MembersClick };
    struct Case {
        const char* what;
        Kind outer;
        bool activeAtOuter;  // the program active as the running step began
        Kind inner;
        bool activeAtInner;  // ... and as the inner one began
        bool takes;
    };
    const Case cases[] = {
        {"a step within a step, the program active meanwhile", Kind::Step, false, Kind::Step, true, false},
        {"a step within a step, another program active meanwhile", Kind::Step, true, Kind::Step, false, true},
        {"a member's click within a step of another program's time", Kind::Step, false, Kind::MembersClick, false,
         false},
        {"a member's click within a step, the program active meanwhile", Kind::Step, false, Kind::MembersClick, true,
         false},
        {"a step within a member's click", Kind::MembersClick, false, Kind::Step, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        HeldWindows wm;
        KeyboardRule rule(wm);
        QWidget window;
        window.winId();
        std::optional<KeyboardRule::Step> outerStep, innerStep;
        std::optional<KeyboardRule::MembersClick> outerClick, innerClick;
        wm.active = k.activeAtOuter;
        if (k.outer == Kind::Step)
            outerStep.emplace(rule);
        else
            outerClick.emplace(rule);
        wm.active = k.activeAtInner;
        if (k.inner == Kind::Step)
            innerStep.emplace(rule);
        else
            innerClick.emplace(rule);
        EXPECT_EQ(rule.takesKeyboard(), k.takes);
        {
            // A window shown within it asks to come up without the keyboard
            // where the step takes none.
            const KeyboardRule::Showing showing(rule, window);
            EXPECT_EQ(window.windowHandle()->property("_q_showWithoutActivating").toBool(), !k.takes);
        }
        innerStep.reset();
        innerClick.reset();
        EXPECT_EQ(rule.takesKeyboard(), k.takes) << "once the inner step ended";
        outerStep.reset();
        outerClick.reset();
        EXPECT_EQ(rule.takesKeyboard(), k.activeAtInner) << "outside a step";
        wm.active = !k.activeAtInner;
        EXPECT_EQ(rule.takesKeyboard(), !k.activeAtInner) << "outside a step, asked again";
    }
}

// No window of the program is active at a click on the notification area's
// icon, yet it is the member's own: the table and its panel come back with
// the keyboard, and the table comes forward, the active window.
TEST(ClientKeyboard, TheNotificationAreasIconBringsTheTableBackWithTheKeyboard)
{
    MinimisedClient c(/*notificationArea=*/true);
    c.seatWithPanel();
    kvtest::clickWidget(c.table->minimiseButton());
    ASSERT_TRUE(kvtest::waitUntil([&] { return c.client->g.window.TableInTray && c.table->isHidden(); }));
    ASSERT_FALSE(c.lobby->isVisible());
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(kvtest::waitUntil([&] { return QApplication::activeWindow() == &elsewhere; }));
    c.wm->active = false;
    ShownWindows shown(*c.wm);

    c.tray->LeftClick();
    EXPECT_EQ(shown.shows.join(QLatin1String(", ")).toStdString(),
              "Form1 with the keyboard, F9 with the keyboard");
    EXPECT_TRUE(kvtest::waitUntil([&] { return c.table->isActiveWindow(); }));
    kvtest::settleEvents();
    EXPECT_EQ(QApplication::activeWindow(), c.table);
}
