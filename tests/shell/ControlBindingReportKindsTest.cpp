// The binding check on the report panes' and the statistics chart's control
// kinds: a window that shows every field of such a control passes, and one
// that leaves a field out is told that field; the check leaves the control
// as it found it.
#include "shell/ui/ControlBinding.h"
#include "support/ControlBindingCheck.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace kv;

// Every field of a control as text, less the field `omit`.
QString Dump(const InfoPaneState& c, const QString& omit)
{
    QStringList out{QString::number(c.Visible), c.SelFontName};
    for (const ReportLine& l : c.lines)
        out << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(l.text).arg(l.colour).arg(l.italic).arg(l.bold).arg(l.size).arg(
            l.fontName);
    if (omit != QLatin1String("SelStart"))
        out << QString::number(c.SelStart);
    return out.join(QLatin1Char('\n'));
}

QString Dump(const ReportGridState& c, const QString& omit)
{
    QStringList out{QString::number(c.Visible), QString::number(c.Cols), c.FormatString};
    if (omit != QLatin1String("Title"))
        out << c.Title;
    for (const auto& row : c.rows)
        for (const ReportCell& cell : row)
            out << QStringLiteral("%1 %2 %3").arg(cell.text).arg(cell.rgb).arg(cell.bold);
    for (qsizetype col = 0; col < c.Cols; ++col)
        out << QStringLiteral("%1 %2").arg(int(c.align[col])).arg(c.widths[col]);
    return out.join(QLatin1Char('\n'));
}

QString Dump(const ChartPaneState& c, const QString& omit)
{
    QStringList out{QString::number(c.Visible), QString::number(c.YearVisible), c.years.join(QLatin1Char(','))};
    if (omit != QLatin1String("YearIndex"))
        out << QString::number(c.yearIndex);
    return out.join(QLatin1Char('\n'));
}

QString Dump(const StatisticsChartState& c, const QString& omit)
{
    QStringList out{c.title, QString::number(c.top)};
    if (omit != QLatin1String("MajorStep"))
        out << QString::number(c.majorStep);
    for (const ChartBar& b : c.bars)
        out << b.label + QLatin1Char(' ') + QString::number(b.value);
    return out.join(QLatin1Char('\n'));
}

// Checks a window that draws `control` on a label, leaving out `omit`.
template <class T>
QStringList Check(T& control, const QString& omit)
{
    ControlList controls;
    controls.drawn(QStringLiteral("X"), control);
    QWidget top;
    top.resize(400, 300);
    auto* label = new QLabel(&top);
    label->setGeometry(0, 0, 400, 300);
    ControlBinding binding(controls);
    // The text as the label's tool tip: a snapshot holds it whole, where the
    // label's picture shows only what fits.
    binding.bind(QStringLiteral("X"), {label}, [&] { label->setToolTip(Dump(control, omit)); });
    return kvtest::CheckEveryControlDrawn(binding, [&] { binding.render(); });
}

TEST(ControlBindingReportKinds, EveryFieldIsChangedAndAFieldLeftOutIsNamed)
{
    InfoPaneState info;
    ReportGridState grid;
    ChartPaneState chartPane;
    StatisticsChartState chart;
    const InfoPaneState info0 = info;
    const ReportGridState grid0 = grid;
    const ChartPaneState chartPane0 = chartPane;
    const StatisticsChartState chart0 = chart;
    // A window that shows every field passes; one that leaves a field out
    // is told that field, and only that.
    const struct {
        const char* field;
        std::function<QStringList(const QString& omit)> check;
    } cases[] = {
        {"SelStart", [&](const QString& o) { return Check(info, o); }},
        {"Title", [&](const QString& o) { return Check(grid, o); }},
        {"YearIndex", [&](const QString& o) { return Check(chartPane, o); }},
        {"MajorStep", [&](const QString& o) { return Check(chart, o); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(c.check(QString()).join(QLatin1Char('\n')).toStdString(), "");
        EXPECT_EQ(c.check(QString::fromLatin1(c.field)).join(QLatin1Char('\n')).toStdString(),
                  QStringLiteral("X.%1: nothing a member sees changed").arg(QLatin1String(c.field)).toStdString());
    }
    EXPECT_TRUE(info == info0);
    EXPECT_TRUE(grid == grid0);
    EXPECT_TRUE(chartPane == chartPane0);
    EXPECT_TRUE(chart == chart0);
}

}  // namespace
