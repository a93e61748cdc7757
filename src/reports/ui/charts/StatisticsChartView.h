#pragma once
// The statistics chart `XChart1`: one bar per item with its label, a value
// axis from 0 to the chart's top with major grid lines at its step, the
// mean line "Sred", the title, and the value of the bar under the mouse in
// a small info box. It draws the statistics' chart state; it holds no data
// of its own. It lives in the charts module with Qt Charts under it, which
// the program loads after its first window (StatisticsChartModule.h).
#include "reports/StatisticsChart.h"

#include <QChartView>

class QBarCategoryAxis;
class QBarSet;
class QLabel;
class QLineSeries;
class QValueAxis;

namespace kv {

class StatisticsChartView : public QChartView {
    Q_OBJECT
public:
    explicit StatisticsChartView(QWidget* parent = nullptr, double dpiScale = 1.0);

    void render(const StatisticsChartState& state);

    // What the info box shows (empty while no bar is under the mouse).
    QString hoverText() const;
    // The mean of the bars, which the "Sred" line marks.
    double mean() const { return mean_; }
    QBarSet* bars() const { return bars_; }

private:
    void hovered(bool on, int index);

    double scale_;
    QBarSet* bars_ = nullptr;
    QLineSeries* meanLine_ = nullptr;
    QBarCategoryAxis* x_ = nullptr;
    QValueAxis* y_ = nullptr;
    QLabel* info_ = nullptr;
    double mean_ = 0;
};

}  // namespace kv
