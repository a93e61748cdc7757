#pragma once
// The competitions menu `mnLigaKup` as a Qt pop-up menu: its submenus and
// items show the menu holder's items through one binding, and a chosen item
// is handed to the league menu's Click.
#include "reports/LeagueMenu.h"
#include "shell/ui/ControlBinding.h"

#include <QObject>
#include <QPoint>
#include <QMenu>
#include <QPointer>
#include <memory>
#include <vector>

class QAction;

class QWidget;

namespace kv {

class LeagueCupMenuView : public QObject {
    Q_OBJECT
public:
    LeagueCupMenuView(FrmMenu1Model& frmMenu1, LeagueCupItems& items, LeagueMenu& menu, QWidget* parent = nullptr);
    ~LeagueCupMenuView() override;

    QMenu* menu() const { return root_; }
    // Shows the items' current captions and states.
    void refresh();
    const ControlBinding& binding() const { return binding_; }
    // Pops the menu up with its top-left corner at `global`.
    void popup(const QPoint& global);
    // The action of an item by its name ("mnVLPrijavaS1"), for tests.
    QAction* action(const char* name) const;

private:
    std::vector<LeagueMenuEntry> tree_;
    std::vector<QAction*> actions_;
    // Owned by the parent window when there is one.
    QPointer<QMenu> root_;
    LeagueMenu& league_;
    ControlBinding binding_;
};

}  // namespace kv
