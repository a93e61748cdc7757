#pragma once
// The raster engine splits a fill or a blend of 96 lines or more across its
// thread pool (a picture's drawing too, under a clip that is no rectangle,
// such as a shaped window's); for a window's few hundred lines starting the
// pool's threads and handing the lines over cost more than the drawing.
// Drawn in bands of fewer lines, nothing goes to the pool.
class QPainter;
class QPixmap;
class QPoint;

namespace kv {

// The lines of one band.
constexpr int kRasterBand = 64;

// Draws `picture` with its upper-left corner at `at`, band by band.
void DrawPictureInBands(QPainter& p, const QPoint& at, const QPixmap& picture);

} // namespace kv
