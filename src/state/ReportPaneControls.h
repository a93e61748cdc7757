#pragma once
// Control states of the lobby's three report panes and of the statistics
// chart in the chart pane: what the reports write and the panes' view draws.
#include <QList>
#include <QString>
#include <QStringList>

namespace kv {

// One line of the info pane, as AddLobbyChatLine writes it: the text with
// its colour code, italic and bold flags, font size, and the insertion font
// in force when it was written ("Arial" or "Courier New").
struct ReportLine {
    QString text;
    int colour = 3;
    bool italic = false;
    bool bold = false;
    int size = 10;
    QString fontName;
    bool operator==(const ReportLine&) const = default;
};

// The info pane `Rt1(2)` with its close button frame `Picture10`.
struct InfoPaneState {
    bool Visible = false;  // `Rt1(2)` and `Picture10` together
    QList<ReportLine> lines;
    QString SelFontName = QStringLiteral("Arial");
    // The caret: -1 at the end (where lines are written), 0 the first line.
    int SelStart = -1;
    bool operator==(const InfoPaneState&) const = default;
};

struct ReportCell {
    QString text;
    int rgb = -1;  // 0xRRGGBB; -1 the grid's own colour
    bool bold = false;
    bool operator==(const ReportCell&) const = default;
};

enum class ReportAlign { Left, Right, Centre };

// The report grid pane `Picture2`: the grid `Grid3` and its title `GridT`.
struct ReportGridState {
    bool Visible = false;  // `Picture2`
    QString Title;         // `GridT`
    int Cols = 2;
    // Rows of cells; row 0 is the header row. Every row has Cols cells.
    QList<QList<ReportCell>> rows{QList<ReportCell>(2)};
    QList<ReportAlign> align{ReportAlign::Left, ReportAlign::Left};
    // Column widths in characters of the header text; 0 hides a column.
    QList<int> widths{-1, -1};
    QString FormatString;
    bool operator==(const ReportGridState&) const = default;
};

// The chart pane `Picture5` with its year box `Combo1` and `Label6`.
struct ChartPaneState {
    bool Visible = false;      // `Picture5`
    bool YearVisible = false;  // `Combo1` and `Label6`
    QStringList years;         // `Combo1`'s list
    int yearIndex = -1;
    bool operator==(const ChartPaneState&) const = default;
};

struct ChartBar {
    QString label;
    int value = 0;
    bool operator==(const ChartBar&) const = default;
};

// The statistics chart `XChart1`: its title, the value axis (from 0 to
// `top`, major grid lines every `majorStep`) and one bar per item.
struct StatisticsChartState {
    QString title;
    int top = 10000;
    double majorStep = 2000;
    QList<ChartBar> bars;
    bool operator==(const StatisticsChartState&) const = default;
};

}  // namespace kv
