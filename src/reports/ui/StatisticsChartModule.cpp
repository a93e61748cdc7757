/*
 * Finds the charts module at run time and hands out its two entry points. load tries each
 * candidate path, resolves the create and render functions, and keeps the first complete pair in a
 * function-local static, so later calls reuse it. While nothing has been found, each call with
 * candidates tries them again.
 */
#include "reports/ui/StatisticsChartModule.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QWidget>

namespace kv {

namespace {

using Create = QWidget* (*)(double dpiScale);
using Render = void (*)(QWidget* chart, const StatisticsChartState& state);

struct ChartsModule {
    Create create = nullptr;
    Render render = nullptr;
};

// The functions of the first candidate that loads; the module stays loaded,
// and once found it serves every later call.
const ChartsModule& load(const QStringList& candidates)
{
    static ChartsModule found;
    // Only a complete pair is ever stored, so a non-null create also means render is set.
    if (found.create)
        return found;
    for (const QString& path : candidates) {
        if (path.isEmpty())
            continue;
        QLibrary module(path);
        const auto create = reinterpret_cast<Create>(module.resolve("kvCreateStatisticsChart"));
        const auto render = reinterpret_cast<Render>(module.resolve("kvRenderStatisticsChart"));
        // A library that exports only one of the two functions is passed over, and the next path
        // is tried.
        if (create && render) {
            found = {create, render};
            break;
        }
    }
    return found;
}

}  // namespace

QStringList DefaultChartsModulePaths()
{
    return {QCoreApplication::applicationDirPath() + QStringLiteral("/libkvcharts.so"),
            QStringLiteral(KV_CHARTS_MODULE)};
}

bool PreloadStatisticsChartModule(const QStringList& candidates) { return load(candidates).create != nullptr; }

QWidget* CreateStatisticsChart(double dpiScale, const QStringList& candidates)
{
    const ChartsModule& module = load(candidates);
    return module.create ? module.create(dpiScale) : nullptr;
}

void RenderStatisticsChart(QWidget* chart, const StatisticsChartState& state)
{
    // A chart exists only when the module made it.
    const ChartsModule& module = load({});
    if (chart && module.render)
        module.render(chart, state);
}

}  // namespace kv
