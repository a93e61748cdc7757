#pragma once
// A report target that records what the reports do: the lines per pane with
// their style, the info pane's font and caret, the grid's cells and the
// chart pane's frame and year box, and the requests sent.
#include "platform/Clock.h"
#include "reports/ReportTarget.h"
#include "reports/StatisticsReports.h"
#include "state/Globals.h"

#include <QList>
#include <QStringList>
#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace kvtest {

struct RecordedLine {
    QString text;
    int colour = 0;
    bool italic = false;
    bool bold = false;
    int size = 0;
    int pane = 0;
    QString font;  // the info pane's insertion font when it was written
};

class RecordingTarget final : public kv::ReportTarget {
public:
    QList<RecordedLine> lines;
    QStringList steps;  // the pane operations in order
    QStringList sent;
    bool infoVisible = false;
    QString font = QStringLiteral("Arial");
    int selStart = -1;
    QString gridTitle, formatString;
    int cols = 0;
    QList<QStringList> rows;  // row 0 the header row
    bool gridShown = false, chartShown = false, yearShown = false;
    QStringList years;
    int yearIndex = -1;
    int chartRedraws = 0;

    QStringList texts(int pane) const
    {
        QStringList out;
        for (const auto& l : lines)
            if (l.pane == pane)
                out << l.text;
        return out;
    }

    void AddLobbyChatLine(const QString& text, int colour, bool italic, bool bold, int size, int pane) override
    {
        lines.append({text, colour, italic, bold, size, pane, font});
    }
    void OpenInfoPanel() override
    {
        lines.erase(std::remove_if(lines.begin(), lines.end(), [](const RecordedLine& l) { return l.pane == 2; }),
                    lines.end());
        infoVisible = true;
        font = QStringLiteral("Arial");
        steps << QStringLiteral("open");
    }
    bool InfoPanelVisible() const override { return infoVisible; }
    void SetInfoFont(const QString& name) override { font = name; }
    void SetInfoSelStart(int pos) override { selStart = pos; }
    void SetGridCols(int c) override { cols = c; }
    void SetGridRows(int r) override
    {
        while (rows.size() < r)
            rows.append(QStringList());
        while (rows.size() > r)
            rows.removeLast();
    }
    void ResetReportGrid() override
    {
        SetGridRows(1);
        steps << QStringLiteral("reset");
    }
    void SetFormatString(const QString& f) override { formatString = f; }
    void SetGridTitle(const QString& t) override { gridTitle = t; }
    void ShowGridPane() override { gridShown = true; }
    void AddItem(const QString& tabText) override { rows.append(tabText.split(QLatin1Char('\t'))); }
    void SetCell(int row, int col, const QString& text) override
    {
        if (row >= rows.size())
            return;
        while (rows[row].size() <= col)
            rows[row].append(QString());
        rows[row][col] = text;
    }
    void SetCellStyle(int, int, int, bool) override {}
    void ShowChartPane() override { chartShown = true; }
    QStringList YearList() const override { return years; }
    void SetYearList(const QStringList& y, int index) override
    {
        years = y;
        yearIndex = index;
    }
    void SetYearVisible(bool shown) override { yearShown = shown; }
    void ChartChanged() override { ++chartRedraws; }
    void SaljiS(const QString& text) override { sent << text; }
};

// The reports on a recording target, for a member not signed in, on a
// fixed day (a test sets the name and the day it needs).
struct ReportRig {
    ReportRig() { clock.setNow(QDateTime(QDate(2026, 12, 14), QTime(12, 0))); }
    void setToday(const QDate& day) { clock.setNow(QDateTime(day, QTime(12, 0))); }

    RecordingTarget t;
    kv::Globals g;
    kv::ManualClock clock;
    kv::StatisticsReports r{t, g, clock};
};

}  // namespace kvtest
