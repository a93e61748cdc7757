/*
 * Puts the judging items into the lobby's drop-down menu as actions mirrored from FrmMenuModel.
 * Each choice goes to the judge panel's model through the port, and the port then redraws.
 * render() copies the model's item state onto the actions. bind() enters the same items into the
 * holding window's ControlBinding so they are drawn with that window.
 */
#include "records/ui/JudgingMenu.h"

#include "records/JudgePanelModel.h"
#include "state/MenuHolder.h"
#include "shell/ui/ControlBinding.h"
#include "shell/ui/MenuMirror.h"

#include <QMenu>

namespace kv {

JudgingMenu::JudgingMenu(QMenu& menu, FrmMenuModel& items, std::unique_ptr<JudgingMenuPort> port)
    : QObject(&menu), items_(items), port_(std::move(port))
{
    // The lobby's design holds a lone "Učitaj ruku" placeholder; the real
    // items take its place.
    for (QAction* a : menu.actions())
        if (a->text() == items.mnSUcitajPartiju.Caption)
            menu.removeAction(a);
    // Items are appended in this order after whatever the menu kept, with the separator between
    // the statistics item and Pregled.
    count_ = addMirroredItem(menu, items.mnSBrojPartija);
    load_ = addMirroredItem(menu, items.mnSUcitajPartiju);
    statistics_ = addMirroredItem(menu, items.mnSStatistika);
    separator_ = menu.addSeparator();
    review_ = addMirroredItem(menu, items.mnPregled);
    // Connects an action to a JudgePanelModel handler. port_->Judge() is called on each click and
    // not here, so the model need not exist while the menu is built.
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
    // Drawn once now, so the items show their model state before the lobby's first render.
    render();
}

JudgingMenu::~JudgingMenu() = default;

void JudgingMenu::render()
{
    mirrorMenuItem(*count_, items_.mnSBrojPartija);
    mirrorMenuItem(*load_, items_.mnSUcitajPartiju);
    mirrorMenuItem(*statistics_, items_.mnSStatistika);
    // The separator has no item of its own; only mnPregledC's Visible is drawn onto it.
    separator_->setVisible(items_.mnPregledC.Visible);
    mirrorMenuItem(*review_, items_.mnPregled);
}

ControlList JudgingMenu::controls()
{
    ControlList l;
    l.drawn(QStringLiteral("frmMenu.mnSBrojPartija"), items_.mnSBrojPartija)
        .drawn(QStringLiteral("frmMenu.mnSUcitajPartiju"), items_.mnSUcitajPartiju)
        .drawn(QStringLiteral("frmMenu.mnSStatistika"), items_.mnSStatistika)
        .drawn(QStringLiteral("frmMenu.mnPregledC"), items_.mnPregledC)
        .drawn(QStringLiteral("frmMenu.mnPregled"), items_.mnPregled);
    return l;
}

void JudgingMenu::bind(ControlBinding& binding)
{
    binding.addControls(controls());
    const std::pair<const char*, QAction*> actions[] = {{"frmMenu.mnSBrojPartija", count_},
                                                        {"frmMenu.mnSUcitajPartiju", load_},
                                                        {"frmMenu.mnSStatistika", statistics_},
                                                        {"frmMenu.mnPregledC", separator_},
                                                        {"frmMenu.mnPregled", review_}};
    // A change to any of the five items redraws the whole menu through render().
    for (const auto& [name, action] : actions)
        binding.bind(QString::fromLatin1(name), {action}, [this] { render(); });
    for (const char* field : {"Caption", "Enabled", "Checked"})
        binding.ignores(QStringLiteral("frmMenu.mnPregledC"), QString::fromLatin1(field),
                        QStringLiteral("a separator line shows no text, takes no click and has no mark"));
}

}  // namespace kv
