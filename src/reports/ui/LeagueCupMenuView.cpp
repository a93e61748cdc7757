#include "reports/ui/LeagueCupMenuView.h"

#include "shell/ui/MenuMirror.h"

#include <QAction>
#include <QMenu>

namespace kv {

LeagueCupMenuView::LeagueCupMenuView(FrmMenu1Model& model, LeagueMenu& menu, QWidget* parent)
    : QObject(parent), tree_(LeagueMenuTree(model)), root_(std::make_unique<QMenu>(parent)), league_(menu)
{
    root_->setObjectName(QStringLiteral("mnLigaKup"));
    QMenu* current = root_.get();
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
            a = (e.level == 1 ? root_.get() : current)->addSeparator();
        } else {
            a = current->addAction(e.item->Caption);
            connect(a, &QAction::triggered, this, [this, i] { league_.Click(tree_[i]); });
        }
        a->setObjectName(QString::fromLatin1(e.name));
        actions_.push_back(a);
    }
    refresh();
}

LeagueCupMenuView::~LeagueCupMenuView() = default;

void LeagueCupMenuView::refresh()
{
    for (size_t i = 0; i < tree_.size(); ++i) {
        const LeagueMenuEntry& e = tree_[i];
        if (e.isSeparator()) {
            actions_[i]->setVisible(e.item->Visible);
            continue;
        }
        mirrorMenuItem(*actions_[i], *e.item);
    }
}

void LeagueCupMenuView::popup(const QPoint& global)
{
    refresh();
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
