#pragma once
// The pop-up menus that the lobby's menu bar drops down: the club menu
// `Zevak1`, the statistics menu, the competitions menu, the judging menu and
// the help menu, with the captions of their items. The items' states come
// from the menu holder's state; their actions are connected by whoever owns
// them (the password items, the end item), the others come with the menus.
#include "lobby/LobbyWindowHost.h"

#include <QObject>
#include <QString>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace kv {

struct FrmMenuModel;
struct MenuItemState;

// A menu holder item that a menu of the lobby shows: its name on the
// window's list of controls, its action and its state.
struct MirroredItem {
    QString name;
    QAction* action;
    MenuItemState* item;
};
// Puts the item's state on its action; a separator shows only whether it is
// visible.
void drawMirroredItem(const MirroredItem& m);

class LobbyMenus : public QObject {
    Q_OBJECT
public:
    explicit LobbyMenus(QWidget* parent);
    ~LobbyMenus() override;

    QMenu* menu(LobbyMenu which) const;
    // Check marks, captions and enabled states from the menu holder.
    void render(const FrmMenuModel& frmMenu);
    // The menu holder's items these menus show, each with its action.
    std::vector<MirroredItem> mirroredItems(FrmMenuModel& frmMenu) const;

    QAction* mnZauzetost() const { return mnZauzetost_; }
    QAction* BrisiSifru() const { return BrisiSifru_; }
    QAction* PromenaSifre() const { return PromenaSifre_; }
    QAction* mnUputstva() const { return mnUputstva_; }
    QAction* mnZvuk() const { return mnZvuk_; }
    QAction* mnPregledPartija() const { return mnPregledPartija_; }
    QAction* KrajKlub() const { return KrajKlub_; }

private:
    QMenu* Zevak1_;
    QMenu* mnStatistike_;
    QMenu* mnLigaKup_;
    QMenu* mnSudjenje_;
    QMenu* Meni10_;
    QAction* mnZauzetost_;
    QAction* BrisiSifru_;
    QAction* PromenaSifre_;
    QAction* mnUputstva_;
    QAction* mnZvuk_;
    QAction* mnPregledPartija_;
    QAction* KrajKlub_;
};

} // namespace kv
