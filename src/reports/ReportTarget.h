#pragma once
// Where the statistics and the member, club, credit and friends reports
// write: the lobby's three report panes, the lobby's chat panes and the
// connection. The calls mirror the panes' own operations one to one, so a
// report reads as the sequence of steps it performs; the client forwards
// them to the lobby's panes, tests record them.
#include <QString>
#include <QStringList>

namespace kv {

class ReportTarget {
public:
    virtual ~ReportTarget() = default;

    // Lines: pane 0 and 1 the lobby's chat panes, 2 the info pane.
    virtual void AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane) = 0;

    // The info pane.
    virtual void OpenInfoPanel() = 0;
    virtual bool InfoPanelVisible() const = 0;
    virtual void SetInfoFont(const QString& name) = 0;
    virtual void SetInfoSelStart(int pos) = 0;

    // The report grid pane.
    virtual void SetGridCols(int cols) = 0;
    virtual void SetGridRows(int rows) = 0;
    virtual void ResetReportGrid() = 0;
    virtual void SetFormatString(const QString& format) = 0;
    virtual void SetGridTitle(const QString& title) = 0;
    virtual void ShowGridPane() = 0;
    virtual void AddItem(const QString& tabText) = 0;
    virtual void SetCell(int row, int col, const QString& text) = 0;
    virtual void SetCellStyle(int row, int col, int rgb, bool bold) = 0;

    // The chart pane's frame and year box (the chart itself is the
    // statistics' own state).
    virtual void ShowChartPane() = 0;
    virtual QStringList YearList() const = 0;
    virtual void SetYearList(const QStringList& years, int index) = 0;
    virtual void SetYearVisible(bool shown) = 0;
    // The chart changed: the view redraws it.
    virtual void ChartChanged() = 0;

    // A request to the server (nothing goes out while not connected).
    virtual void SaljiS(const QString& text) = 0;
};

}  // namespace kv
