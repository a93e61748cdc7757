// The switch between table and lobby over fake windows: where each window
// goes, what the way back clears and tells the server, and the X11 choice.
#include "RecordingStartPort.h"
#include "TableRig.h"

#include "app/client/DisplayPlatform.h"
#include "app/client/TableLobbySwitch.h"
#include "app/client/WindowPorts.h"
#include "shell/Outlines.h"
#include "table/TableStart.h"

#include <gtest/gtest.h>

#include <string>

using kv::Chr;

namespace {

// A window's state behind any of the switch's ports.
template <typename Port>
struct Fake : Port {
    bool visible = false, minimized = false, maximized = false;
    int l = 0, t = 0, w = 900, h = 600;
    QRect area;   // the screen's area for windows, twips; none by default
    QRect drawn;  // the drawn part; the whole window when not set
    // Where the running step takes no keyboard (the rig's), a minimised
    // window comes back hidden, for the switch's show.
    const bool* takesKeyboard = nullptr;
    int shows = 0;
    bool isVisible() const override { return visible; }
    bool isMinimized() const override { return minimized; }
    bool isNormal() const override { return !minimized && !maximized; }
    void showNormal() override
    {
        if (this->isMinimized() && takesKeyboard && !*takesKeyboard)
            visible = false;
        minimized = maximized = false;
    }
    void show() override
    {
        visible = true;
        ++shows;
    }
    void hide() override { visible = false; }
    int left() const override { return l; }
    int top() const override { return t; }
    int width() const override { return w; }
    int height() const override { return h; }
    void move(int left, int top) override
    {
        l = left;
        t = top;
    }
    void resize(int width, int height) override
    {
        w = width;
        h = height;
    }
    QRect screenArea() const override { return area; }
    QRect drawnPart() const override { return drawn.isNull() ? QRect(0, 0, w, h) : drawn; }
};

using FakeWindow = Fake<kv::WindowPort>;

struct FakeLobby final : Fake<kv::LobbyPort> {
    bool panel = false;
    bool chatEnabled = true;
    int focused = 0;
    int reportPaneClosed = 0, questionPanelHidden = 0, soundPickerReset = 0;
    QString caption;
    QList<QRect> panelParts;  // the outline as the panel; the whole window when not set
    void setPanelShape(bool p) override { panel = p; }
    bool isPanel() const override { return panel; }
    QList<QRect> panelOutline() const override
    {
        return panelParts.isEmpty() ? QList<QRect>{QRect(0, 0, w, h)} : panelParts;
    }
    // `drawn` is the whole lobby's drawn part, whatever its shape.
    QRect wholeDrawnPart() const override { return drawnPart(); }
    void closeReportPane() override { ++reportPaneClosed; }
    void hideQuestionPanel() override { ++questionPanelHidden; }
    QString label2() const override { return caption; }
    void setChatInputEnabled(bool e) override { chatEnabled = e; }
    void focusChatInputIfVisible() override { ++focused; }
    void resetSoundPicker() override { ++soundPickerReset; }
    void raise() override { ++raised; }
    void takeKeyboard() override { ++tookKeyboard; }
    int raised = 0;
    int tookKeyboard = 0;
    // Hidden into the notification area it counts as minimised until it is
    // shown again.
    bool inTray = false;
    bool isMinimized() const override { return minimized || inTray; }
    bool isNormal() const override { return !isMinimized() && !maximized; }
    bool isOnScreen() const override { return visible && !isMinimized(); }
    void show() override
    {
        Fake::show();
        inTray = false;
    }
    void showMinimized() override { visible = minimized = true; }
    void hideIntoTray() override
    {
        visible = false;
        inTray = true;
    }
};

// Loads as the real window's port does: its design size (6000 × 930)
// already scaled for the screen.
struct FakeMessages final : Fake<kv::ServerMessagesPort> {
    const double* dpiScale = nullptr;
    bool loaded = false;
    int loads = 0;
    bool isLoaded() const override { return loaded; }
    void load() override
    {
        loaded = true;
        ++loads;
        w = int(kv::bankersRound(6000 * *dpiScale));
        h = int(kv::bankersRound(930 * *dpiScale));
    }
    void unload() override
    {
        loaded = false;
        visible = false;
    }
};

// The lobby as the member sees it: in the notification area, hidden,
// minimised or normal.
std::string lobbyState(const FakeLobby& l)
{
    if (l.inTray)
        return "tray";
    if (!l.visible)
        return "hidden";
    return l.minimized ? "minimised" : "normal";
}

// The panel beside the shown table as the member left it: "normal",
// "minimised" or "hidden".
void leavePanel(FakeWindow& table, FakeLobby& lobby, const std::string& state)
{
    table.visible = true;
    lobby.panel = true;
    lobby.visible = state != "hidden";
    lobby.minimized = state == "minimised";
}

struct SwitchRig : kvtest::TableRig, kvtest::RecordingStartPort, kv::TableLobbySwitchPort {
    SwitchRig()
    {
        load();
        messages.dpiScale = &g.window.DpiScale;
        table.takesKeyboard = &keyboard;
        lobby.takesKeyboard = &keyboard;
        start = std::make_unique<kv::TableStart>(g, *engine, *session, *settings, sink, random, *this);
        sw = std::make_unique<kv::TableLobbySwitch>(g, *engine, *start, *settings, sink, table, lobby, messages, *this);
    }
    // Twips of a length in pixels at the screen's scale.
    int t(int px) const { return int(kv::bankersRound(px * 15 * g.window.DpiScale)); }
    QRect t(QRect px) const { return QRect(t(px.x()), t(px.y()), t(px.width()), t(px.height())); }
    // The windows of their real sizes and outlines: the table, and the lobby
    // whole and as the panel; at the screen scale `scale`.
    void realWindows(double scale = 1.0)
    {
        g.window.DpiScale = scale;
        table.w = t(944);
        table.h = t(735);
        table.drawn = t(QRect(1, 1, 942, 732));
        lobby.w = t(1159);
        lobby.h = t(735);
        lobby.drawn = t(QRect(1, 1, 1157, 733));
        lobby.panelParts.clear();
        for (const QRect& r : kv::outlineRects(kv::Outline::LobbyPanel))
            lobby.panelParts.append(t(r));
    }
    // TableLobbySwitchPort, recorded.
    void ObrisiGrid2(const QString& game) override { removed << game; }
    void ClosePhotoWindows() override { ++photosClosed; }
    void PhotoWindowsFollowTable(bool away) override { photosAway = away; }
    bool TableAtFirstPlace() const override { return tableAtFirstPlace; }
    bool TakesKeyboard() const override { return keyboard; }
    void GameRecordsLeft() override { ++gamesLeft; }
    int gamesLeft = 0;
    bool tableAtFirstPlace = false;
    // The running step's answer of the client's KeyboardRule.
    bool keyboard = true;
    QStringList removed;
    int photosClosed = 0;
    bool photosAway = false;
    FakeWindow table;
    FakeLobby lobby;
    FakeMessages messages;
    std::unique_ptr<kv::TableStart> start;
    std::unique_ptr<kv::TableLobbySwitch> sw;
};

}  // namespace

