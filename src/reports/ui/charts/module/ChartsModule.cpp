// The statistics chart as a module of its own: the program loads it (and
// with it Qt Charts and the OpenGL libraries under it) after its first
// window, so that the start does not wait.
#include "reports/ui/charts/StatisticsChartView.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT QWidget* kvCreateStatisticsChart(double dpiScale)
{
    return new kv::StatisticsChartView(nullptr, dpiScale);
}

extern "C" Q_DECL_EXPORT void kvRenderStatisticsChart(QWidget* chart, const kv::StatisticsChartState& state)
{
    if (auto* view = qobject_cast<kv::StatisticsChartView*>(chart))
        view->render(state);
}
