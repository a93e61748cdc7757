#pragma once
// Small drawing steps the table window's parts share: a model colour as a
// Qt colour, the grids of the window (texts and pictures per cell), and a
// label's state put on its widget.
#include "state/Controls.h"

#include <QColor>
#include <QPixmap>

class QLabel;
class QTableWidget;
class QTimer;
class QWidget;

namespace kv {

class PicClip;

// The models keep colours as &HBBGGRR (blue in the high byte).
QColor vbColour(quint32 c);

// A grid of the table window in the score sheet's look: no headers, no
// selection, no scroll bars; each cell shows its text and, centred over it,
// its picture.
QTableWidget* makeTableGrid(QWidget* parent, int rows, int cols);

// One cell of such a grid from the model's cell: the text with the grid
// alignment code (2 left-bottom, 4 centre-centre, 7 right-centre, else
// left-centre), the picture as the cell `Picture` of `strip`, none for −1.
// `stripKey` names the strip, so that a new strip redraws the same index.
void drawGridCell(QTableWidget* grid, int row, int col, const GridCell& cell, int alignment, const PicClip& strip,
                  int stripKey);

// A window timer that runs while its model timer is enabled, at `ms`. A
// running timer is restarted only when its interval changes.
void FollowTimer(QTimer& timer, bool enabled, int ms);

// The caption, the shown and the enabled state of a label.
void drawLabelState(QLabel* widget, const LabelState& label);

}  // namespace kv
