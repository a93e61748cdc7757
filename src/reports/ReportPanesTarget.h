/*
 * Connects the reports to the client by passing each ReportTarget call straight on to the lobby's
 * ReportPanes, and the request call to the MessageSink. The two queries read the panes' current
 * state rather than anything kept here, so a report sees the year list and the info pane's
 * visibility as the panes hold them at that moment. Nothing is batched, checked or changed on the
 * way through.
 */
#pragma once
// The reports' target in the client: the lobby's report panes, and the
// connection for requests.
#include "protocol/MessageSink.h"
#include "reports/ReportPanes.h"
#include "reports/ReportTarget.h"

namespace kv {

class ReportPanesTarget final : public ReportTarget {
public:
    // Both are held by reference, so the panes and the sink must outlive this target.
    ReportPanesTarget(ReportPanes& panes, MessageSink& sink) : panes_(panes), sink_(sink) {}

    void AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane) override
    {
        panes_.AddLobbyChatLine(text, colour, italic, bold, size, pane);
    }
    void OpenInfoPanel() override { panes_.OpenInfoPanel(); }
    bool InfoPanelVisible() const override { return panes_.info().Visible; }
    void SetInfoFont(const QString& name) override { panes_.SetInfoFont(name); }
    void SetInfoSelStart(int pos) override { panes_.SetInfoSelStart(pos); }
    void SetGridCols(int cols) override { panes_.SetGridCols(cols); }
    void SetGridRows(int rows) override { panes_.SetGridRows(rows); }
    void ResetReportGrid() override { panes_.ResetReportGrid(); }
    void SetFormatString(const QString& format) override { panes_.SetFormatString(format); }
    void SetGridTitle(const QString& title) override { panes_.SetGridTitle(title); }
    void ShowGridPane() override { panes_.ShowGridPane(); }
    void AddItem(const QString& tabText) override { panes_.AddItem(tabText); }
    void SetCell(int row, int col, const QString& text) override { panes_.SetCell(row, col, text); }
    void SetCellStyle(int row, int col, int rgb, bool bold) override { panes_.SetCellStyle(row, col, rgb, bold); }
    void ShowChartPane() override { panes_.ShowChartPane(); }
    // Returned by value, so YearListAfter works on its own list and the panes change only when
    // SetYearList is called.
    QStringList YearList() const override { return panes_.chart().years; }
    void SetYearList(const QStringList& years, int index) override { panes_.SetYearList(years, index); }
    void SetYearVisible(bool shown) override { panes_.SetYearVisible(shown); }
    void ChartChanged() override { panes_.ChartChanged(); }
    void SaljiS(const QString& text) override { sink_.SaljiS(text); }

private:
    ReportPanes& panes_;
    MessageSink& sink_;
};

}  // namespace kv