TEST(TableLobbySwitch, IntoTheTableWithPanelAndMessagesWindow)
{
    SwitchRig r;
    r.g.window.DpiScale = 1.2;
    r.lobby.minimized = true;
    r.lobby.l = 3000;
    r.lobby.t = 500;
    r.pref(QStringLiteral("Pref"), QStringLiteral("Poruke"), QStringLiteral("1"));
    r.lobby.caption = QStringLiteral("!Pera");
    r.sw->PrepareTableView();
    EXPECT_TRUE(r.table.visible);
    EXPECT_EQ(r.engine->Label7.Caption, QStringLiteral("!Pera"));
    EXPECT_EQ(r.lobby.reportPaneClosed, 1);
    EXPECT_EQ(r.lobby.questionPanelHidden, 1);
    EXPECT_FALSE(r.lobby.minimized);          // restored first
    EXPECT_FALSE(r.lobby.visible);
    EXPECT_FALSE(r.lobby.chatEnabled);
    EXPECT_EQ(r.table.l, 3000);
    // The messages window is scaled, the table moves down under it, the
    // window stands 900 above and 4000 right of the table (times the scale).
    EXPECT_EQ(r.messages.h, 1116);
    EXPECT_EQ(r.table.t, 1116);
    EXPECT_EQ(r.messages.t, 1116 - 1080);
    EXPECT_EQ(r.messages.l, 3000 + 4800);
    EXPECT_TRUE(r.start->menu.mnPorServer.Checked);

    r.sw->DockLobbyPanel();
    EXPECT_TRUE(r.lobby.panel);
    EXPECT_TRUE(r.lobby.visible);
    EXPECT_EQ(r.lobby.l, 3000 + 3540);  // 2950 × 1.2
    EXPECT_EQ(r.lobby.t, r.table.t);

    // Hidden (not unloaded) and shown again: scaled once per load.
    r.messages.hide();
    r.sw->ShowServerMessagesAboveTable();
    EXPECT_EQ(r.messages.h, 1116);
    EXPECT_EQ(r.messages.loads, 1);
}

