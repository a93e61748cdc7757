/*
 * Builds the five pop-up menus of the lobby lists and pairs each action with the menu-holder item
 * it shows. The pairs are kept in mirrored_ under a name prefixed with "frmMenu.". add creates the
 * action through addMirroredItem and records the pair, and render later redraws every pair through
 * drawMirroredItem. action finds an action by the item's address. Six actions are also kept in
 * fields for the lists' own handling to connect.
 */
#include "lobby/ui/LobbyListPopups.h"

#include "state/MenuHolder.h"
#include "shell/ui/MenuMirror.h"
#include "state/ControlList.h"

#include <QMenu>

namespace kv {

LobbyListPopups::LobbyListPopups(FrmMenuModel& m, QWidget* parent) : QObject(parent)
{
    // Each menu is parented to the widget, so the widget owns it; menus_ only holds pointers.
    for (LobbyPopup p : {LobbyPopup::Grid1_Ja, LobbyPopup::Grid1_On, LobbyPopup::Grid2_RM, LobbyPopup::mnGrid22,
                         LobbyPopup::mnGrid222})
        menus_[p] = new QMenu(parent);

    QMenu* own = menus_[LobbyPopup::Grid1_Ja];
    add(own, QStringLiteral("MStat"), m.MStat);
    add(own, QStringLiteral("MVrOdziva"), m.MVrOdziva);
    own->addSeparator();
    add(own, QStringLiteral("MPrekPart"), m.MPrekPart);
    own->addSeparator();
    add(own, QStringLiteral("MPreosKred"), m.MPreosKred);
    own->addSeparator();
    add(own, QStringLiteral("MIzvUplata"), m.MIzvUplata);
    own->addSeparator();
    add(own, QStringLiteral("mnPozajmljeniK"), m.mnPozajmljeniK);
    add(own, QStringLiteral("mnPoklonjeniKrediti"), m.mnPoklonjeniKrediti);

    QMenu* other = menus_[LobbyPopup::Grid1_On];
    MPredPart_ = add(other, QStringLiteral("MPredPart"), m.MPredPart);
    MPredPartKredit_ = add(other, QStringLiteral("MPredPartKredit"), m.MPredPartKredit);
    other->addSeparator();
    mnUkloniIgraca_ = add(other, QStringLiteral("mnUkloniIgraca"), m.mnUkloniIgraca);
    // The separator is recorded too: drawMirroredItem shows or hides a separator by its item's
    // Visible, so this line follows the removal item.
    QAction* line = other->addSeparator();
    mirrored_.push_back({QStringLiteral("frmMenu.mnCrtaUkloniIgraca"), line, &m.mnCrtaUkloniIgraca});
    add(other, QStringLiteral("mnImaLigaKup"), m.mnImaLigaKup);
    add(other, QStringLiteral("MMedjDueli"), m.MMedjDueli);
    other->addSeparator();
    add(other, QStringLiteral("MStatIgraca"), m.MStatIgraca);
    add(other, QStringLiteral("mnDrugiNik"), m.mnDrugiNik);
    add(other, QStringLiteral("MOdzivIgraca"), m.MOdzivIgraca);
    other->addSeparator();
    add(other, QStringLiteral("mnPozajmica"), m.mnPozajmica);
    QMenu* gift = other->addMenu(m.mnPokloniKredite.Caption);
    // The submenu's own entry is paired with its item like any other action.
    mirrored_.push_back({QStringLiteral("frmMenu.mnPokloniKredite"), gift->menuAction(), &m.mnPokloniKredite});
    // One action per entry mnPoklon has now; entries added to it later get no action.
    for (int i = 0; i < int(m.mnPoklon.size()); ++i)
        add(gift, ControlList::indexed(QStringLiteral("mnPoklon"), i), m.mnPoklon[size_t(i)]);
    other->addSeparator();
    add(other, QStringLiteral("mnPrijatelj"), m.mnPrijatelj);

    QMenu* game = menus_[LobbyPopup::Grid2_RM];
    Grid2_kibic_ = add(game, QStringLiteral("Grid2_kibic"), m.Grid2_kibic);
    game->addSeparator();
    add(game, QStringLiteral("mnStatusSledeceP"), m.mnStatusSledeceP);
    add(game, QStringLiteral("Grid2_odigrane"), m.Grid2_odigrane);
    game->addSeparator();
    add(game, QStringLiteral("Grid2_igraci"), m.Grid2_igraci);
    add(game, QStringLiteral("mnDrNik"), m.mnDrNik);

    mnUkljuciSeUPartiju_ = add(menus_[LobbyPopup::mnGrid22], QStringLiteral("mnUkljuciSeUPartiju"), m.mnUkljuciSeUPartiju);
    mnIskljuciSeIzPartije_ =
        add(menus_[LobbyPopup::mnGrid222], QStringLiteral("mnIskljuciSeIzPartije"), m.mnIskljuciSeIzPartije);
}

LobbyListPopups::~LobbyListPopups() = default;

QAction* LobbyListPopups::add(QMenu* menu, const QString& name, MenuItemState& item)
{
    QAction* a = addMirroredItem(*menu, item);
    mirrored_.push_back({QStringLiteral("frmMenu.") + name, a, &item});
    return a;
}

// A linear search by address; returns nullptr for an item these menus do not carry.
QAction* LobbyListPopups::action(const MenuItemState& item) const
{
    for (const MirroredItem& m : mirrored_)
        if (m.item == &item)
            return m.action;
    return nullptr;
}

QMenu* LobbyListPopups::menu(LobbyPopup which) const
{
    const auto it = menus_.find(which);
    return it == menus_.end() ? nullptr : it->second;
}

void LobbyListPopups::render()
{
    for (const MirroredItem& m : mirrored_)
        drawMirroredItem(m);
}

}  // namespace kv
