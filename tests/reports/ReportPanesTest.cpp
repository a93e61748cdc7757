// The report panes: opening empties, closing a hidden pane does nothing, the
// grid's close keeps its rows, the panes stay independent; and the widgets
// close on the mouse-up even outside the button.
#include "PanesPortFake.h"
#include "platform/Text.h"
#include "reports/ReportPanes.h"
#include "reports/ui/ReportPanesView.h"
#include "shell/ChatLines.h"
#include "shell/ui/PictureButton.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTableWidget>
#include <QApplication>
#include <QMouseEvent>
#include <QTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdio>

using namespace kv;

namespace {

void mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint at = QPoint(3, 3))
{
    // The pressed-buttons state holds the button only for a press, so a release reports no button
    // held, as a real one does.
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button,
                  type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers at once, so each check right after a press or release sees its result.
    QApplication::sendEvent(w, &e);
}
void press(QWidget* w, Qt::MouseButton b, QPoint at = QPoint(3, 3)) { mouse(w, QEvent::MouseButtonPress, b, at); }
void release(QWidget* w, Qt::MouseButton b, QPoint at = QPoint(3, 3)) { mouse(w, QEvent::MouseButtonRelease, b, at); }

TEST(ReportPanes, OpenEmptiesTheInfoPaneAndResetsItsFont)
{
    kvtest::RecordingPanesPort port;
    ReportPanes panes(port);
    panes.OpenInfoPanel();
    // Sets the fixed font and writes a line so the next OpenInfoPanel has both a line and a font
    // to reset.
    panes.SetInfoFont(QStringLiteral("Courier New"));
    panes.AddLobbyChatLine(QStringLiteral("old report"), 3, false, false, 10, 2);
    // Opening again clears the old report's lines and puts the font back to Arial.
    panes.OpenInfoPanel();
    EXPECT_TRUE(panes.info().Visible);
    EXPECT_TRUE(panes.info().lines.isEmpty());
    EXPECT_EQ(panes.info().SelFontName, QStringLiteral("Arial"));
    panes.AddLobbyChatLine(QStringLiteral("new"), 2, false, true, 10, 2);
    ASSERT_EQ(panes.info().lines.size(), 1);
    // The new line records the font the pane had when it was written.
    EXPECT_EQ(panes.info().lines[0].fontName, QStringLiteral("Arial"));
    EXPECT_TRUE(panes.info().lines[0].bold);
}

TEST(ReportPanes, CloseInfoPanelOnAHiddenPaneChangesNothing)
{
    kvtest::RecordingPanesPort port;
    ReportPanes panes(port);
    panes.CloseInfoPanel();
    // Closing an info pane that was never shown tells the port of no change.
    EXPECT_EQ(port.changes, 0);
    EXPECT_FALSE(panes.info().Visible);

    panes.OpenInfoPanel();
    panes.AddLobbyChatLine(QStringLiteral("x"), 3, false, false, 10, 2);
    panes.CloseInfoPanel();
    EXPECT_FALSE(panes.info().Visible);
    // Closing also empties the pane's text, not just its visibility.
    EXPECT_TRUE(panes.InfoText().isEmpty());
}

TEST(ReportPanes, ChatPaneLinesGoToTheChatNotTheInfoPane)
{
    kvtest::RecordingPanesPort port;
    ReportPanes panes(port);
    // Panes 0 and 1 are passed on to the port's chat; only pane 2 is kept in the info model.
    panes.AddLobbyChatLine(QStringLiteral("Server: x"), 2, false, true, 10, 0);
    panes.AddLobbyChatLine(QStringLiteral("y"), 3, false, false, 10, 1);
    ASSERT_EQ(port.chat.size(), 2);
    EXPECT_EQ(port.chat[0].pane, 0);
    EXPECT_EQ(port.chat[1].pane, 1);
    EXPECT_TRUE(panes.info().lines.isEmpty());
}

