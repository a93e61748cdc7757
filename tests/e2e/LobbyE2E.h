#pragma once
// What a member reads in his lobby window's chat panes, and his mouse on
// the lobby's lists and their pop-up menus.
#include "E2EInput.h"
#include "app/client/Client.h"
#include "lobby/ui/F9.h"
#include "lobby/ui/LobbyListModel.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QMenu>
#include <QTableView>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace kvtest {

// The club chat pane and the personal pane, one after the other; empty
// before the lobby window exists.
inline QString lobbyChatText(const kv::Client& c)
{
    const kv::F9* lobby = c.accountView.existingLobbyWindow();
    if (!lobby)
        return {};
    return lobby->chatPane(0)->toPlainText() + QLatin1Char('\n') + lobby->chatPane(1)->toPlainText();
}

// The row of a lobby list whose key (a name, a game number, a table key) is
// `key`; -1 when none.
inline int rowOf(QTableView* view, const QVariant& key)
{
    const QAbstractItemModel* model = view->model();
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, 0).data(kv::LobbyListModel::kKeyRole) == key)
            return r;
    return -1;
}

inline QString cell(QTableView* view, int row, int col) { return view->model()->index(row, col).data().toString(); }

// A right click on a row of a list, as the member's mouse gives it.
inline void rightClickRow(QTableView* view, int row)
{
    view->scrollTo(view->model()->index(row, 0));
    clickAt(view->viewport(), view->visualRect(view->model()->index(row, 0)).center(), Qt::RightButton);
}

// The item of its open pop-up menu, clicked; false when the menu is not open
// or the item is not on offer.
inline bool chooseItem(QAction* item)
{
    QMenu* menu = nullptr;
    for (QObject* o : item->associatedObjects())
        if (auto* m = qobject_cast<QMenu*>(o))
            menu = m;
    if (!menu || !menu->isVisible() || !item->isVisible() || !item->isEnabled())
        return false;
    clickAt(menu, menu->actionGeometry(item).center());
    menu->hide();
    return true;
}

}  // namespace kvtest
