#include "shell/ui/OpaqueViewport.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QResizeEvent>
#include <QRegion>

namespace kv {

OpaqueViewport::OpaqueViewport(QAbstractScrollArea& area) : QObject(&area), area_(area), areaObject_(&area)
{
    area.installEventFilter(this);
    area.viewport()->installEventFilter(this);
    apply();
}

void OpaqueViewport::install(QAbstractScrollArea& area) { new OpaqueViewport(area); }

namespace {

// The viewport's shape: all but a square at each corner.
QRegion cornersCut(QSize size)
{
    const int w = size.width();
    const int h = size.height();
    const int c = OpaqueViewport::kCorner;
    QRegion shape(QRect(QPoint(0, 0), size));
    for (const QRect& corner : {QRect(0, 0, c, c), QRect(w - c, 0, c, c), QRect(0, h - c, c, c), QRect(w - c, h - c, c, c)})
        shape -= corner;
    return shape;
}

}  // namespace

bool OpaqueViewport::eventFilter(QObject* watched, QEvent* event)
{
    // The area is reached only for the events below: while it is destroyed
    // (this helper is its child) it sends others, and is no scroll area by
    // then.
    if (event->type() == QEvent::Resize && watched != areaObject_) {
        auto* viewport = static_cast<QWidget*>(watched);
        if (viewport->autoFillBackground())
            viewport->setMask(cornersCut(static_cast<QResizeEvent*>(event)->size()));
        return false;
    }
    if (watched == areaObject_ && !delivering_
        && (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange
            || event->type() == QEvent::PaletteChange)) {
        // The area handles it first: a style sheet's polish turns the
        // viewport's filling off.
        delivering_ = true;
        QCoreApplication::sendEvent(&area_, event);
        delivering_ = false;
        apply();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void OpaqueViewport::apply()
{
    QWidget* viewport = area_.viewport();
    const bool opaque = viewport->palette().brush(viewport->backgroundRole()).isOpaque();
    if (viewport->autoFillBackground() != opaque)
        viewport->setAutoFillBackground(opaque);
    if (opaque)
        viewport->setMask(cornersCut(viewport->size()));
    else
        viewport->clearMask();
}

}  // namespace kv
