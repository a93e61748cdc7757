#pragma once
// The statistics menu `mnStatistike` as a Qt menu: its items show the menu
// holder's items through one binding, drawn each time the menu opens, and
// each is wired to its click handler.
#include "shell/ui/ControlBinding.h"

#include <QObject>

class QMenu;

namespace kv {

struct FrmMenu2Model;
class StatisticsMenu;

class StatisticsMenuView : public QObject {
    Q_OBJECT
public:
    // Empties `menu` and fills it with the statistics menu's items; the view
    // is the menu's child and replaces an earlier view of the same menu.
    StatisticsMenuView(QMenu& menu, FrmMenu2Model& items, StatisticsMenu& handlers);

    // Shows the items' captions, check marks, enabled and visible states.
    void render();
    const ControlBinding& binding() const { return binding_; }

private:
    ControlBinding binding_;
};

}  // namespace kv
