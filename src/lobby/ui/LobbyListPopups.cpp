#include "lobby/ui/LobbyListPopups.h"

#include "state/MenuHolder.h"
#include "shell/ui/MenuMirror.h"

#include <QMenu>

namespace kv {

LobbyListPopups::LobbyListPopups(const FrmMenuModel& m, QWidget* parent) : QObject(parent), frmMenu_(m)
{
    for (LobbyPopup p : {LobbyPopup::Grid1_Ja, LobbyPopup::Grid1_On, LobbyPopup::Grid2_RM, LobbyPopup::mnGrid22,
                         LobbyPopup::mnGrid222})
        menus_[p] = new QMenu(parent);

    QMenu* own = menus_[LobbyPopup::Grid1_Ja];
    add(own, m.MStat);
    add(own, m.MVrOdziva);
    own->addSeparator();
    add(own, m.MPrekPart);
    own->addSeparator();
    add(own, m.MPreosKred);
    own->addSeparator();
    add(own, m.MIzvUplata);
    own->addSeparator();
    add(own, m.mnPozajmljeniK);
    add(own, m.mnPoklonjeniKrediti);

    QMenu* other = menus_[LobbyPopup::Grid1_On];
    MPredPart_ = add(other, m.MPredPart);
    MPredPartKredit_ = add(other, m.MPredPartKredit);
    other->addSeparator();
    mnUkloniIgraca_ = add(other, m.mnUkloniIgraca);
    QAction* line = other->addSeparator();
    mirrored_.emplace_back(line, &m.mnCrtaUkloniIgraca);
    add(other, m.mnImaLigaKup);
    add(other, m.MMedjDueli);
    other->addSeparator();
    add(other, m.MStatIgraca);
    add(other, m.mnDrugiNik);
    add(other, m.MOdzivIgraca);
    other->addSeparator();
    add(other, m.mnPozajmica);
    QMenu* gift = other->addMenu(m.mnPokloniKredite.Caption);
    mirrored_.emplace_back(gift->menuAction(), &m.mnPokloniKredite);
    for (const MenuItemState& amount : m.mnPoklon)
        add(gift, amount);
    other->addSeparator();
    add(other, m.mnPrijatelj);

    QMenu* game = menus_[LobbyPopup::Grid2_RM];
    Grid2_kibic_ = add(game, m.Grid2_kibic);
    game->addSeparator();
    add(game, m.mnStatusSledeceP);
    add(game, m.Grid2_odigrane);
    game->addSeparator();
    add(game, m.Grid2_igraci);
    add(game, m.mnDrNik);

    mnUkljuciSeUPartiju_ = add(menus_[LobbyPopup::mnGrid22], m.mnUkljuciSeUPartiju);
    mnIskljuciSeIzPartije_ = add(menus_[LobbyPopup::mnGrid222], m.mnIskljuciSeIzPartije);
}

LobbyListPopups::~LobbyListPopups() = default;

QAction* LobbyListPopups::add(QMenu* menu, const MenuItemState& item)
{
    QAction* a = addMirroredItem(*menu, item);
    mirrored_.emplace_back(a, &item);
    return a;
}

QAction* LobbyListPopups::action(const MenuItemState& item) const
{
    for (const auto& [action, shown] : mirrored_)
        if (shown == &item)
            return action;
    return nullptr;
}

QMenu* LobbyListPopups::menu(LobbyPopup which) const
{
    const auto it = menus_.find(which);
    return it == menus_.end() ? nullptr : it->second;
}

void LobbyListPopups::render()
{
    for (auto& [action, item] : mirrored_) {
        if (action->isSeparator())
            action->setVisible(item->Visible);
        else
            mirrorMenuItem(*action, *item);
    }
}

}  // namespace kv
