#include "records/ui/JudgingMenu.h"

#include "records/JudgePanelModel.h"
#include "state/MenuHolder.h"
#include "shell/ui/MenuMirror.h"

#include <QMenu>

namespace kv {

JudgingMenu::JudgingMenu(QMenu& menu, const FrmMenuModel& items, std::unique_ptr<JudgingMenuPort> port)
    : QObject(&menu), items_(items), port_(std::move(port))
{
    // The lobby's design holds a lone "Učitaj ruku" placeholder; the real
    // items take its place.
    for (QAction* a : menu.actions())
        if (a->text() == items.mnSUcitajPartiju.Caption)
            menu.removeAction(a);
    count_ = addMirroredItem(menu, items.mnSBrojPartija);
    load_ = addMirroredItem(menu, items.mnSUcitajPartiju);
    statistics_ = addMirroredItem(menu, items.mnSStatistika);
    separator_ = menu.addSeparator();
    review_ = addMirroredItem(menu, items.mnPregled);
    const auto wire = [this](QAction* action, void (JudgePanelModel::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] {
            (port_->Judge().*handler)();
            port_->ItemChosen();
        });
    };
    wire(count_, &JudgePanelModel::mnSBrojPartija_Click);
    wire(load_, &JudgePanelModel::mnSUcitajPartiju_Click);
    wire(statistics_, &JudgePanelModel::mnSStatistika_Click);
    wire(review_, &JudgePanelModel::PregledSudjenja);
    render();
}

JudgingMenu::~JudgingMenu() = default;

void JudgingMenu::render()
{
    mirrorMenuItem(*count_, items_.mnSBrojPartija);
    mirrorMenuItem(*load_, items_.mnSUcitajPartiju);
    mirrorMenuItem(*statistics_, items_.mnSStatistika);
    separator_->setVisible(items_.mnPregledC.Visible);
    mirrorMenuItem(*review_, items_.mnPregled);
}

}  // namespace kv