TEST(TableLobbySwitch, MessagesWindowIsScaledOnlyByItsLoad)
{
    // The real window's port reads the design height 930 times the scale.
    const double scale = 1.5;
    struct NoFocus final : kv::TableChatFocus {
        void FocusTableChat() override {}
    } focus;
    kv::X11WindowManagerState wm;
    const kv::KeyboardRule keyboard(wm);
    kv::ServerMessagesWindowPort real(scale, focus, wm, keyboard);
    real.load();
    EXPECT_EQ(real.height(), 1395);

    SwitchRig r;
    r.g.window.DpiScale = scale;
    r.table.l = 2000;
    r.table.t = 500;
    r.sw->ShowServerMessagesAboveTable();
    EXPECT_EQ(r.messages.h, 1395);
    EXPECT_EQ(r.messages.w, 9000);
    EXPECT_EQ(r.table.t, 1395);  // pushed down by the window's height
    EXPECT_EQ(r.messages.t, 1395 - 1350);
    EXPECT_EQ(r.messages.l, 2000 + 6000);
}

TEST(TableLobbySwitch, MessagesWindowFollowsADraggedTableWithoutPushingIt)
{
    SwitchRig r;
    r.table.l = 1500;
    r.table.t = 2000;
    r.sw->ShowServerMessagesAboveTable();
    EXPECT_EQ(r.table.t, 2000);  // room enough above
    // Dragged up to the screen's top edge: the window follows, the table stays.
    r.table.l = 300;
    r.table.t = 0;
    r.sw->PlaceServerMessages();
    EXPECT_EQ(r.table.t, 0);
    EXPECT_EQ(r.messages.l, 300 + 4000);
    EXPECT_EQ(r.messages.t, -900);
}

