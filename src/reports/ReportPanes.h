#pragma once
// The lobby's three report panes as state: the info pane (`Rt1(2)` with its
// close button frame `Picture10`), the report grid pane (`Picture2` holding
// `Grid3` and its title `GridT`) and the chart pane (`Picture5` with the
// year box `Combo1`/`Label6` and a place for the chart). Every report writes
// through this model; the lobby window renders it and forwards the close
// buttons and the year box to it.
#include "state/ControlList.h"
#include "state/ReportPaneControls.h"

#include <QString>
#include <QStringList>

namespace kv {

// What the panes ask of the client: the lobby's chat panes, a redraw after
// every change, the statistics' handler of the year box and the chart.
class ReportPanesPort {
public:
    virtual ~ReportPanesPort() = default;
    // A line for the lobby's chat panes (0 upper, 1 lower).
    virtual void AddChatPaneLine(const QString& text, int colour, bool italic, bool bold, int size, int pane) = 0;
    // The panes' state changed: the view renders it.
    virtual void PanesChanged() = 0;
    // The user chose a year in the chart pane's year box.
    virtual void YearChosen(int index, const QString& year) = 0;
    // The statistics' chart changed: the view redraws the chart.
    virtual void ChartChanged() = 0;
};

class ReportPanes {
public:
    explicit ReportPanes(ReportPanesPort& port) : port_(port) {}
    ReportPanes(const ReportPanes&) = delete;
    ReportPanes& operator=(const ReportPanes&) = delete;

    const InfoPaneState& info() const { return info_; }
    const ReportGridState& grid() const { return grid_; }
    const ChartPaneState& chart() const { return chart_; }
    // The three panes, as their view draws them.
    ControlList controls();

    // --- the info pane --------------------------------------------------------
    // Empties the info pane, sets its insertion font to "Arial" and shows it.
    void OpenInfoPanel();
    // Empties and hides the info pane; nothing when it is hidden.
    void CloseInfoPanel();
    // Empties the info pane and leaves it shown or hidden.
    void ClearInfo();
    // The line writer: pane 2 is the info pane, 0 and 1 the chat panes.
    void AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane);
    // The insertion font of the info pane ("Arial", "Courier New").
    void SetInfoFont(const QString& name);
    // The caret of the info pane: 0 shows its first line.
    void SetInfoSelStart(int pos);
    // The info pane's text, its lines joined by "\n" (what the pane shows).
    QString InfoText() const;

    // --- the report grid pane -------------------------------------------------
    void SetGridCols(int cols);
    void SetGridRows(int rows);
    // One row left (the header), columns 0 to 3 at width 0.
    void ResetReportGrid();
    void SetColWidth(int col, int width);
    // Columns separated by "|"; a leading ">" aligns right, "<" left, "^"
    // centre; the header text (with its blanks) gives the width.
    void SetFormatString(const QString& format);
    void SetGridTitle(const QString& title);
    void ShowGridPane();
    // A row at the end from cells separated by Chr(9).
    void AddItem(const QString& tabText);
    void SetCell(int row, int col, const QString& text);
    // The text colour (0xRRGGBB) and bold font of one cell.
    void SetCellStyle(int row, int col, int rgb, bool bold);
    // The grid's Clear: every cell text removed, rows and columns kept.
    void ClearGrid();
    QString Cell(int row, int col) const;

    // --- the chart pane -------------------------------------------------------
    void ShowChartPane();
    void SetYearList(const QStringList& years, int index);
    void SetYearVisible(bool shown);
    // The user chose a year in the year box.
    void ChooseYear(int index);
    // The chart shown in the chart pane changed.
    void ChartChanged() { port_.ChartChanged(); }

    // --- the close buttons ("Izlaz"), on the mouse-up ------------------------
    void CmdSysInfo_MouseUp();  // the info pane
    void CmdOK_MouseUp();       // the grid pane: cells cleared, pane hidden
    void CmdOK1_MouseUp();      // the chart pane with its year box

private:
    void notify();
    void emptyInfo();

    ReportPanesPort& port_;
    InfoPaneState info_;
    ReportGridState grid_;
    ChartPaneState chart_;
};

}  // namespace kv
