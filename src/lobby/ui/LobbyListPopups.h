#pragma once
// The pop-up menus of the lobby's two lists: the user's own row, another
// member, a seat of a running game, a free seat of an open table and the
// user's own seat there. Their items show the menu holder's state; the
// items the lists' own handling carries out (propose, drop the partner,
// spectate, join, leave) are wired to it, the client wires the others.
#include "lobby/LobbyGridClicks.h"
#include "lobby/ui/LobbyMenus.h"

#include <QObject>
#include <map>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace kv {

struct FrmMenuModel;

class LobbyListPopups : public QObject {
    Q_OBJECT
public:
    LobbyListPopups(FrmMenuModel& frmMenu, QWidget* parent);
    ~LobbyListPopups() override;

    QMenu* menu(LobbyPopup which) const;
    // The action that shows `item` of the menu holder (nullptr for an item
    // these menus do not carry).
    QAction* action(const MenuItemState& item) const;
    // The menu's items as the menu holder has them now.
    void render();
    // The menu holder's items these menus show, each with its action.
    const std::vector<MirroredItem>& mirroredItems() const { return mirrored_; }

    QAction* MPredPart() const { return MPredPart_; }
    QAction* MPredPartKredit() const { return MPredPartKredit_; }
    QAction* mnUkloniIgraca() const { return mnUkloniIgraca_; }
    QAction* Grid2_kibic() const { return Grid2_kibic_; }
    QAction* mnUkljuciSeUPartiju() const { return mnUkljuciSeUPartiju_; }
    QAction* mnIskljuciSeIzPartije() const { return mnIskljuciSeIzPartije_; }

private:
    QAction* add(QMenu* menu, const QString& name, MenuItemState& item);

    std::map<LobbyPopup, QMenu*> menus_;
    std::vector<MirroredItem> mirrored_;
    QAction* MPredPart_ = nullptr;
    QAction* MPredPartKredit_ = nullptr;
    QAction* mnUkloniIgraca_ = nullptr;
    QAction* Grid2_kibic_ = nullptr;
    QAction* mnUkljuciSeUPartiju_ = nullptr;
    QAction* mnIskljuciSeIzPartije_ = nullptr;
};

}  // namespace kv