TEST(TableLobbySwitch, BackToTheLobby)
{
    struct Case {
        bool spectator;
        bool lobbyMinimized;
        bool expectAway;
    };
    for (const bool keyboard : {true, false})
    for (const Case c : {Case{false, false, false}, Case{false, true, true}, Case{true, true, false}}) {
        SCOPED_TRACE(keyboard ? "a step that takes the keyboard" : "a step that takes none");
        SwitchRig r;
        r.keyboard = keyboard;
        r.g.session.IsAtTable = !c.spectator;
        r.g.session.IsSpectating = c.spectator;
        r.g.session.CurrentGameId = QStringLiteral("123456");
        r.lobby.minimized = c.lobbyMinimized;
        r.table.visible = true;
        r.table.minimized = true;
        r.table.l = 1500;
        r.table.t = 450;
        r.engine->HandState[5] = 2;
        r.g.table.PlayerNames[2] = QStringLiteral("Bora");
        r.start->LkKr[0].Visible = true;
        r.engine->TimerV.Enabled = true;
        r.lobby.panel = true;
        if (c.spectator)
            r.sw->Form1uF9Kibic();
        else
            r.sw->Form1uF9Igrac();
        const QStringList away = c.expectAway ? QStringList{QString(Chr(1)) + QStringLiteral("0")} : QStringList{};
        EXPECT_EQ(r.sink.requests, away) << c.spectator << c.lobbyMinimized;
        EXPECT_FALSE(r.lobby.panel);
        EXPECT_FALSE(r.table.visible);
        EXPECT_FALSE(r.table.minimized);
        // The minimised table shows a moment only where the step may take
        // the keyboard: one that may not leaves it off the screen.
        EXPECT_EQ(r.table.shows, keyboard ? 1 : 0);
        EXPECT_EQ(r.lobby.visible, !c.lobbyMinimized);
        if (!c.lobbyMinimized) {
            EXPECT_EQ(r.lobby.l, 1500);
            EXPECT_EQ(r.lobby.t, 450);
        }
        EXPECT_EQ(r.engine->HandState[5], 0);
        EXPECT_TRUE(r.g.table.PlayerNames[2].isEmpty());
        EXPECT_FALSE(r.start->LkKr[0].Visible);
        EXPECT_FALSE(r.engine->TimerV.Enabled);
        EXPECT_FALSE(r.g.session.IsAtTable);
        EXPECT_FALSE(r.g.session.IsSpectating);
        EXPECT_TRUE(r.g.session.CurrentGameId.isEmpty());
        EXPECT_EQ(r.photosClosed, 1);
        EXPECT_TRUE(r.removed.isEmpty()) << "both returns arrive without a table of their own";
        EXPECT_EQ(r.lobby.soundPickerReset, 1);
        // The lobby that comes up is the member's next window (where the
        // client's rule lets it take the keyboard); one he left minimised
        // stays so.
        EXPECT_EQ(r.lobby.tookKeyboard, c.lobbyMinimized ? 0 : 1);
    }
}

// The table (944 × 735 pixels, drawn from 1 to 942) and the lobby panel
// (drawn from 751 to 1157 of the lobby window) 2950 twips right of the
// table's left edge need 1355 pixels: on a screen wide enough both stand
// inside the area the desktop leaves; on a narrower one the table stands at
// the area's left and the panel ends at the area's right edge, over the
// table, below the table's top band (540 twips) as far as the height allows.
// The full lobby that takes the table's place stays there. At the screen
// scales 1 and 1.2 (15 and 18 twips to a pixel).
TEST(TableLobbySwitch, TheTableAndItsPanelStandInsideTheScreen)
{
    struct Case {
        const char* what;
        QRect area;    // pixels
        QPoint lobby;  // the full lobby's place, pixels
        // Where the table and the panel's window must stand, twips, at the
        // scales 1 and 1.2.
        QPoint table, panel, table12, panel12;
    };
    const Case cases[] = {
        {"1600 x 1000, the lobby far right", {0, 0, 1600, 1000}, {600, 200}, {3680, 3000}, {6630, 3000},
         {4416, 3600}, {7956, 3600}},
        {"1600 x 1000, room enough", {0, 0, 1600, 1000}, {100, 50}, {1500, 750}, {4450, 750}, {1800, 900},
         {5340, 900}},
        {"a panel of 30 at the top", {0, 30, 1920, 1050}, {300, 0}, {4500, 435}, {7450, 435}, {5400, 522},
         {8940, 522}},
        // The panel's top 34 pixels below the table's: a pixel short of its
        // band, clear of its "_" and "X".
        {"1024 x 768: the panel over the table", {0, 0, 1024, 768}, {200, 20}, {-15, -15}, {-2010, 510},
         {-18, -18}, {-2412, 612}},
        // Under a task bar of 44 (and on any area lower than 742): the
        // panel's body right below the last row of the table's "_" and "X",
        // its bottom off the area.
        {"1024 x 724: the panel over the table below its buttons", {0, 0, 1024, 724}, {200, 20}, {-15, -15},
         {-2010, 120}, {-18, -18}, {-2412, 144}},
        {"800 x 600: the table's menu bar at the left edge", {0, 0, 800, 600}, {300, 100}, {-15, -15},
         {-5370, -15}, {-18, -18}, {-6444, -18}},
    };
    for (const double scale : {1.0, 1.2})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at the scale " + std::to_string(scale));
            SwitchRig r;
            r.realWindows(scale);
            r.table.area = r.lobby.area = r.t(c.area);
            r.lobby.l = r.t(c.lobby.x());
            r.lobby.t = r.t(c.lobby.y());
            r.sw->PrepareTableView();
            const QPoint table = scale == 1.0 ? c.table : c.table12;
            EXPECT_EQ(QPoint(r.table.l, r.table.t), table);
            r.sw->DockLobbyPanel();
            EXPECT_EQ(QPoint(r.table.l, r.table.t), table);
            EXPECT_EQ(QPoint(r.lobby.l, r.lobby.t), scale == 1.0 ? c.panel : c.panel12);
            EXPECT_TRUE(r.engine->frmMenu.IgraciPartije.Checked);

            // Back in the lobby: the full lobby at the table's place; at the
            // screen's top edge a pixel below it, where its place is saved.
            r.g.session.IsAtTable = true;
            r.table.visible = true;
            r.sw->Form1uF9Igrac();
            EXPECT_EQ(QPoint(r.lobby.l, r.lobby.t), QPoint(table.x(), std::max(table.y(), r.t(1))));
        }
}

