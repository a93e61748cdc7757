#pragma once
// A member's mouse on the lobby's two lists and their pop-up menus: rows are
// found by the key the row keeps (a member's name, a game's number) and
// clicked where the list shows them.
#include "E2EInput.h"
#include "lobby/ui/LobbyListModel.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QMenu>
#include <QTableView>
#include <gtest/gtest.h>

namespace kvtest {

// The row of a list whose key is `key`; -1 when there is none.
inline int listRowOf(QTableView* view, const QVariant& key)
{
    const QAbstractItemModel* model = view->model();
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, 0).data(kv::LobbyListModel::kKeyRole) == key)
            return r;
    return -1;
}

// A click on a row of a list with the given button.
inline void clickListRow(QTableView* view, int row, Qt::MouseButton button = Qt::LeftButton)
{
    view->scrollTo(view->model()->index(row, 0));
    clickAt(view->viewport(), view->visualRect(view->model()->index(row, 0)).center(), button);
}

// The item of the pop-up menu that the last right click opened, clicked.
inline void chooseListItem(QAction* item)
{
    QMenu* menu = nullptr;
    for (QObject* o : item->associatedObjects())
        if (auto* m = qobject_cast<QMenu*>(o))
            menu = m;
    ASSERT_TRUE(menu && menu->isVisible());
    ASSERT_TRUE(item->isVisible() && item->isEnabled()) << item->text().toStdString();
    clickAt(menu, menu->actionGeometry(item).center());
    menu->hide();
}

}  // namespace kvtest
