/*
 * Builds the statistics pop-up menu from the model's item states and wires each item to the
 * holder's click handler. The constructor first removes any earlier view, its submenus and its
 * actions. It then adds items through small lambdas, each of which names the action, lists it
 * among the controls, and binds it so that a render copies its state onto the action. The binding
 * is drawn once at the end of construction and again each time the menu is about to show.
 */
#include "reports/ui/StatisticsMenuView.h"

#include "reports/StatisticsMenu.h"
#include "shell/ui/MenuMirror.h"
#include "state/MenuHolder.h"

#include <QAction>
#include <QMenu>
#include <array>
#include <functional>

namespace kv {

StatisticsMenuView::StatisticsMenuView(QMenu& menu, FrmMenu2Model& m, StatisticsMenu& h) : QObject(&menu)
{
    // The earlier view's bindings and connections point at actions that are about to be removed.
    // The check keeps this view alive, since it is already a child of the menu.
    for (StatisticsMenuView* earlier : menu.findChildren<StatisticsMenuView*>(QString(), Qt::FindDirectChildrenOnly))
        if (earlier != this)
            delete earlier;
    // clear() removes only the actions. The submenus made by addMenu are children of the menu and
    // would otherwise outlive it.
    qDeleteAll(menu.findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly));
    menu.clear();
    menu.setObjectName(QStringLiteral("mnStatistike"));

    ControlList controls;
    controls.stateOnly(QStringLiteral("frmMenu2.mnStatistike"), m.mnStatistike,
                       QStringLiteral("the pop-up menu itself: its caption is never displayed"));
    // Each item on its action, under its name on the list.
    const auto show = [this, &controls](QAction* action, MenuItemState& state, const QString& name) {
        action->setObjectName(name);
        const QString listed = QStringLiteral("frmMenu2.") + name;
        controls.drawn(listed, state);
        // A separator takes only its visibility from the state; every other action gets the full
        // state through mirrorMenuItem.
        binding_.bind(listed, {action}, [action, &state] {
            if (action->isSeparator())
                action->setVisible(state.Visible);
            else
                mirrorMenuItem(*action, state);
        });
        if (action->isSeparator())
            for (const char* field : {"Caption", "Enabled", "Checked"})
                binding_.ignores(listed, QString::fromLatin1(field),
                                 QStringLiteral("a separator line shows no text, takes no click and has no mark"));
    };
    const auto item = [this, show](QMenu& in, MenuItemState& state, const char* name, std::function<void()> click) {
        QAction* action = in.addAction(state.Caption);
        show(action, state, QString::fromLatin1(name));
        // The connection uses this view as its context, so it ends when a later view deletes this
        // one.
        connect(action, &QAction::triggered, this, [click = std::move(click)] { click(); });
    };
    const auto submenu = [show](QMenu& in, MenuItemState& state, const char* name) {
        QMenu* sub = in.addMenu(state.Caption);
        sub->setObjectName(QString::fromLatin1(name));
        show(sub->menuAction(), state, QString::fromLatin1(name));
        return sub;
    };
    // One of the two five-item arrays: items 0 to 2, the separator, item 4.
    const auto chartItems = [item, show](QMenu& sub, std::array<MenuItemState, 5>& items, const char* name,
                                         std::function<void(int)> click) {
        for (int i = 0; i < 5; ++i) {
            // Each slot gets its own listed name, made from the array's name and the index i.
            const QString indexed = ControlList::indexed(QString::fromLatin1(name), i);
            if (i == 3) {
                show(sub.addSeparator(), items[3], indexed);
                continue;
            }
            // i is captured by value so that each item reports its own slot; for example, the
            // fifth item calls click(4).
            item(sub, items[std::size_t(i)], indexed.toLatin1().constData(), [click, i] { click(i); });
        }
    };

    item(menu, m.StatKlub, "StatKlub", [&h] { h.StatKlub_Click(); });
    // The plain separators between groups are not bound, so they keep showing whatever the states
    // hold.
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

    binding_.addControls(controls);
    // Drawn again on every opening, so state changes made while the menu is closed appear the next
    // time it opens.
    connect(&menu, &QMenu::aboutToShow, this, &StatisticsMenuView::render);
    render();
}

void StatisticsMenuView::render() { binding_.render(); }

}  // namespace kv