// The full lobby takes the table's place where the member can reach it
// there (its menu bar or its "_" and "X" on the screen); from a place out of
// reach it comes back with its menu bar at the screen's left edge; at the
// screen's top edge it stands a pixel below it, a place the next start reads.
// At the table's first place, which the program computed, the lobby comes
// whole onto the screen where it fits, still a pixel below the top edge.
TEST(TableLobbySwitch, TheLobbyTakesTheTablesPlaceWithinReach)
{
    const QRect k1024(0, 0, 1024, 768);
    const QRect k1280(0, 0, 1280, 720);
    struct Case {
        const char* what;
        QRect area;       // pixels
        QPoint table;     // pixels
        bool firstPlace;  // the table where the start-up centred it
        QPoint expected;  // the lobby's place, pixels
    };
    const Case cases[] = {
        {"the table at the left edge", k1024, {-1, -1}, false, {-1, 1}},
        {"the table dragged right, the menu bar on", k1024, {300, 20}, false, {300, 20}},
        {"the table dragged left, the lobby's \"_\" on", k1024, {-150, 20}, false, {-150, 20}},
        {"the table dragged right past the lobby's reach", k1024, {950, 20}, false, {-1, 20}},
        {"the table dragged above the top", k1024, {100, -40}, false, {100, 1}},
        {"1280 x 720, a table the member put at the centre", k1280, {168, 1}, false, {168, 1}},
        {"1280 x 720, the table at its first place", k1280, {168, 1}, true, {1280 - 1158, 1}},
        {"1024 x 768, the table at its first place", k1024, {40, 16}, true, {-1, 16}},
    };
    for (const double scale : {1.0, 1.2})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at the scale " + std::to_string(scale));
            SwitchRig r;
            r.realWindows(scale);
            r.table.area = r.lobby.area = r.t(c.area);
            r.tableAtFirstPlace = c.firstPlace;
            r.table.visible = true;
            r.table.l = r.t(c.table.x());
            r.table.t = r.t(c.table.y());
            r.sw->Form1uF9Igrac();
            EXPECT_EQ(QPoint(r.lobby.l, r.lobby.t), QPoint(r.t(c.expected.x()), r.t(c.expected.y())));
        }
}

