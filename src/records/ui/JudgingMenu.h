#pragma once
// The judging menu "Suđenje" of the lobby: its five items ("Broj ruku za
// suđenje", "Učitaj ruku", "Moja statistika", a separator and "Pregled")
// put into the menu the lobby drops down, each showing its item of the menu
// holder model and forwarding its choice to the judge panel's model.
#include <QObject>
#include <memory>

class QAction;
class QMenu;

namespace kv {

class ControlBinding;
class ControlList;
class JudgePanelModel;
struct FrmMenuModel;

// What the judging menu asks of the client.
class JudgingMenuPort {
public:
    virtual ~JudgingMenuPort() = default;
    // The judge panel's model, made when an item is first chosen.
    virtual JudgePanelModel& Judge() = 0;
    // An item was chosen and its request went out: the windows redraw.
    virtual void ItemChosen() = 0;
};

class JudgingMenu : public QObject {
    Q_OBJECT
public:
    // Fills `menu` (which keeps whatever it held before) and keeps the port.
    JudgingMenu(QMenu& menu, FrmMenuModel& items, std::unique_ptr<JudgingMenuPort> port);
    ~JudgingMenu() override;

    // Shows the items' state; the lobby calls it whenever it renders.
    void render();
    // The menu holder's items the menu shows, as the window that holds the
    // menu names them ("frmMenu.mnPregled").
    ControlList controls();
    // Adds the items to the binding of the window that holds the menu, each
    // drawn onto its action (the separator onto the separator line).
    void bind(ControlBinding& binding);

    QAction* mnSBrojPartija() const { return count_; }
    QAction* mnSUcitajPartiju() const { return load_; }
    QAction* mnSStatistika() const { return statistics_; }
    QAction* mnPregled() const { return review_; }

private:
    FrmMenuModel& items_;
    std::unique_ptr<JudgingMenuPort> port_;
    QAction* count_;
    QAction* load_;
    QAction* statistics_;
    QAction* separator_;
    QAction* review_;
};

}  // namespace kv