TEST(ReportPanes, GridCloseKeepsRowsWithEmptyCellsAndTheNextResetRemovesThem)
{
    kvtest::RecordingPanesPort port;
    ReportPanes panes(port);
    panes.SetGridCols(5);
    panes.ResetReportGrid();
    // Column 4 gets width 0.
    panes.SetColWidth(4, 0);
    // Each '|'-separated part gives a column: '>' aligns right, '<' left, and the part's length
    // after the mark is the width, so "<Igrač" plus 13 spaces gives 18 and the trimmed text
    // "Igrač" is the header.
    panes.SetFormatString(QStringLiteral(">rbr |<Igrač             |>Br.p|>Bon|>Prosek"));
    EXPECT_EQ(panes.grid().Cols, 5);
    EXPECT_EQ(panes.Cell(0, 1), QStringLiteral("Igrač"));
    EXPECT_EQ(panes.grid().widths[1], 18);
    EXPECT_EQ(panes.grid().align[0], ReportAlign::Right);
    EXPECT_EQ(panes.grid().align[1], ReportAlign::Left);
    panes.ShowGridPane();
    panes.SetGridTitle(QStringLiteral("GT M.lige x"));
    // Items are tab-separated; row 0 is the header, so the first item fills row 1.
    panes.AddItem(QStringLiteral("1.") + Chr(9) + QStringLiteral("ana") + Chr(9) + QStringLiteral("7"));
    panes.AddItem(QStringLiteral("2.") + Chr(9) + QStringLiteral("bob"));
    EXPECT_EQ(panes.Cell(1, 2), QStringLiteral("7"));
    EXPECT_EQ(panes.Cell(2, 1), QStringLiteral("bob"));

    // Closing the grid hides it but only empties the cells: header plus two rows stay, and the
    // title is kept.
    panes.CmdOK_MouseUp();
    EXPECT_FALSE(panes.grid().Visible);
    EXPECT_EQ(panes.grid().rows.size(), 3);
    EXPECT_TRUE(panes.Cell(1, 1).isEmpty());
    EXPECT_TRUE(panes.Cell(0, 1).isEmpty());
    EXPECT_EQ(panes.grid().Title, QStringLiteral("GT M.lige x"));

    panes.SetGridCols(4);
    // The next reset drops every row but the header and sets all widths back to 0.
    panes.ResetReportGrid();
    EXPECT_EQ(panes.grid().rows.size(), 1);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(panes.grid().widths[c], 0) << c;
}

TEST(ReportPanes, CellAccessOutsideTheGridIsHarmless)
{
    kvtest::RecordingPanesPort port;
    ReportPanes panes(port);
    // An out-of-range SetCell or SetCellStyle is ignored instead of growing or breaking the grid.
    panes.SetCell(5, 9, QStringLiteral("x"));
    panes.SetCellStyle(-1, 0, 0, true);
    EXPECT_TRUE(panes.Cell(5, 9).isEmpty());
    panes.SetGridCols(4);
    // Five fields in a four-column grid: the row is cut to the first four.
    panes.AddItem(QStringLiteral("a") + Chr(9) + "b" + Chr(9) + "c" + Chr(9) + "d" + Chr(9) + "e");
    EXPECT_EQ(panes.grid().rows.last().size(), 4);
}

TEST(ReportPanes, PanesAreIndependentAndTheChartCloseHidesTheYearBox)
{
    kvtest::RecordingPanesPort port;
    ReportPanes panes(port);
    panes.OpenInfoPanel();
    panes.ShowGridPane();
    panes.ShowChartPane();
    panes.SetYearList({QStringLiteral("2025"), QStringLiteral("2026")}, 1);
    panes.SetYearVisible(true);
    // The chart's close hides the chart and its year box but keeps the year list; info and grid
    // stay visible.
    panes.CmdOK1_MouseUp();
    EXPECT_FALSE(panes.chart().Visible);
    EXPECT_FALSE(panes.chart().YearVisible);
    EXPECT_EQ(panes.chart().years.size(), 2);  // the list stays
    EXPECT_TRUE(panes.info().Visible);
    EXPECT_TRUE(panes.grid().Visible);
    // Showing the chart again does not bring back the year box; it must be set visible anew.
    panes.ShowChartPane();  // a 7-day chart: no year box
    EXPECT_FALSE(panes.chart().YearVisible);
}

