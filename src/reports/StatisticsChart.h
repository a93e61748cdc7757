#pragma once
// The statistics chart as data: the bars of one "q" or ":" chart answer, the
// value axis (its top and major step), the title, and the rule that keeps the
// year box's list. Pure functions and one plain state struct; the chart
// widget draws the state.
#include "state/ReportPaneControls.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kv {

// The step of the value axis for the largest value of a chart.
int GetAxisStep(int largest);
// The next multiple of the step strictly above the largest value.
int AxisTop(int largest);

// A chart answer ("0", "1" or "2" with its sub-kind dropped) read into bars:
// part 1 the dates (or the year), part 2 the values. Nothing when the answer
// has fewer than three parts after the split.
struct ChartAnswer {
    QString year;  // part 1 of a yearly answer, as received
    QList<ChartBar> bars;
    int largest = 0;
};
std::optional<ChartAnswer> ParseDayChart(const QString& rest, int points);
std::optional<ChartAnswer> ParseYearChart(const QString& rest);

// The year box's list after a yearly answer for `yy`: every year from 2014
// up to 20yy that the list lacks is added, so the first answer fills it and
// a year that begins later joins it; a list that has the year stays as it is.
QStringList YearListAfter(const QStringList& years, const QString& yy);

}  // namespace kv