TEST(TableLobbySwitch, ADraggedTableTakesThePanelAlongInsideTheScreen)
{
    SwitchRig r;
    r.realWindows();
    const auto t = [&r](int px) { return r.t(px); };
    r.table.area = QRect(0, 0, t(1600), t(1000));
    r.table.visible = true;
    r.sw->DockLobbyPanel();
    EXPECT_EQ(r.lobby.l, 2950);
    // Dragged right: the table stays where the member put it, the panel
    // stops at the right edge, over the table below its top band (its left
    // lacks room for the panel).
    r.table.l = t(300);
    r.table.t = t(100);
    r.sw->TableMoved();
    EXPECT_EQ(QPoint(r.table.l, r.table.t), QPoint(t(300), t(100)));
    EXPECT_EQ(QPoint(r.lobby.l, r.lobby.t), QPoint(t(1600 - 1158), t(100) + 540));
    // Asked for again from the menu: the table still where the member put
    // it, the panel where the drag took it.
    r.lobby.l = r.lobby.t = 0;
    r.sw->ShowLobbyBesideTable();
    EXPECT_EQ(QPoint(r.table.l, r.table.t), QPoint(t(300), t(100)));
    EXPECT_EQ(QPoint(r.lobby.l, r.lobby.t), QPoint(t(1600 - 1158), t(100) + 540));
    // Dragged further right, room on its left: the panel there, its drawn
    // part (from its column 751) ending at the table's drawn left edge.
    r.table.l = t(500);
    r.sw->TableMoved();
    EXPECT_EQ(QPoint(r.lobby.l, r.lobby.t), QPoint(t(501 - 407 - 751), t(100)));
    // Dragged back left, the panel beside it again.
    r.table.l = t(100);
    r.sw->TableMoved();
    EXPECT_EQ(QPoint(r.lobby.l, r.lobby.t), QPoint(t(100) + 2950, t(100)));
    // The full lobby (no panel) stays where it is when the table moves.
    r.lobby.panel = false;
    r.table.l = t(10);
    r.sw->TableMoved();
    EXPECT_EQ(r.lobby.l, t(100) + 2950);
}

// The tick of "Prikazi Online igrače i partije" says whether the panel is
// on the screen: a lobby the member minimised is not docked in view.
TEST(TableLobbySwitch, ThePanelsTickFollowsThePanel)
{
    SwitchRig r;
    r.table.visible = true;
    r.lobby.minimized = true;
    r.sw->DockLobbyPanel();
    EXPECT_FALSE(r.engine->frmMenu.IgraciPartije.Checked);
    r.lobby.minimized = false;
    r.sw->DockLobbyPanel();
    EXPECT_TRUE(r.lobby.visible);
    EXPECT_TRUE(r.engine->frmMenu.IgraciPartije.Checked);
}

// The table coming up over the other windows brings the docked panel up
// over it again; a panel minimised or hidden, and the full lobby, stay.
TEST(TableLobbySwitch, ARaisedTableBringsItsDockedPanelOverIt)
{
    struct Case {
        const char* what;
        bool panel, visible, minimized;
        int raised;
    };
    const Case cases[] = {
        {"the panel in view", true, true, false, 1},
        {"the panel minimised", true, true, true, 0},
        {"the panel hidden by the option", true, false, false, 0},
        {"the full lobby", false, true, false, 0},
    };
    for (const Case& c : cases) {
        SwitchRig r;
        r.lobby.panel = c.panel;
        r.lobby.visible = c.visible;
        r.lobby.minimized = c.minimized;
        r.sw->TableRaised();
        EXPECT_EQ(r.lobby.raised, c.raised) << c.what;
    }
}

