#pragma once
// The painting of a talon place while the talon flip runs: the table model
// keeps the flip's corners (FlipPointsA) and says which picture the place
// shows (FlipPictureFor); the window's paint handler of the place calls this.
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <array>

class QPainter;

namespace kv {

// Draws `picture`, stretched over the place's own picture size `placeSize`
// (pixels), into the parallelogram whose upper-left, upper-right and
// lower-left corners are `corners`, in the place's coordinates: with the
// flip's corners the card narrows and widens about its vertical centre line.
// Returns false, drawing nothing, when there is no picture or no size.
bool PaintTalonFlip(QPainter& painter, const QPixmap& picture, QSize placeSize, const std::array<QPoint, 3>& corners);

}  // namespace kv