// The panes drawn by their view after every change, as the client draws
// them; the years chosen are recorded.
struct ViewRig : kvtest::RecordingPanesPort {
    // Declared before view, so the panes exist, with this rig as their port, when the view is
    // built on them.
    ReportPanes panes{*this};
    StatisticsChartState chart;
    QWidget window;
    // The view draws panes and chart into the window at scale 1.0 with two empty pictures.
    ReportPanesView view{panes, chart, &window, 1.0, {QPixmap(), QPixmap()}};
    // Each change the panes report redraws the whole view, so widget checks run right after a
    // model call.
    void PanesChanged() override { view.render(); }
    void MessagesChangedPanes() override { view.render(); }
    ViewRig()
    {
        window.resize(1159, 735);
        window.show();
    }
};

TEST(ReportPanesView, CloseButtonsCloseOnTheMouseUpEvenOutsideTheButton)
{
    ViewRig rig;
    rig.panes.OpenInfoPanel();
    rig.panes.AddLobbyChatLine(QStringLiteral("line"), 3, false, false, 10, 2);
    ASSERT_TRUE(rig.view.infoPane()->isVisible());
    EXPECT_EQ(rig.view.infoPane()->toPlainText(), QStringLiteral("line"));
    PictureButton* b = rig.view.infoCloseButton();
    press(b, Qt::LeftButton, QPoint(5, 5));
    // A press lowers the caption to 80; the release puts it back to 60.
    EXPECT_EQ(b->captionTop(), 80);
    // A second press neither releases the button nor closes the pane.
    press(b, Qt::LeftButton, QPoint(5, 5));  // a second press keeps it pressed
    EXPECT_TRUE(rig.view.infoPane()->isVisible());
    // The release is far outside the button but still closes the pane and hides its frame.
    release(b, Qt::LeftButton, QPoint(500, 300));
    EXPECT_EQ(b->captionTop(), 60);
    EXPECT_FALSE(rig.view.infoPane()->isVisible());
    EXPECT_FALSE(rig.view.infoCloseFrame()->isVisible());

    rig.panes.SetGridCols(4);
    rig.panes.ResetReportGrid();
    rig.panes.SetFormatString(QStringLiteral(">rbr |<Igrač|>Br.p|>Prosek"));
    rig.panes.ShowGridPane();
    rig.panes.AddItem(QStringLiteral("1.") + Chr(9) + QStringLiteral("ana"));
    ASSERT_TRUE(rig.view.gridPane()->isVisible());
    EXPECT_EQ(rig.view.grid()->item(0, 1)->text(), QStringLiteral("ana"));
    // The right button closes the grid too.
    press(rig.view.gridCloseButton(), Qt::RightButton, QPoint(3, 3));
    release(rig.view.gridCloseButton(), Qt::RightButton, QPoint(3, 3));
    EXPECT_FALSE(rig.view.gridPane()->isVisible());
    // The widget's rows do not include the header (it sits in the horizontal header), so model row
    // 1 is widget row 0; the emptied row is kept.
    EXPECT_EQ(rig.view.grid()->rowCount(), 1);
    EXPECT_TRUE(rig.view.grid()->item(0, 1)->text().isEmpty());
}

