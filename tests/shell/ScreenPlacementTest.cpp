// Where windows stand on screens of every size: a place within the member's
// reach is kept, one out of reach is moved only along the direction that is
// out (a window wider than the screen with its menu bar at the left edge), a
// place the program computes comes whole onto the screen, and the table with
// the lobby panel beside it or over it, clear of every row of the table's
// "_" and "X".
#include "shell/Outlines.h"
#include "shell/ScreenPlacement.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

QRect drawnPartOf(Outline outline)
{
    QByteArray data;
    buildOutline(outline, data);
    RegionRect b;
    regionRects(data, &b);
    return QRect(b.left, b.top, b.right - b.left, b.bottom - b.top);
}

// The windows' drawn parts, pixels: the table (944 × 735), the full lobby
// and its narrow panel (a window of 1159 × 735), the start window, a dialog.
const QRect kTable = drawnPartOf(Outline::Table);
const QRect kLobby = drawnPartOf(Outline::Lobby);
const QRect kPanel = drawnPartOf(Outline::LobbyPanel);
const QRect kStart = drawnPartOf(Outline::Start);
const QRect kDialog = drawnPartOf(Outline::Dialog);
const QPoint kPanelOffset(197, 0);  // 2950 twips
const int kTableBand = 36;          // 540 twips
const QRect kTableButtons(898, 1, 34, 19);  // "_" and "X", 15 x 19 each
// The question panel and the row of six call buttons (80 x 29 each, from
// column 14 to 493).
const QRect kQuestion(300, 300, 180, 62);
QList<QRect> tableControls()
{
    QList<QRect> controls{kQuestion};
    for (int i = 0; i < 6; ++i)
        controls << QRect(14 + 80 * i, 684, 80, 29);
    return controls;
}
const Docking kDocking{kTable, outlineRects(Outline::LobbyPanel), kPanelOffset, kTableBand, kTableButtons,
                       tableControls()};

const QRect k1024(0, 0, 1024, 768);
const QRect k1600(0, 0, 1600, 1000);
// Free areas under a task bar and low screens.
const QRect k1024Bar(0, 0, 1024, 724);
const QRect k1280(0, 0, 1280, 720);
const QRect k1024Low(0, 0, 1024, 712);

// Whether any row of the table's "_" and "X" lies under the panel.
bool coversButtons(QPoint table, QPoint panel)
{
    for (const QRect& r : kDocking.panelOutline)
        if (r.translated(panel).intersects(kTableButtons.translated(table)))
            return true;
    return false;
}

// A window asked at `at`, whose drawn part is `drawn`, on `area`: where it
// must stand.
struct PlaceCase {
    const char* what;
    QPoint at;
    QRect drawn;
    QRect area;
    QPoint expected;
};

std::string where(QPoint p) { return std::to_string(p.x()) + "," + std::to_string(p.y()); }

QRect scaled(const QRect& r, int k) { return QRect(r.x() * k, r.y() * k, r.width() * k, r.height() * k); }

}  // namespace

TEST(ScreenPlacement, TheOutlinesTheRulesWorkWith)
{
    EXPECT_EQ(kTable, QRect(1, 1, 942, 732));
    EXPECT_EQ(kLobby, QRect(1, 1, 1157, 733));
    EXPECT_EQ(kPanel, QRect(751, 1, 407, 733));
    EXPECT_EQ(kStart, QRect(1, 0, 478, 349));
    EXPECT_EQ(kDialog, QRect(1, 2, 598, 437));
    EXPECT_EQ(kDocking.panelDrawn(), kPanel);
    EXPECT_EQ(kReachPixels.band, 24);
    EXPECT_EQ(kReachPixels.end, 100);
    EXPECT_EQ(kReachPixels.top, 1);
}

