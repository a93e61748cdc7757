#pragma once
// Top-level windows placed through one rule (shell/ScreenPlacement.h): within
// the member's reach in the desktop's area for windows, on the screen they
// are placed on.
#include <QPoint>
#include <QRect>

class QWidget;

namespace kv {

// The part of a top-level window that is drawn: its mask's bounds, or the
// whole window when it has no mask; relative to its top left, pixels.
QRect DrawnPart(const QWidget& window);

// The area the desktop leaves to windows (its panels left out) on the screen
// under `at` (global pixels), else on the window's own screen or the
// primary one; empty without a screen. `window` may be null.
QRect ScreenAreaAt(const QWidget* window, QPoint at);

// Moves the window to `at` when that place is within the member's reach on
// the screen it is placed on, else only as far as it takes to bring it
// within reach (BringWithinReach): for a place the member chose.
void MoveWithinReach(QWidget& window, QPoint at);

// Moves the window to `at`, brought whole onto the screen it is placed on
// where it fits (BringWhole): for a place the program computes.
void MoveWhole(QWidget& window, QPoint at);

}  // namespace kv
