#pragma once
// Puts the state of menu holder items into a window's Qt menus: each action
// shows its item's caption, check mark, enabled and visible state. Windows
// call it whenever they render, so the menus always show the model.
#include "state/MenuHolder.h"

class QAction;
class QMenu;

namespace kv {

// Shows `item` on `action`. An item without a caption keeps the action's own
// text; a check mark makes the action checkable.
void mirrorMenuItem(QAction& action, const MenuItemState& item);

// A new action of `menu` that shows `item`.
QAction* addMirroredItem(QMenu& menu, const MenuItemState& item);

}  // namespace kv