TEST(ReportPanesView, YearBoxForwardsTheChosenYearAndHostsTheChart)
{
    ViewRig rig;
    rig.panes.SetYearList({QStringLiteral("2025"), QStringLiteral("2026")}, 0);
    rig.panes.SetYearVisible(true);
    rig.panes.ShowChartPane();
    auto* chart = new QWidget;
    // The chart widget is reparented into the chart pane.
    rig.view.setChartWidget(chart);
    EXPECT_EQ(chart->parentWidget(), rig.view.chartPane());
    ASSERT_TRUE(rig.view.yearBox()->isVisible());
    // Choosing index 1 passes the year text "2026" to the port.
    emit rig.view.yearBox()->activated(1);
    EXPECT_EQ(rig.yearsChosen, QStringList{QStringLiteral("2026")});
    press(rig.view.chartCloseButton(), Qt::LeftButton);
    release(rig.view.chartCloseButton(), Qt::LeftButton);
    EXPECT_FALSE(rig.view.chartPane()->isVisible());
    EXPECT_FALSE(rig.view.yearBox()->isVisible());
}

}  // namespace

namespace {

void StartTopList(ReportPanes& panes)
{
    panes.SetGridCols(4);
    panes.ResetReportGrid();
    // Three columns are formatted although four are set.
    panes.SetFormatString(QStringLiteral(">rbr   |^Datum             |>Partija    "));
    panes.ShowGridPane();
}

// One row of three tab-separated fields: the index, a date and index * 7.
QString Row(int i) { return QString::number(i) + Chr(9) + QStringLiteral("01.12.2026.") + Chr(9) + QString::number(i * 7); }

}  // namespace

// A report message fills the grid a row at a time and is drawn once: its
// time grows with its rows, not with their square (drawing every row after
// every row made a 26,000-row report take minutes). Drawn again, the grid
// draws only the rows that changed.
TEST(ReportPanesView, AReportIsDrawnInTimeLinearInItsRowsAndAChangeDrawsOnlyItsRow)
{
    ViewRig rig;
    // Microseconds per row of a message of `rows` rows.
    auto message = [&rig](int rows) {
        QElapsedTimer t;
        t.start();
        {
            // The batch holds back change notices until it closes, so the view draws the whole
            // message once instead of once per row.
            const ReportPanes::Batch batch(rig.panes);
            StartTopList(rig.panes);
            for (int i = 0; i < rows; ++i)
                rig.panes.AddItem(Row(i));
        }
        // Nanoseconds to microseconds, divided by the row count to give the cost per row.
        return double(t.nsecsElapsed()) / 1000.0 / rows;
    };
    const double small = message(500);
    // The second message resets the grid, so it replaces the first one's rows.
    const double large = message(8000);
    std::printf("a report row applied and drawn: %.1f µs in 500 rows, %.1f µs in 8,000 rows\n", small, large);
    // 16 times the rows; quadratic drawing would make each row about 16 times dearer, so the
    // per-row cost must stay under 4 times plus 5 µs of slack.
    EXPECT_LT(large, 4 * small + 5) << small << " µs against " << large << " µs a row";
    ASSERT_EQ(rig.view.grid()->rowCount(), 8000);
    EXPECT_EQ(rig.view.grid()->item(7999, 0)->text(), QStringLiteral("7999"));
    // Widget row 17 holds the 18th item, Row(17), since model row 0 is the header.
    EXPECT_EQ(rig.view.grid()->item(17, 2)->text(), QString::number(17 * 7));

    // A changed row is drawn again, alone: far quicker than the whole grid.
    QElapsedTimer t;
    t.start();
    // Model row 18 is widget row 17.
    rig.panes.SetCell(18, 2, QStringLiteral("izmena"));
    rig.panes.ShowGridPane();
    const double change = double(t.nsecsElapsed()) / 1000.0;
    EXPECT_EQ(rig.view.grid()->item(17, 2)->text(), QStringLiteral("izmena"));
    // large * 8000 is roughly the time to draw the whole message; one changed row must take under
    // a tenth of that.
    EXPECT_LT(change, large * 8000 / 10) << "one changed row took " << change << " µs";
    // New columns draw every row in them.
    rig.panes.SetFormatString(QStringLiteral(">rbr   |<Igrač                  |>Rejting    "));
    rig.panes.ShowGridPane();
    EXPECT_EQ(rig.view.grid()->horizontalHeaderItem(1)->text(), QStringLiteral("Igrač"));
    EXPECT_EQ(rig.view.grid()->item(7999, 2)->text(), QString::number(7999 * 7));
}

