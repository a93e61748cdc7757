#pragma once
// The statistics chart comes from the charts module (libkvcharts.so, with Qt
// Charts and the OpenGL libraries under it), which the program loads after
// its first window, or when the lobby first needs the chart: the start does
// not wait for them.
#include "reports/StatisticsChart.h"

#include <QStringList>

class QWidget;

namespace kv {

// The paths the charts module is looked for at when none are given: beside
// the program, then where the build made it.
QStringList DefaultChartsModulePaths();

// Loads the charts module now and keeps it loaded for the run; true when
// it is there.
bool PreloadStatisticsChartModule(const QStringList& candidates = DefaultChartsModulePaths());

// A new chart widget `XChart1` (no parent) for a screen scale of
// `dpiScale`; nullptr without a module that loads.
QWidget* CreateStatisticsChart(double dpiScale, const QStringList& candidates = DefaultChartsModulePaths());

// Draws `state` on a chart made by CreateStatisticsChart; nothing for null.
void RenderStatisticsChart(QWidget* chart, const StatisticsChartState& state);

}  // namespace kv
