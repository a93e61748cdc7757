#pragma once
// The table's pop-up menus as Qt menus: the table menu `Meni`, the seat
// menus `PrefOn` and `PrefJa`, the options `dm1` and the help `Meni10`.
// Each action is named after its item ("mnKarte1(1)" for an item of an
// array); a chosen action is handed to `chosen` by that name. render() puts
// the items' state from the models onto the actions.
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace kv {

class ControlBinding;
struct FrmMenuModel;
struct MenuItemState;
struct TableMenuItems;
class TableSession;

enum class TablePopup { Meni, PrefOn, PrefJa, dm1, Meni10 };

class TablePopupMenus : public QObject {
    Q_OBJECT
public:
    TablePopupMenus(FrmMenuModel& frmMenu, TableMenuItems& items, TableSession& session, QWidget* parent);

    std::function<void(const QString& item)> chosen;

    QMenu* menu(TablePopup which) const;
    QAction* action(const QString& item) const;
    void render();
    // Binds every item the menus show to the window's binding, each on its
    // action.
    void bind(ControlBinding& binding);

private:
    QAction* add(QMenu* menu, const QString& name, MenuItemState* state, const QString& caption = {});
    void mirror(const QString& name, QAction* action, MenuItemState* state);

    struct Mirrored {
        QString name;
        QAction* action;
        MenuItemState* state;
    };
    std::vector<QMenu*> menus_;
    std::vector<Mirrored> mirrored_;
};

}  // namespace kv
