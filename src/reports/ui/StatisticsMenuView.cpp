#include "reports/ui/StatisticsMenuView.h"

#include "reports/StatisticsMenu.h"
#include "state/MenuHolder.h"
#include "shell/ui/MenuMirror.h"

#include <QAction>
#include <QMenu>

namespace kv {

namespace {

QAction* item(QMenu& menu, const MenuItemState& state, const char* name, std::function<void()> click)
{
    QAction* action = addMirroredItem(menu, state);
    action->setObjectName(QString::fromLatin1(name));
    QObject::connect(action, &QAction::triggered, &menu, [click = std::move(click)] { click(); });
    return action;
}

QMenu* submenu(QMenu& menu, const MenuItemState& state, const char* name)
{
    QMenu* sub = menu.addMenu(state.Caption);
    sub->setObjectName(QString::fromLatin1(name));
    sub->menuAction()->setObjectName(QString::fromLatin1(name));
    return sub;
}

// One of the two five-item arrays: items 0 to 2, the separator, item 4.
void chartItems(QMenu& sub, const std::array<MenuItemState, 5>& items, const char* name,
                std::function<void(int)> click)
{
    for (int i = 0; i < 5; ++i) {
        if (i == 3) {
            sub.addSeparator();
            continue;
        }
        item(sub, items[static_cast<size_t>(i)], (QByteArray(name) + '(' + QByteArray::number(i) + ')').constData(),
             [click, i] { click(i); });
    }
}

}  // namespace

void FillStatisticsMenu(QMenu& menu, const FrmMenu2Model& m, StatisticsMenu& h)
{
    qDeleteAll(menu.findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly));
    menu.clear();
    menu.setObjectName(QStringLiteral("mnStatistike"));
    item(menu, m.StatKlub, "StatKlub", [&h] { h.StatKlub_Click(); });
    menu.addSeparator();
    QMenu* top = submenu(menu, m.mnTop15Rejting, "mnTop15Rejting");
    item(*top, m.mnTop15Rejting1, "mnTop15Rejting1", [&h] { h.mnTop15Rejting1_Click(); });
    item(*top, m.mnTop15Rejting2, "mnTop15Rejting2", [&h] { h.mnTop15Rejting2_Click(); });
    menu.addSeparator();
    chartItems(*submenu(menu, m.mnStatPart, "mnStatPart"), m.mnStatGraf, "mnStatGraf",
               [&h](int i) { h.mnStatGraf_Click(i); });
    chartItems(*submenu(menu, m.StatKlubB, "StatKlubB"), m.mnStatGrafB, "mnStatGrafB",
               [&h](int i) { h.mnStatGrafB_Click(i); });
    menu.addSeparator();
    item(menu, m.mnPos10, "mnPos10", [&h] { h.mnPos10_Click(); });
    item(menu, m.mnPosOdjav, "mnPosOdjav", [&h] { h.mnPosOdjav_Click(); });
}

}  // namespace kv