// Each case in pixels, and again in twips at the screen scale 1.2 (18 twips
// to a pixel), where every length is 18 times as long.
TEST(ScreenPlacement, AWindowWithinReachStaysAndOneOutOfReachMovesOnlyAsFarAsItMust)
{
    const PlaceCase cases[] = {
        // Within reach: kept, though the window runs off the screen.
        {"the lobby at its design place: the menu bar on", {80, 60}, kLobby, k1024, {80, 60}},
        {"the lobby dragged left until its \"_\" shows", {-201, 60}, kLobby, k1024, {-201, 60}},
        {"the lobby with its right end at the right edge", {-134, 2}, kLobby, k1024, {-134, 2}},
        {"the lobby's left end just on", {1024 - 101, 40}, kLobby, k1024, {1024 - 101, 40}},
        {"the table past the right edge, its menu bar on", {300, 20}, kTable, k1024, {300, 20}},
        {"the start window half off the left, its right end on", {-300, 100}, kStart, k1024, {-300, 100}},
        {"low on the screen with its band on", {100, 768 - 24}, kStart, k1024, {100, 768 - 24}},
        {"the whole lobby on a big screen", {200, 100}, kLobby, k1600, {200, 100}},
        {"on a second screen", {2100, 100}, kStart, {1920, 0, 1024, 768}, {2100, 100}},
        {"the table on 800 x 600, its band and menu bar on", {50, 50}, kTable, {0, 0, 800, 600}, {50, 50}},
        // Out of reach across: a window wider than the screen with its left
        // end (the menu bar) at the left edge, a narrower one whole inside.
        {"the lobby saved far right on a bigger screen", {1800, 600}, kLobby, k1024, {-1, 600}},
        {"the lobby with neither end on", {-60, 40}, kLobby, k1024, {-1, 40}},
        {"the lobby far left", {-1100, 40}, kLobby, k1024, {-1, 40}},
        {"the lobby's left end a pixel short", {1024 - 100, 40}, kLobby, k1024, {-1, 40}},
        {"the start window with only a sliver on", {960, 100}, kStart, k1024, {1024 - 479, 100}},
        {"the start window left of the screen", {-470, 100}, kStart, k1024, {-1, 100}},
        // Out of reach up or down: whole inside, or from the top when higher.
        {"the start window saved far right and low", {2400, 1000}, kStart, k1024, {1024 - 479, 768 - 349}},
        {"its band a pixel past the bottom", {100, 768 - 23}, kStart, k1024, {100, 768 - 349}},
        // Brought to the top of a screen at the desktop's top edge, or at the
        // table's place there: a pixel below the edge, where a saved place
        // is read back.
        {"the lobby above the top", {80, -20}, kLobby, k1024, {80, 1}},
        {"the table higher than the screen, above it", {50, -50}, kTable, {0, 0, 1024, 500}, {50, 1}},
        {"the lobby at the table's place at the top", {-1, -1}, kLobby, k1024, {-1, 1}},
        {"the lobby with its top on the edge", {40, 0}, kLobby, k1024Bar, {40, 1}},
        {"a dialog behind a desktop panel at the top", {100, 10}, kDialog, {0, 30, 1024, 738}, {100, 28}},
        {"on a screen above the desktop's top edge", {100, -700}, kStart, {0, -768, 1024, 768}, {100, -700}},
        {"no screen: as asked", {5000, 5000}, kTable, {}, {5000, 5000}},
    };
    for (const int k : {1, 18}) {
        const Reach reach = k == 1 ? kReachPixels : ReachIn(18.0);
        for (const auto& c : cases) {
            const QRect drawn = scaled(c.drawn, k);
            const QRect area = scaled(c.area, k);
            const QPoint place = BringWithinReach(c.at * k, drawn, reach, area);
            EXPECT_EQ(where(place), where(c.expected * k)) << c.what << " at " << k << " to a pixel";
        }
    }
}

