#include "shell/ui/MenuMirror.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

using kv::MenuItemState;

TEST(MenuMirror, ActionsShowTheItemsStateAndFollowItsChanges)
{
    QMenu menu;
    MenuItemState item{QStringLiteral("Zapamti lozinku...")};
    QAction* action = kv::addMirroredItem(menu, item);
    EXPECT_EQ(action->text(), "Zapamti lozinku...");
    EXPECT_TRUE(action->isEnabled());
    EXPECT_TRUE(action->isVisible());
    EXPECT_FALSE(action->isCheckable());  // no check mark, no check box

    item.Caption = QStringLiteral("Obriši lozinku...");
    item.Enabled = false;
    item.Visible = false;
    item.Checked = true;
    kv::mirrorMenuItem(*action, item);
    EXPECT_EQ(action->text(), "Obriši lozinku...");
    EXPECT_FALSE(action->isEnabled());
    EXPECT_FALSE(action->isVisible());
    EXPECT_TRUE(action->isChecked());

    // The check mark goes again; an item without a caption keeps the
    // action's own text.
    item.Checked = false;
    item.Caption.clear();
    kv::mirrorMenuItem(*action, item);
    EXPECT_FALSE(action->isChecked());
    EXPECT_EQ(action->text(), "Obriši lozinku...");
}
