// Where windows stand on screens of every size: their drawn parts inside the
// desktop's area, the title buttons of a window too wide for the screen on
// it, and the table with the lobby panel beside it or over it.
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
// and its narrow panel (a window of 1159 × 735), the start window.
const QRect kTable = drawnPartOf(Outline::Table);
const QRect kLobby = drawnPartOf(Outline::Lobby);
const QRect kPanel = drawnPartOf(Outline::LobbyPanel);
const QRect kStart = drawnPartOf(Outline::Start);
const QPoint kPanelOffset(197, 0);  // 2950 twips

std::string where(QPoint p) { return std::to_string(p.x()) + "," + std::to_string(p.y()); }

}  // namespace

TEST(ScreenPlacement, TheOutlinesTheRulesWorkWith)
{
    EXPECT_EQ(kTable, QRect(1, 1, 942, 732));
    EXPECT_EQ(kLobby, QRect(1, 1, 1157, 733));
    EXPECT_EQ(kPanel, QRect(751, 1, 407, 733));
    EXPECT_EQ(kStart, QRect(1, 0, 478, 349));
}

TEST(ScreenPlacement, AWindowsDrawnPartStandsInsideTheArea)
{
    const struct {
        const char* what;
        QPoint at;
        QRect drawn;
        QRect area;
        QPoint expected;
    } cases[] = {
        {"inside stays", {100, 20}, kTable, {0, 0, 1600, 1000}, {100, 20}},
        {"past the right edge", {1200, 20}, kTable, {0, 0, 1600, 1000}, {1600 - 943, 20}},
        {"past the bottom", {100, 500}, kTable, {0, 0, 1600, 1000}, {100, 1000 - 733}},
        {"before the left and top", {-300, -50}, kTable, {0, 0, 1600, 1000}, {-1, -1}},
        {"saved on a bigger screen", {1900, 1100}, kStart, {0, 0, 1024, 768}, {1024 - 479, 768 - 349}},
        {"a desktop panel at the top", {100, 0}, kStart, {0, 30, 1024, 738}, {100, 30}},
        {"a second screen to the right", {3000, 100}, kStart, {1920, 0, 1024, 768}, {2944 - 479, 100}},
        // The start window that ran 15 pixels past a 1024-pixel screen.
        {"the start window's right edge", {560, 200}, kStart, {0, 0, 1024, 768}, {1024 - 479, 200}},
        // Only the drawn part counts: the panel's window may start off the screen.
        {"the panel's part at the right edge", {900, 0}, kPanel, {0, 0, 1024, 768}, {1024 - 1158, 0}},
        {"the panel's window left of the screen", {-800, 0}, kPanel, {0, 0, 1024, 768}, {-751, 0}},
        // Too wide: the right end, with "_" and "X", stays on the screen.
        {"the full lobby on 1024", {0, 0}, kLobby, {0, 0, 1024, 768}, {1024 - 1158, 0}},
        {"the full lobby on 1024, far left", {-900, 0}, kLobby, {0, 0, 1024, 768}, {1024 - 1158, 0}},
        {"the table on 800 x 600", {50, 50}, kTable, {0, 0, 800, 600}, {800 - 943, -1}},
        {"no screen: as asked", {5000, 5000}, kTable, {}, {5000, 5000}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(where(KeepOnScreen(c.at, c.drawn, c.area)), where(c.expected)) << c.what;
}

TEST(ScreenPlacement, TheTableAndItsPanelSideBySideOrThePanelOverTheTable)
{
    const struct {
        const char* what;
        QPoint table;
        QRect area;
        QPoint expectedTable;
        QPoint expectedPanel;
    } cases[] = {
        {"1600 x 1000, room enough", {100, 50}, {0, 0, 1600, 1000}, {100, 50}, {297, 50}},
        {"1600 x 1000, the table far right", {600, 200}, {0, 0, 1600, 1000}, {1600 - 1355, 200},
         {1600 - 1355 + 197, 200}},
        {"1600 x 1000, below the bottom", {100, 600}, {0, 0, 1600, 1000}, {100, 1000 - 734},
         {297, 1000 - 734}},
        {"a second screen", {3400, 100}, {1920, 0, 1600, 1000}, {3520 - 1355, 100}, {3520 - 1355 + 197, 100}},
        // Too narrow for both: the table at the area's left, the panel's
        // part ending at the right edge, over the table.
        {"1024 x 768", {200, 20}, {0, 0, 1024, 768}, {-1, 20}, {1024 - 1158, 20}},
        {"1280 x 800", {300, 100}, {0, 0, 1280, 800}, {-1, 66}, {1280 - 1158, 66}},
        {"800 x 600: the table's right end stays", {300, 100}, {0, 0, 800, 600}, {800 - 943, -1},
         {800 - 1158, -1}},
        {"no screen", {300, 100}, {}, {300, 100}, {497, 100}},
    };
    for (const auto& c : cases) {
        const TableAndPanel p = PlaceTableAndPanel(c.table, kTable, kPanel, kPanelOffset, c.area);
        EXPECT_EQ(where(p.table), where(c.expectedTable)) << c.what;
        EXPECT_EQ(where(p.panel), where(c.expectedPanel)) << c.what;
        // On a screen that holds the table, both windows stand whole on it.
        if (c.area.width() >= kTable.width() && c.area.height() >= kPanel.height()) {
            EXPECT_TRUE(c.area.contains(kPanel.translated(p.panel))) << c.what;
            EXPECT_TRUE(c.area.contains(kTable.translated(p.table))) << c.what;
        }
    }

    // A table the member dragged stays; the panel keeps inside.
    EXPECT_EQ(where(PlacePanelBesideTable({500, 100}, kPanel, kPanelOffset, {0, 0, 1600, 1000})),
              where(QPoint(1600 - 1158, 100)));
    EXPECT_EQ(where(PlacePanelBesideTable({50, 100}, kPanel, kPanelOffset, {0, 0, 1600, 1000})),
              where(QPoint(247, 100)));
}