// Changes made while a batch is open are told once, when it closes.
TEST(ReportPanes, ABatchTellsItsChangesOnce)
{
    kvtest::RecordingPanesPort port;
    ReportPanes panes(port);
    {
        const ReportPanes::Batch outer(panes);
        StartTopList(panes);
        {
            // An inner batch closing tells nothing while an outer batch is still open.
            const ReportPanes::Batch inner(panes);
            for (int i = 0; i < 100; ++i)
                panes.AddItem(Row(i));
        }
        EXPECT_EQ(port.changes, 0) << "told before the outer batch closed";
    }
    // The outer batch closing tells all its changes in one notice.
    EXPECT_EQ(port.changes, 1);
    { const ReportPanes::Batch none(panes); }
    EXPECT_EQ(port.changes, 1) << "a batch without changes tells nothing";
    // The header plus the hundred items.
    EXPECT_EQ(panes.grid().rows.size(), 101);
}

// The info pane keeps its latest lines: beyond its bound the oldest go, a
// cut line stands first, and the widget shows the same lines as the model.
TEST(ReportPanesView, TheInfoPaneKeepsItsLatestLinesAfterACutLine)
{
    ViewRig rig;
    rig.panes.OpenInfoPanel();
    // 700 lines past the bound, so trimming must happen.
    const int total = kInfoPaneMaxLines + 700;
    for (int i = 0; i < total; ++i)
        rig.panes.AddLobbyChatLine(QStringLiteral("red %1").arg(i), 3, false, false, 10, 2);
    const InfoPaneState& info = rig.panes.info();
    ASSERT_LE(info.lines.size(), kInfoPaneMaxLines);
    // Trimming takes the oldest lines in a block, so fewer than the bound stay, but over nine
    // tenths of it.
    EXPECT_GT(info.lines.size(), kInfoPaneMaxLines * 9 / 10);
    EXPECT_EQ(info.lines.first(), ReportPanes::InfoCutLine());
    EXPECT_EQ(info.lines.last().text, QStringLiteral("red %1").arg(total - 1));
    // Slot 0 holds the cut line, so the oldest line kept is number total - size + 1.
    EXPECT_EQ(info.lines[1].text, QStringLiteral("red %1").arg(total - info.lines.size() + 1));
    QTextDocument* doc = rig.view.infoPane()->document();
    // The widget shows one block per model line, cut line included.
    ASSERT_EQ(doc->blockCount(), info.lines.size());
    EXPECT_EQ(doc->firstBlock().text(), ReportPanes::InfoCutLine().text);
    EXPECT_EQ(doc->findBlockByNumber(1).text(), info.lines[1].text);
    EXPECT_EQ(doc->lastBlock().text(), info.lines.last().text);
    // A long word breaks: the pane wraps anywhere.
    rig.panes.AddLobbyChatLine(QString(5000, QLatin1Char('x')), 3, false, false, 10, 2);
    EXPECT_EQ(rig.view.infoPane()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The shown text of the long word gets zero-width spaces so it can break.
    EXPECT_TRUE(doc->lastBlock().text().contains(kZeroWidthSpace));
    // Emptied, it starts again without a cut line.
    rig.panes.OpenInfoPanel();
    rig.panes.AddLobbyChatLine(QStringLiteral("nova"), 3, false, false, 10, 2);
    EXPECT_EQ(rig.view.infoPane()->toPlainText(), QStringLiteral("nova"));
}
