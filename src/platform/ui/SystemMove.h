#pragma once
// The move of a window without a title bar handed to the window system, as
// the press of a title bar hands it, after the window first moved to `to`
// (where it stands under the pointer as it stood at the press).
//
// Under X11 the window system's move starts from the pointer's place that Qt
// reports: the last pointer event's place in the window, mapped to the screen
// by the window's place as Qt knows it. A window Qt had just moved would give
// the pointer's place off by that move, and the window would trail the
// pointer by as much for the whole move. So the first move goes to the X
// server alone, and Qt learns the window's new place from it.
#include <QPoint>

class QWidget;

namespace kv {

// True when the window system moves the window from now on; false where it
// cannot (no window manager, or a platform without one), and the window,
// moved to `to` all the same, follows the pointer itself.
bool MoveAndHandToWindowSystem(QWidget& window, QPoint to);

}  // namespace kv