// The table minimised takes the lobby beside it along, and the panel that
// went with it comes back with the table, beside it, and the table comes
// forward (its panel over it, the table active); a lobby
// the member had hidden or minimised himself stays as he left it, except
// that none stays in the task bar while the table is in the notification
// area. A lobby no longer the panel (the way back to the club) stays away.
TEST(TableLobbySwitch, ThePanelGoesAndComesWithItsTable)
{
    struct Case {
        const char* what;
        bool tray;
        const char* before;  // the lobby as the member left it: normal, minimised, hidden
        bool leaveTable;     // the panel becomes the full lobby while the table is away
        const char* away;    // the lobby while the table is minimised
        const char* back;    // and once the table is back
    };
    const Case cases[] = {
        {"the panel in view", false, "normal", false, "minimised", "normal"},
        {"the panel in view, with a tray", true, "normal", false, "tray", "normal"},
        {"the panel hidden by the option", false, "hidden", false, "hidden", "hidden"},
        {"the panel hidden by the option, with a tray", true, "hidden", false, "hidden", "hidden"},
        {"the panel minimised by its own \"_\"", false, "minimised", false, "minimised", "minimised"},
        {"the panel minimised by its own \"_\", with a tray", true, "minimised", false, "tray", "normal"},
        {"the way back to the club", false, "normal", true, "minimised", "minimised"},
    };
    for (const bool keyboard : {true, false})
    for (const Case& c : cases) {
        SCOPED_TRACE(keyboard ? "a step that takes the keyboard" : "a step that takes none");
        SwitchRig r;
        leavePanel(r.table, r.lobby, c.before);
        r.table.l = 1500;
        r.table.t = 300;
        r.lobby.l = r.lobby.t = 0;
        r.keyboard = keyboard;
        r.sw->TableMinimised(c.tray);
        EXPECT_EQ(lobbyState(r.lobby), c.away) << c.what;
        EXPECT_TRUE(r.photosAway) << c.what;
        if (c.leaveTable)
            r.lobby.panel = false;
        r.engine->frmMenu.IgraciPartije.Checked = false;
        r.sw->TableRestored();
        EXPECT_EQ(lobbyState(r.lobby), c.back) << c.what;
        EXPECT_FALSE(r.photosAway) << c.what;
        const bool back = std::string(c.back) == "normal";
        EXPECT_EQ(r.engine->frmMenu.IgraciPartije.Checked, back) << c.what;
        EXPECT_EQ(r.view.broughtToFront, back ? 1 : 0) << c.what;
        if (back) {
            EXPECT_EQ(QPoint(r.lobby.l, r.lobby.t), QPoint(1500 + 2950, 300)) << c.what;
        }
        // Only once: the table's next restore without a minimise brings
        // back no panel the member hid in between.
        r.lobby.hide();
        r.sw->TableRestored();
        EXPECT_FALSE(r.lobby.visible) << c.what;
    }
}

// Without a notification area the panel that went to the task bar with its
// table has an entry of its own there: brought back by it alone, it brings
// the table back too. The panel reported normal before the window manager
// took it off the screen has not come back; a lobby the member minimised or
// hid himself moves nothing, nor does the full lobby (the way back to the
// club).
TEST(TableLobbySwitch, ThePanelBroughtBackAloneBringsItsTableBack)
{
    struct Case {
        const char* what;
        const char* before;  // the panel as the member left it: normal, minimised, hidden
        bool leaveTable;     // the panel becomes the full lobby while the table is away
        bool brought;        // the panel's return brings the table back
    };
    const Case cases[] = {
        {"the panel went with its table", "normal", false, true},
        {"the panel minimised by its own \"_\"", "minimised", false, false},
        {"the panel hidden by the option", "hidden", false, false},
        {"the way back to the club", "normal", true, false},
    };
    for (const Case& c : cases) {
        SwitchRig r;
        leavePanel(r.table, r.lobby, c.before);
        r.table.minimized = true;
        r.sw->TableMinimised(false);
        const bool minimised = r.lobby.minimized;
        if (std::string(c.before) == "normal") {
            // Reported normal while still on the screen; then the window
            // manager takes it off.
            r.lobby.minimized = false;
            r.sw->LobbyShownOrHidden();
            EXPECT_TRUE(r.table.minimized) << c.what;
            r.lobby.minimized = minimised;
            r.sw->LobbyLeftTheScreen();
        }
        r.sw->LobbyShownOrHidden();
        EXPECT_TRUE(r.table.minimized) << c.what;
        if (c.leaveTable)
            r.lobby.panel = false;
        // The window manager brings the lobby back alone.
        r.lobby.visible = true;
        r.lobby.minimized = false;
        r.sw->LobbyShownOrHidden();
        EXPECT_EQ(!r.table.minimized, c.brought) << c.what;
        EXPECT_EQ(r.engine->frmMenu.IgraciPartije.Checked, !c.leaveTable) << c.what;
    }
}

