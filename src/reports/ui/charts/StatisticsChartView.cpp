#include "reports/ui/charts/StatisticsChartView.h"

#include "chat/ChatColours.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>

namespace kv {

namespace {

// The chart's colours are kept as the lobby's design gives them, 0xBBGGRR.
QColor fromBgr(int bgr) { return QColor(QRgb(BgrToRgb(bgr))); }

constexpr int kBackBgr = 0x51831C;
constexpr int kBarBgr = 0x90C28C;
constexpr int kSelectedBarBgr = 0x00FF00;
constexpr int kAxisTitleBgr = 0xC0FFC0;
constexpr int kMeanLineBgr = 0x00FFFF;
constexpr int kInfoBackBgr = 0xC0FFFF;
constexpr int kInfoTextBgr = 0x004000;

}  // namespace

StatisticsChartView::StatisticsChartView(QWidget* parent, double dpiScale) : QChartView(parent), scale_(dpiScale)
{
    setObjectName(QStringLiteral("XChart1"));
    setRenderHint(QPainter::Antialiasing);
    auto* c = chart();
    c->setBackgroundBrush(fromBgr(kBackBgr));
    c->setBackgroundRoundness(0);
    // Margins of 300, 600, 450 and 150 twips (top, bottom, left, right).
    c->setMargins(QMargins(qRound(30 * scale_), qRound(20 * scale_), qRound(10 * scale_), qRound(40 * scale_)));
    c->setTitleBrush(Qt::white);
    QFont titleFont = c->titleFont();
    titleFont.setPointSizeF(11 * scale_);
    titleFont.setBold(true);
    c->setTitleFont(titleFont);
    c->legend()->setLabelColor(Qt::white);
    c->legend()->setAlignment(Qt::AlignBottom);
    setBackgroundBrush(fromBgr(kBackBgr));

    info_ = new QLabel(this);
    info_->setObjectName(QStringLiteral("XChart1Info"));
    info_->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border: 1px solid %2; padding: 2px; }")
                             .arg(fromBgr(kInfoBackBgr).name(), fromBgr(kInfoTextBgr).name()));
    info_->hide();

    // The series and axes are made once; a drawing changes their values.
    // (Axes made anew leave the old ones on the screen until the event loop
    // has deleted them.)
    auto* series = new QBarSeries;
    series->setBarWidth(1.0);
    bars_ = new QBarSet(QString());
    bars_->setColor(fromBgr(kBarBgr));
    bars_->setBorderColor(Qt::black);
    bars_->setSelectedColor(fromBgr(kSelectedBarBgr));
    series->append(bars_);
    c->addSeries(series);
    meanLine_ = new QLineSeries;
    meanLine_->setName(QStringLiteral("Sred"));
    QPen meanPen(fromBgr(kMeanLineBgr));
    meanPen.setWidthF(2 * scale_);
    meanLine_->setPen(meanPen);
    c->addSeries(meanLine_);

    x_ = new QBarCategoryAxis;
    x_->setLabelsColor(Qt::white);
    x_->setGridLineVisible(false);
    x_->setTitleBrush(fromBgr(kAxisTitleBgr));
    y_ = new QValueAxis;
    y_->setTickType(QValueAxis::TicksDynamic);
    y_->setTickAnchor(0);
    y_->setLabelFormat(QStringLiteral("%.0f"));
    y_->setLabelsColor(Qt::white);
    y_->setGridLineColor(Qt::white);
    y_->setMinorGridLineVisible(false);
    y_->setTitleBrush(fromBgr(kAxisTitleBgr));
    c->addAxis(x_, Qt::AlignBottom);
    c->addAxis(y_, Qt::AlignLeft);
    for (QAbstractSeries* s : c->series()) {
        s->attachAxis(x_);
        s->attachAxis(y_);
    }
    // The legend names the mean line only.
    for (QLegendMarker* marker : c->legend()->markers(series))
        marker->setVisible(false);
    connect(bars_, &QBarSet::hovered, this, &StatisticsChartView::hovered);
    render({});
}

void StatisticsChartView::render(const StatisticsChartState& state)
{
    auto* c = chart();
    info_->hide();
    bars_->deselectAllBars();
    c->setTitle(state.title);

    QStringList labels;
    QList<qreal> values;
    double sum = 0;
    for (const ChartBar& bar : state.bars) {
        values << bar.value;
        labels << bar.label;
        sum += bar.value;
    }
    if (bars_->count() > 0)
        bars_->remove(0, bars_->count());
    bars_->append(values);
    mean_ = state.bars.isEmpty() ? 0 : sum / state.bars.size();
    meanLine_->clear();
    if (!state.bars.isEmpty()) {
        meanLine_->append(-0.5, mean_);
        meanLine_->append(state.bars.size() - 0.5, mean_);
    }

    x_->setCategories(labels);
    // Thirty "DD.MM." labels do not fit side by side under their bars; upright
    // they do, and a reader still sees every day.
    const bool upright = state.bars.size() > 12;
    x_->setLabelsAngle(upright ? -90 : 0);
    x_->setTruncateLabels(!upright);
    y_->setRange(0, std::max(1, state.top));
    y_->setTickInterval(state.majorStep > 0 ? state.majorStep : std::max(1, state.top));
    c->legend()->setVisible(!state.bars.isEmpty());
    // Laid out now, not on a later pass of the event loop: the chart shows
    // the state it was given as soon as it is drawn.
    if (QGraphicsLayout* layout = c->layout()) {
        layout->invalidate();
        layout->activate();
    }
}

void StatisticsChartView::hovered(bool on, int index)
{
    if (!bars_)
        return;
    bars_->deselectAllBars();
    if (!on || index < 0 || index >= bars_->count()) {
        info_->hide();
        return;
    }
    bars_->selectBar(index);
    info_->setText(QString::number(bars_->at(index), 'f', 0));
    info_->adjustSize();
    const QPoint at = mapFromGlobal(QCursor::pos()) + QPoint(12, -info_->height() - 4);
    info_->move(std::clamp(at.x(), 0, std::max(0, width() - info_->width())),
                std::clamp(at.y(), 0, std::max(0, height() - info_->height())));
    info_->show();
    info_->raise();
}

QString StatisticsChartView::hoverText() const { return info_->isHidden() ? QString() : info_->text(); }

}  // namespace kv
