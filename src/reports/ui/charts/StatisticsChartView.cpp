#include "reports/ui/charts/StatisticsChartView.h"

#include "chat/ChatColours.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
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
    render({});
}

void StatisticsChartView::render(const StatisticsChartState& state)
{
    auto* c = chart();
    c->removeAllSeries();
    // The chart gives an axis back to its caller when it is removed.
    for (QAbstractAxis* axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    info_->hide();
    c->setTitle(state.title);

    auto* series = new QBarSeries;
    series->setBarWidth(1.0);
    bars_ = new QBarSet(QString());
    bars_->setColor(fromBgr(kBarBgr));
    bars_->setBorderColor(Qt::black);
    bars_->setSelectedColor(fromBgr(kSelectedBarBgr));
    QStringList labels;
    double sum = 0;
    for (const ChartBar& bar : state.bars) {
        bars_->append(bar.value);
        labels << bar.label;
        sum += bar.value;
    }
    series->append(bars_);
    c->addSeries(series);
    mean_ = state.bars.isEmpty() ? 0 : sum / state.bars.size();
    auto* meanLine = new QLineSeries;
    meanLine->setName(QStringLiteral("Sred"));
    QPen meanPen(fromBgr(kMeanLineBgr));
    meanPen.setWidthF(2 * scale_);
    meanLine->setPen(meanPen);
    if (!state.bars.isEmpty()) {
        meanLine->append(-0.5, mean_);
        meanLine->append(state.bars.size() - 0.5, mean_);
    }
    c->addSeries(meanLine);

    auto* x = new QBarCategoryAxis;
    x->append(labels);
    x->setLabelsColor(Qt::white);
    x->setGridLineVisible(false);
    // Thirty "DD.MM." labels do not fit side by side under their bars; upright
    // they do, and a reader still sees every day.
    if (state.bars.size() > 12) {
        x->setLabelsAngle(-90);
        x->setTruncateLabels(false);
    }
    x->setTitleBrush(fromBgr(kAxisTitleBgr));
    auto* y = new QValueAxis;
    y->setRange(0, std::max(1, state.top));
    y->setTickType(QValueAxis::TicksDynamic);
    y->setTickAnchor(0);
    y->setTickInterval(state.majorStep > 0 ? state.majorStep : std::max(1, state.top));
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->setLabelsColor(Qt::white);
    y->setGridLineColor(Qt::white);
    y->setMinorGridLineVisible(false);
    y->setTitleBrush(fromBgr(kAxisTitleBgr));
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* s : c->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    // The legend names the mean line only.
    for (QLegendMarker* marker : c->legend()->markers(series))
        marker->setVisible(false);
    c->legend()->setVisible(!state.bars.isEmpty());
    connect(bars_, &QBarSet::hovered, this, &StatisticsChartView::hovered);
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
