#pragma once
// The pop-up menus that the lobby's menu bar drops down: the club menu
// `Zevak1`, the statistics menu, the competitions menu, the judging menu and
// the help menu, with the captions of their items. The items' states come
// from the menu holder's state; their actions are connected by whoever owns
// them (the password items, the end item), the others come with the menus.
#include "lobby/LobbyWindowHost.h"

#include <QObject>

class QAction;
class QMenu;
class QWidget;

namespace kv {

struct FrmMenuModel;

class LobbyMenus : public QObject {
    Q_OBJECT
public:
    explicit LobbyMenus(QWidget* parent);
    ~LobbyMenus() override;

    QMenu* menu(LobbyMenu which) const;
    // Check marks, captions and enabled states from the menu holder.
    void render(const FrmMenuModel& frmMenu);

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
