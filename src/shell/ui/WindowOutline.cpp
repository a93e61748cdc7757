#include "shell/ui/WindowOutline.h"

#include <QWidget>

namespace kv {

QRegion regionFromData(const QByteArray& RegionData)
{
    const QList<QRect> rects = regionQRects(RegionData);
    QRegion region;
    // The rectangles come in bands, top to bottom and left to right, which is
    // the order a region keeps them in.
    if (!rects.isEmpty())
        region.setRects(rects.constData(), static_cast<int>(rects.size()));
    return region;
}

namespace {

// Qt paints a masked window only inside its mask, and does not paint what a
// grown mask uncovers; nor would the window's own update(), which repaints
// the window but keeps the pixels of its opaque children (the chat panes'
// views) as drawn. So the window and every child under what the new outline
// uncovers are drawn anew there. (A hidden window is drawn whole as it
// shows.)
void drawUncovered(QWidget& window, const QRegion& uncovered)
{
    if (uncovered.isEmpty() || !window.isVisible())
        return;
    window.update(uncovered);
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (child->window() != &window || !child->isVisible())
            continue;
        const QRegion part = uncovered.translated(-child->mapTo(&window, QPoint())) & child->rect();
        if (!part.isEmpty())
            child->update(part);
    }
}

}  // namespace

QRegion applyOutline(QWidget* window, Outline outline, QByteArray& RegionData, int& RegionDataSize)
{
    RegionDataSize = outlineSize(outline);
    RegionData = QByteArray(RegionDataSize, '\0');
    buildOutline(outline, RegionData);
    const QRegion WindowRegion = regionFromData(RegionData);
    if (!window)
        return WindowRegion;
    // No mask: the whole window was shown.
    const QRegion before = window->mask().isEmpty() ? QRegion(window->rect()) : window->mask();
    window->setMask(WindowRegion);
    drawUncovered(*window, WindowRegion - before);
    return WindowRegion;
}

} // namespace kv
