#pragma once
// Turning outline data into a window's shape.
#include "shell/Outlines.h"

#include <QRegion>

class QWidget;

namespace kv {

// The region described by region data (empty for data that is not a
// rectangle list).
QRegion regionFromData(const QByteArray& RegionData);

// Applies an outline to a borderless window as its mask, the way every
// shaped window does it: the shared buffer is sized and filled, the region
// made from it and given to the window. `RegionData` and `RegionDataSize`
// are the shared buffer and its byte count; the window keeps its own copy of
// the region, so the buffer may be refilled at once.
QRegion applyOutline(QWidget* window, Outline outline, QByteArray& RegionData, int& RegionDataSize);

} // namespace kv
