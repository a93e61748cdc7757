#include "shell/ui/PaneScrollBar.h"

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace kv {

PaneScrollBar::PaneScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

void PaneScrollBar::install(QAbstractScrollArea& area)
{
    area.setVerticalScrollBar(new PaneScrollBar(Qt::Vertical, &area));
    area.setHorizontalScrollBar(new PaneScrollBar(Qt::Horizontal, &area));
}

namespace {

// Under the mouse, or while a button is held, the plain bar draws its
// hovered and pressed parts, which only it knows.
bool touched(const QWidget& w) { return w.underMouse() || QGuiApplication::mouseButtons() != Qt::NoButton; }

}  // namespace

QString PaneScrollBar::look() const
{
    QStyleOptionSlider o;
    initStyleOption(&o);
    o.subControls = QStyle::SC_All;
    const QRect slider = style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, this);
    return QStringLiteral("kv-pane-scroll-bar %1 %2 %3x%4 %5 %6 %7,%8 %9x%10 %11 %12")
        .arg(quintptr(style()), 0, 16)
        .arg(int(o.orientation))
        .arg(width())
        .arg(height())
        .arg(int(o.state), 0, 16)
        .arg(int(o.direction))
        .arg(slider.x())
        .arg(slider.y())
        .arg(slider.width())
        .arg(slider.height())
        .arg(palette().cacheKey())
        .arg(devicePixelRatioF());
}

void PaneScrollBar::sliderChange(SliderChange change)
{
    // The plain bar's only answer to a change is to draw again.
    if (painted_.isEmpty() || touched(*this) || look() != painted_)
        QScrollBar::sliderChange(change);
}

void PaneScrollBar::paintEvent(QPaintEvent* event)
{
    if (touched(*this)) {
        painted_.clear();
        QScrollBar::paintEvent(event);
        return;
    }
    const QString key = look();
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        const qreal ratio = devicePixelRatioF();
        picture = QPixmap(size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QStyleOptionSlider o;
        initStyleOption(&o);
        o.subControls = QStyle::SC_All;
        // Each band is drawn on a picture of its own size: the style sets
        // clips of its own, so only the size of what it draws on bounds its
        // fills.
        QPainter p(&picture);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        for (int y = 0; y < height(); y += kBand) {
            QPixmap band(QSize(width(), std::min(kBand, height() - y)) * ratio);
            band.setDevicePixelRatio(ratio);
            band.fill(Qt::transparent);
            QPainter b(&band);
            b.translate(0, -y);
            style()->drawComplexControl(QStyle::CC_ScrollBar, &o, &b, this);
            b.end();
            p.drawPixmap(0, y, band);
        }
        p.end();
        QPixmapCache::insert(key, picture);
    }
    QPainter p(this);
    p.drawPixmap(0, 0, picture);
    painted_ = key;
}

}  // namespace kv
