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
    // The panes' state changed while the server's messages were handled (a
    // batch closed): the view renders it with the window's next frame.
    virtual void MessagesChangedPanes() = 0;
    // A report has written many lines or rows in one go: the client answers
    // the server's keep-alives that came meanwhile, as during a pause (a
    // report at the size cap of a message writes for a good part of a
    // second, and the answer changes no state).
    virtual void StillWriting() = 0;
    // The user chose a year in the chart pane's year box.
    virtual void YearChosen(int index, const QString& year) = 0;
    // The statistics' chart changed: the view redraws the chart.
    virtual void ChartChanged() = 0;
};

// The info pane keeps its latest lines, far more than any report writes: a
// stream of lines cannot grow the client's memory or the time to draw the
// pane. Where older lines went, the pane's first line says so.
inline constexpr int kInfoPaneMaxLines = 5000;

class ReportPanes {
public:
    explicit ReportPanes(ReportPanesPort& port) : port_(port) {}

    // Changes made while a batch is open are told to the port once, when the
    // last batch closes: a report that writes a row or a line at a time is
    // drawn once, not after every row.
    class Batch {
    public:
        explicit Batch(ReportPanes& panes) : panes_(panes) { ++panes_.batchDepth_; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        ReportPanes& panes_;
    };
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
    // How many of the info pane's oldest lines were cut since it was last
    // emptied, and how often it was emptied: what changed since a drawing.
    qint64 infoLinesCut() const { return infoCut_; }
    qint64 infoEmptied() const { return infoEmptied_; }
    // The info pane's first line once older lines were cut.
    static ReportLine InfoCutLine();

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
    // The grid pane redrawn with what its cells hold now (setting a cell or
    // its style draws nothing by itself).
    void RefreshGridPane() { notify(); }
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

    // The lines and rows written between two calls of the port's
    // StillWriting.
    static constexpr int kWritesPerCheck = 512;

private:
    void notify();
    void emptyInfo();
    void wrote();

    ReportPanesPort& port_;
    int batchDepth_ = 0;
    bool changedInBatch_ = false;
    int written_ = 0;
    qint64 infoCut_ = 0;
    qint64 infoEmptied_ = 0;
    InfoPaneState info_;
    ReportGridState grid_;
    ChartPaneState chart_;
};

}  // namespace kv