// A place the program computes (a dialog centred on its owner, a photo
// above its seat, the table at a seat's place) comes whole onto the area:
// where only a window's top band and one end would show, it moves on whole.
TEST(ScreenPlacement, APlaceTheProgramComputesComesWholeOntoTheScreen)
{
    const PlaceCase cases[] = {
        {"whole already", {200, 100}, kDialog, k1024, {200, 100}},
        // The table dragged right until only its menu bar shows (its left
        // edge at 923): a dialog centred on it.
        {"a dialog centred on a table mostly off the right", {923 + 472 - 300, 300}, kDialog, k1024, {1024 - 599, 300}},
        {"a dialog centred on a table mostly off the left", {-842 + 472 - 300, 300}, kDialog, k1024, {-1, 300}},
        {"a dialog below the bottom", {200, 600}, kDialog, k1024Bar, {200, 724 - 439}},
        {"a photo above a seat at the right edge", {990, 0}, QRect(0, 0, 80, 100), k1024, {1024 - 80, 0}},
        {"the table at the seat's place (1000, 320)", {1000, 320}, kTable, k1024, {1024 - 943, 768 - 733}},
        {"the table higher than the area: its top at the area's", {0, 30}, kTable, k1024Low, {0, -1}},
        {"the lobby wider than the area: its left end at the area's", {200, 0}, kLobby, k1024, {-1, 0}},
        {"no screen: as asked", {5000, 5000}, kDialog, {}, {5000, 5000}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(where(BringWhole(c.at, c.drawn, c.area)), where(c.expected)) << c.what;
}

// The lobby at the table's first place (centred by the program): whole
// where it fits, with its left end at the area's left where it is wider,
// and never above the pixel below the desktop's top edge, where the next
// start reads its saved place back.
TEST(ScreenPlacement, TheLobbyAtTheTablesFirstPlaceComesWholeAPixelBelowTheTop)
{
    const PlaceCase cases[] = {
        {"1280 x 720: whole across, its \"_\" and \"X\" on", {168, 1}, kLobby, k1280, {1280 - 1158, 1}},
        {"1600 x 1000: whole already", {328, 132}, kLobby, k1600, {328, 132}},
        {"1024 x 768: wider than the area, its left end at the area's", {40, 16}, kLobby, k1024, {-1, 16}},
        {"1024 x 724: higher than the area, a pixel below its top", {40, 1}, kLobby, k1024Bar, {-1, 1}},
        {"below a desktop panel at the top", {200, 20}, kLobby, {0, 30, 1280, 800}, {1280 - 1158, 29}},
        {"on a screen above the desktop's top edge", {100, -790}, kLobby, {0, -800, 1280, 720}, {100, -801}},
        {"no screen: as asked", {5000, 5000}, kLobby, {}, {5000, 5000}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(where(BringWholeBelowTop(c.at, c.drawn, kReachPixels, c.area)), where(c.expected)) << c.what;
}

TEST(ScreenPlacement, TheTableAndItsPanelSideBySideOrThePanelOverTheTableBelowItsBand)
{
    const struct {
        const char* what;
        QPoint table;
        QRect area;
        QPoint expectedTable;
        QPoint expectedPanel;
    } cases[] = {
        {"1600 x 1000, room enough", {100, 50}, k1600, {100, 50}, {297, 50}},
        {"1600 x 1000, the table far right", {600, 200}, k1600, {1600 - 1355, 200}, {1600 - 1355 + 197, 200}},
        {"1600 x 1000, below the bottom", {100, 600}, k1600, {100, 1000 - 734}, {297, 1000 - 734}},
        {"a second screen", {3400, 100}, {1920, 0, 1600, 1000}, {3520 - 1355, 100}, {3520 - 1355 + 197, 100}},
        {"1366 x 768, just wide enough", {0, 0}, {0, 0, 1366, 768}, {0, 0}, {197, 0}},
        // Too narrow for both: the table at the area's left, the panel's part
        // ending at the right edge, its top below the table's band as far as
        // the height allows (768 leaves a pixel too few for all 36).
        {"1024 x 768", {200, 20}, k1024, {-1, -1}, {1024 - 1158, 768 - 734}},
        {"1280 x 800", {300, 100}, {0, 0, 1280, 800}, {-1, 800 - 770}, {1280 - 1158, 800 - 734}},
        {"1280 x 1024: the table where it was asked", {300, 100}, {0, 0, 1280, 1024}, {-1, 100}, {1280 - 1158, 136}},
        // Lower than 742: the panel's body (from its row 11) starts right
        // below the buttons' last row (the table's row 19) and the panel
        // runs off the bottom.
        {"1024 x 742, the lowest that holds the panel whole", {200, 20}, {0, 0, 1024, 742}, {-1, -1},
         {1024 - 1158, 742 - 734}},
        {"1024 x 724", {200, 20}, k1024Bar, {-1, -1}, {1024 - 1158, 8}},
        {"1280 x 720", {200, 20}, k1280, {-1, -1}, {1280 - 1158, 8}},
        {"1024 x 712", {200, 20}, k1024Low, {-1, -1}, {1024 - 1158, 8}},
        // 800 pixels: the panel off the buttons' columns, and over the
        // table's question and calls, since neither side of the table would
        // keep any of it on the area.
        {"800 x 600: the table's menu bar at the left edge", {300, 100}, {0, 0, 800, 600}, {-1, -1},
         {800 - 1158, -1}},
        {"no screen", {300, 100}, {}, {300, 100}, {497, 100}},
    };
    for (const auto& c : cases) {
        const TableAndPanel p = PlaceTableAndPanel(c.table, kDocking, c.area);
        EXPECT_EQ(where(p.table), where(c.expectedTable)) << c.what;
        EXPECT_EQ(where(p.panel), where(c.expectedPanel)) << c.what;
        EXPECT_FALSE(coversButtons(p.table, p.panel)) << c.what;
        // On a screen that holds the table and the panel below the buttons,
        // both windows stand whole on it.
        if (c.area.width() >= kTable.width() && c.area.height() >= kPanel.height() + 9) {
            EXPECT_TRUE(c.area.contains(kPanel.translated(p.panel))) << c.what;
            EXPECT_TRUE(c.area.contains(kTable.translated(p.table))) << c.what;
        }
    }
}

TEST(ScreenPlacement, ThePanelFollowsADraggedTable)
{
    const struct {
        const char* what;
        QPoint table;
        QRect area;
        QPoint expectedPanel;
    } cases[] = {
        {"beside it", {50, 100}, k1600, {247, 100}},
        {"stopped at the right edge, over the table: below its band", {300, 100}, k1600, {1600 - 1158, 136}},
        {"over the table on 1024 x 768", {-1, -1}, k1024, {1024 - 1158, 34}},
        // A table dragged lower leaves the panel less room below its band:
        // the panel stays whole on the screen as far as it can without
        // covering a row of the "_" and "X", and runs off the bottom.
        {"the table dragged 20 down on 1024 x 768", {-1, 19}, k1024, {1024 - 1158, 768 - 734}},
        {"the table dragged 20 down on 1024 x 724", {-1, 19}, k1024Bar, {1024 - 1158, 28}},
        {"the table dragged 20 down on 1280 x 720", {-1, 19}, k1280, {1280 - 1158, 28}},
        {"the table dragged 20 down on 1024 x 712", {-1, 19}, k1024Low, {1024 - 1158, 28}},
        {"the table dragged low", {-1, 300}, k1024, {1024 - 1158, 309}},
        // Dragged right, its "_" and "X" under the panel's tab (the panel's
        // rows 1 to 10): the whole panel below them.
        {"the table dragged right on 1024 x 768", {59, -1}, k1024, {1024 - 1158, 34}},
        {"the table dragged right on 1024 x 724", {59, -1}, k1024Bar, {1024 - 1158, 18}},
        // No room on the table's right, room for the whole panel (407 wide)
        // on its left: there, its drawn part ending at the table's drawn
        // left edge, at the table's top brought inside the area.
        {"1024 x 724, the table at the area's left", {-1, -1}, k1024Bar, {1024 - 1158, 8}},
        {"1024 x 724, the table between: the panel off the left edge", {300, -1}, k1024Bar, {301 - 407 - 751, -1}},
        {"1024 x 724, a column short of room on the left", {405, -1}, k1024Bar, {406 - 407 - 751, -1}},
        {"1024 x 724, just room on the left", {406, -1}, k1024Bar, {-751, -1}},
        {"1024 x 724, the table at x = 539", {539, -1}, k1024Bar, {540 - 407 - 751, -1}},
        {"1024 x 724, the table at x = 539 and lower", {539, 30}, k1024Bar, {540 - 407 - 751, -1}},
        {"1024 x 768, the table at x = 539 and low", {539, 300}, k1024, {540 - 407 - 751, 768 - 734}},
        {"1600 x 1000, past the right edge", {500, 100}, k1600, {501 - 407 - 751, 100}},
        {"a second screen: room counted from its left edge", {1920 + 300, 100}, {1920, 0, 1600, 1000},
         {3520 - 1158, 136}},
    };
    for (const auto& c : cases) {
        const QPoint panel = PlacePanelBesideTable(c.table, kDocking, c.area);
        EXPECT_EQ(where(panel), where(c.expectedPanel)) << c.what;
        EXPECT_FALSE(coversButtons(c.table, panel)) << c.what;
        // On the table's left the panel covers none of it, and stands whole
        // across the area where the area has room for it there.
        const QRect part = kPanel.translated(panel);
        const int tableLeft = c.table.x() + kTable.left();
        if (part.right() < tableLeft) {
            EXPECT_EQ(part.right() + 1, tableLeft) << c.what;
            if (tableLeft - kPanel.width() >= c.area.left()) {
                EXPECT_GE(part.left(), c.area.left()) << c.what;
            }
        }
    }
}

// A table dragged where neither side has room for the panel (on a 1024-pixel
// area, from x = 124 to 405): where the panel at the area's right edge would
// cover any of the table's question panel (from x = 138) or its call buttons
// (the sixth from x = 124), it leaves the table and runs off the area on the
// side where more of it shows, its drawn part ending at the table's drawn
// left edge; elsewhere it keeps its place over the table.
TEST(ScreenPlacement, ThePanelNeverCoversTheTablesQuestionOrCallButtons)
{
    const auto onTheLeft = [](int x, int y) { return QPoint(x + 1 - 407 - 751, y); };
    // The right case: a control of the table at its right end, under the
    // panel at the area's right edge, with the table dragged left.
    Docking rightEnd = kDocking;
    rightEnd.tableControls = {QRect(900, 300, 40, 30)};
    const struct {
        const char* what;
        const Docking& docking;
        QPoint table;
        QRect area;
        QPoint expectedPanel;
    } cases[] = {
        // Where the program docks the two (PlaceTableAndPanel).
        {"at the table's first place", kDocking, {-1, -1}, k1024Bar, {1024 - 1158, 8}},
        {"x = 123: the sixth call button a column clear", kDocking, {123, -1}, k1024Bar, {1024 - 1158, 15}},
        {"x = 124: the sixth call button's last column", kDocking, {124, -1}, k1024Bar, onTheLeft(124, -1)},
        {"x = 138: the question's last column", kDocking, {138, -1}, k1024Bar, onTheLeft(138, -1)},
        {"x = 205", kDocking, {205, -1}, k1024Bar, onTheLeft(205, -1)},
        {"x = 250", kDocking, {250, -1}, k1024Bar, onTheLeft(250, -1)},
        {"x = 350", kDocking, {350, -1}, k1024Bar, onTheLeft(350, -1)},
        {"x = 406: room on the left, the panel whole there", kDocking, {406, -1}, k1024Bar, {-751, -1}},
        // Lower, at the table's top where the area holds it whole; higher
        // than the area, at its top.
        {"x = 250, 20 down on 1024 x 768", kDocking, {250, 19}, k1024, onTheLeft(250, 19)},
        {"x = 250, 30 down on 1024 x 724", kDocking, {250, 29}, k1024Bar, onTheLeft(250, -1)},
        // Only the call buttons under the panel, and those below the area's
        // bottom: nothing the member sees is covered.
        {"x = 130, the call buttons below the bottom", kDocking, {130, 100}, k1024, {1024 - 1158, 768 - 734}},
        {"x = 130, the call buttons on the area", kDocking, {130, -1}, k1024, onTheLeft(130, -1)},
        {"more of the panel shows on the table's right", rightEnd, {-300, -1}, k1024Bar, {-300 + 197, -1}},
    };
    for (const auto& c : cases) {
        const QPoint panel = PlacePanelBesideTable(c.table, c.docking, c.area);
        EXPECT_EQ(where(panel), where(c.expectedPanel)) << c.what;
        EXPECT_FALSE(coversButtons(c.table, panel)) << c.what;
        for (const QRect& control : c.docking.tableControls)
            for (const QRect& r : c.docking.panelOutline)
                EXPECT_FALSE(r.translated(panel).intersects(control.translated(c.table) & c.area))
                    << c.what << ": over the control at " << where(control.topLeft());
    }
}
