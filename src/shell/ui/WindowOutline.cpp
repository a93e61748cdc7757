#include "shell/ui/WindowOutline.h"

#include <QWidget>
#include <vector>

namespace kv {

QRegion regionFromData(const QByteArray& RegionData)
{
    const QList<RegionRect> rects = regionRects(RegionData);
    std::vector<QRect> qrects;
    qrects.reserve(static_cast<size_t>(rects.size()));
    for (const RegionRect& r : rects) {
        if (r.right > r.left && r.bottom > r.top)
            qrects.emplace_back(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
    }
    QRegion region;
    // The rectangles come in bands, top to bottom and left to right, which is
    // the order a region keeps them in.
    if (!qrects.empty())
        region.setRects(qrects.data(), static_cast<int>(qrects.size()));
    return region;
}

QRegion applyOutline(QWidget* window, Outline outline, QByteArray& RegionData, int& RegionDataSize)
{
    RegionDataSize = outlineSize(outline);
    RegionData = QByteArray(RegionDataSize, '\0');
    buildOutline(outline, RegionData);
    const QRegion WindowRegion = regionFromData(RegionData);
    if (window)
        window->setMask(WindowRegion);
    return WindowRegion;
}

} // namespace kv
