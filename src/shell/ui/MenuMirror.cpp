/*
 * Copies a menu item's state onto a Qt action, either an action that already exists or one first
 * added to a menu.
 */
#include "shell/ui/MenuMirror.h"

#include <QAction>
#include <QMenu>

namespace kv {

void mirrorMenuItem(QAction& action, const MenuItemState& item)
{
    if (!item.Caption.isEmpty())
        action.setText(item.Caption);
    if (item.Checked)
        action.setCheckable(true);
    // Checkable is never switched off here, so a later unchecked item only clears the mark.
    if (action.isCheckable())
        action.setChecked(item.Checked);
    action.setEnabled(item.Enabled);
    action.setVisible(item.Visible);
}

QAction* addMirroredItem(QMenu& menu, const MenuItemState& item)
{
    QAction* action = menu.addAction(item.Caption);
    mirrorMenuItem(*action, item);
    return action;
}

}  // namespace kv
