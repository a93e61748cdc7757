/*
 * Builds the competitions pop-up from the flat entry list that LeagueMenuTree makes of the menu
 * holder and items. The first constructor pass creates one action per entry, in order, so actions_
 * stays index-aligned with tree_. The second pass binds each action under its holder name, so that
 * binding_.render copies the item's state onto it. A chosen item goes to league_.Click with its
 * entry. refresh and popup render first, and do nothing once the menu is gone.
 */
#include "reports/ui/LeagueCupMenuView.h"

#include "shell/ui/MenuMirror.h"

#include <QAction>
#include <QMenu>

namespace kv {

LeagueCupMenuView::LeagueCupMenuView(FrmMenu1Model& frmMenu1, LeagueCupItems& items, LeagueMenu& menu, QWidget* parent)
    : tree_(LeagueMenuTree(frmMenu1, items)), root_(new QMenu(parent)), league_(menu)
{
    root_->setObjectName(QStringLiteral("mnLigaKup"));
    // Entries before the first submenu land on the root; each level-1 non-separator opens a
    // submenu that takes the entries after it.
    QMenu* current = root_;
    actions_.reserve(tree_.size());
    for (size_t i = 0; i < tree_.size(); ++i) {
        const LeagueMenuEntry& e = tree_[i];
        QAction* a = nullptr;
        const bool submenu = e.level == 1 && !e.isSeparator();
        if (submenu) {
            current = root_->addMenu(e.item->Caption);
            current->setObjectName(QString::fromLatin1(e.name));
            a = current->menuAction();
        } else if (e.isSeparator()) {
            // A level-1 separator goes into the root itself, a deeper one into the submenu opened
            // last.
            a = (e.level == 1 ? root_.data() : current)->addSeparator();
        } else {
            a = current->addAction(e.item->Caption);
            // The lambda keeps the index and reads tree_ only when the item is clicked.
            connect(a, &QAction::triggered, this, [this, i] { league_.Click(tree_[i]); });
        }
        a->setObjectName(QString::fromLatin1(e.name));
        actions_.push_back(a);
    }

    // The items as the menu holder `frmMenu1` names them, each on its action.
    ControlList controls;
    for (size_t i = 0; i < tree_.size(); ++i) {
        const LeagueMenuEntry& e = tree_[i];
        const QString name = QStringLiteral("frmMenu1.") + QString::fromLatin1(e.name);
        controls.drawn(name, *e.item);
        QAction* a = actions_[i];
        binding_.bind(name, {a}, [a, item = e.item] {
            if (a->isSeparator())
                a->setVisible(item->Visible);
            else
                mirrorMenuItem(*a, *item);
        });
        if (a->isSeparator())
            for (const char* field : {"Caption", "Enabled", "Checked"})
                binding_.ignores(name, QString::fromLatin1(field),
                                 QStringLiteral("a separator line shows no text, takes no click and has no mark"));
    }
    binding_.addControls(controls);
    refresh();
}

LeagueCupMenuView::~LeagueCupMenuView()
{
    // A parent deletes the menu along with itself, which nulls the QPointer, so only a menu
    // without a parent is deleted here.
    if (root_ && !root_->parent())
        delete root_.data();
}

void LeagueCupMenuView::refresh()
{
    if (root_)
        binding_.render();
}

void LeagueCupMenuView::popup(const QPoint& global)
{
    refresh();
    if (root_)
        root_->popup(global);
}

QAction* LeagueCupMenuView::action(const char* name) const
{
    for (size_t i = 0; i < tree_.size(); ++i)
        if (QLatin1String(tree_[i].name) == QLatin1String(name))
            return actions_[i];
    return nullptr;
}

}  // namespace kv