// A game that ends while its table is minimised: the panel that went away
// with the table is the lobby the member left in view, so it comes back
// whole at the table's place and the club hears nothing; a lobby the member
// had minimised himself stays away, and the club hears he is away.
TEST(TableLobbySwitch, AGameThatEndsWhileThePanelIsAwayWithItsTable)
{
    struct Case {
        const char* what;
        bool tray;
        const char* before;  // the lobby as the member left it: normal, minimised, hidden
        const char* after;   // the lobby back in the club
        bool away;           // Chr(1) "0" sent
    };
    const Case cases[] = {
        {"the panel in view", false, "normal", "normal", false},
        {"the panel in view, with a tray", true, "normal", "normal", false},
        {"the panel minimised by its own \"_\"", false, "minimised", "minimised", true},
        {"the panel minimised by its own \"_\", with a tray", true, "minimised", "tray", true},
        {"the panel hidden by the option", false, "hidden", "normal", false},
    };
    for (const bool keyboard : {true, false})
    for (const Case& c : cases) {
        SCOPED_TRACE(keyboard ? "a step that takes the keyboard" : "a step that takes none");
        SwitchRig r;
        r.g.session.IsAtTable = true;
        leavePanel(r.table, r.lobby, c.before);
        r.table.l = 1500;
        r.table.t = 300;
        r.sw->TableMinimised(c.tray);
        r.table.minimized = true;
        r.keyboard = keyboard;
        r.sw->Form1uF9Igrac();
        EXPECT_EQ(lobbyState(r.lobby), c.after) << c.what;
        EXPECT_FALSE(r.lobby.panel) << c.what;
        EXPECT_FALSE(r.table.visible) << c.what;
        const QStringList away = c.away ? QStringList{QString(Chr(1)) + QStringLiteral("0")} : QStringList{};
        EXPECT_EQ(r.sink.requests, away) << c.what;
        if (std::string(c.after) == "normal") {
            EXPECT_EQ(QPoint(r.lobby.l, r.lobby.t), QPoint(1500, 300)) << c.what;
        }
    }
}

// On a low screen the server-messages window stands over the table's top
// instead of pushing the table off the bottom.
TEST(TableLobbySwitch, TheMessagesWindowAndTheTableStayOnALowScreen)
{
    SwitchRig r;
    r.realWindows();
    const auto t = [&r](int px) { return r.t(px); };
    r.table.area = QRect(0, 0, t(1024), t(768));
    r.sw->ShowServerMessagesAboveTable();
    EXPECT_EQ(r.table.t, t(768 - 733));
    EXPECT_EQ(r.messages.t, 0);
    EXPECT_EQ(r.messages.l, 4000);
    // The table dragged right: the window follows it, whole on the screen:
    // where it would run past the right edge (a place the program computes,
    // kept whole), it stops at that edge.
    r.table.l = t(300);
    r.sw->PlaceServerMessages();
    EXPECT_EQ(r.messages.l, t(300) + 4000);
    for (const int left : {400, 950}) {
        r.table.l = t(left);
        r.sw->PlaceServerMessages();
        EXPECT_EQ(r.messages.l + r.messages.w, t(1024)) << left;
    }
}

TEST(TableLobbySwitch, FocusOnlyWhenTheTableIsInView)
{
    SwitchRig r;
    r.engine->Text1.Enabled = true;
    r.sw->FokusTekstC();
    EXPECT_EQ(r.view.chatFocus, 0);
    r.table.visible = true;
    r.sw->FokusTekstC();
    EXPECT_EQ(r.view.chatFocus, 1);
    r.engine->Text1.Enabled = false;  // a disabled input takes no focus
    r.sw->FokusTekstC();
    EXPECT_EQ(r.view.chatFocus, 1);
}

TEST(DisplayPlatform, X11UnderWaylandWhenNothingWasChosen)
{
    EXPECT_EQ(kv::ChooseQtPlatform("", "wayland-0", ":0"), "xcb");
    EXPECT_EQ(kv::ChooseQtPlatform("wayland", "wayland-0", ":0"), "");  // the user's choice stands
    EXPECT_EQ(kv::ChooseQtPlatform("", "wayland-0", ""), "");           // no X server to ask for
    EXPECT_EQ(kv::ChooseQtPlatform("", "", ":0"), "");                  // X11 already
}
