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

PaneScrollBar::Look PaneScrollBar::look() const
{
    QStyleOptionSlider o;
    initStyleOption(&o);
    o.subControls = QStyle::SC_All;
    Look l;
    l.style = style();
    l.orientation = int(o.orientation);
    l.size = size();
    l.state = int(o.state);
    l.direction = int(o.direction);
    l.slider = style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, this);
    l.palette = palette().cacheKey();
    l.ratio = devicePixelRatioF();
    return l;
}

QString PaneScrollBar::Look::key() const
{
    return QStringLiteral("kv-pane-scroll-bar %1 %2 %3x%4 %5 %6 %7,%8 %9x%10 %11 %12")
        .arg(quintptr(style), 0, 16)
        .arg(orientation)
        .arg(size.width())
        .arg(size.height())
        .arg(state, 0, 16)
        .arg(direction)
        .arg(slider.x())
        .arg(slider.y())
        .arg(slider.width())
        .arg(slider.height())
        .arg(palette)
        .arg(ratio);
}

void PaneScrollBar::sliderChange(SliderChange change)
{
    // The plain bar's only answer to a change is to draw again.
    if (!painted_ || touched(*this)) {
        QScrollBar::sliderChange(change);
        return;
    }
    if (checkPosted_)
        return;
    checkPosted_ = true;
    // Posted events of normal priority come before the window's request to
    // draw, which is posted at a low one.
    QMetaObject::invokeMethod(this, &PaneScrollBar::drawIfChanged, Qt::QueuedConnection);
}

void PaneScrollBar::drawIfChanged()
{
    checkPosted_ = false;
    if (!painted_ || look() != *painted_)
        update();
}

void PaneScrollBar::paintEvent(QPaintEvent* event)
{
    if (touched(*this)) {
        painted_.reset();
        QScrollBar::paintEvent(event);
        return;
    }
    const Look now = look();
    if (!painted_ || now != *painted_ || picture_.isNull()) {
        const QString key = now.key();
        if (!QPixmapCache::find(key, &picture_)) {
            const qreal ratio = devicePixelRatioF();
            picture_ = QPixmap(size() * ratio);
            picture_.setDevicePixelRatio(ratio);
            picture_.fill(Qt::transparent);
            QStyleOptionSlider o;
            initStyleOption(&o);
            o.subControls = QStyle::SC_All;
            // Each band is drawn on a picture of its own size: the style sets
            // clips of its own, so only the size of what it draws on bounds
            // its fills.
            QPainter p(&picture_);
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
            QPixmapCache::insert(key, picture_);
        }
    }
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
    painted_ = now;
}

}  // namespace kv
