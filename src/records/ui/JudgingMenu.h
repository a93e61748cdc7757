#pragma once
// The judging menu "Suđenje" of the lobby: its five items ("Broj ruku za
// suđenje", "Učitaj ruku", "Moja statistika", a separator and "Pregled")
// put into the menu the lobby drops down, each showing its item of the menu
// holder model and forwarding its choice to the judge panel's model.
#include <QObject>
#include <functional>

class QAction;
class QMenu;

namespace kv {

class JudgePanelModel;
struct FrmMenuModel;

class JudgingMenu : public QObject {
    Q_OBJECT
public:
    // Fills `menu` (which keeps whatever it held before). `judge` gives the
    // judge panel's model when an item is chosen (it may create it).
    JudgingMenu(QMenu& menu, const FrmMenuModel& items, std::function<JudgePanelModel&()> judge);

    // Shows the items' state; the lobby calls it whenever it renders.
    void render();
    // An item was chosen and its request went out (the windows redraw).
    std::function<void()> onChosen;

    QAction* mnSBrojPartija() const { return count_; }
    QAction* mnSUcitajPartiju() const { return load_; }
    QAction* mnSStatistika() const { return statistics_; }
    QAction* mnPregled() const { return review_; }

private:
    const FrmMenuModel& items_;
    QAction* count_;
    QAction* load_;
    QAction* statistics_;
    QAction* separator_;
    QAction* review_;
};

}  // namespace kv
