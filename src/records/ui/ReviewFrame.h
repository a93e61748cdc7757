#pragma once
// The saved-games frame Frame4 of the table window: the list GridPP with its
// row colours, the count, and the keys "Pregled", "Briši" and "Izlaz iz
// pregleda", each forwarded to the review model.
#include "shell/ui/ControlBinding.h"

#include <QFrame>

class QLabel;
class QPushButton;
class QTableWidget;

namespace kv {

class ReviewModel;
class TableSession;
struct Globals;

class ReviewFrame : public QFrame {
    Q_OBJECT
public:
    ReviewFrame(Globals& g, TableSession& session, ReviewModel& review, QWidget* parent);

    // Places and shows the frame as the table session says, and draws the
    // review's model through the binding.
    void render();
    // Every control of the review's model with the widgets it shows on.
    const ControlBinding& binding() const { return binding_; }
    // The table menu bar's " Preferans" and " Opcije " labels, which the
    // review from the club menu hides while it lasts.
    void bindMenuLabels(QWidget* preferans, QWidget* opcije);

    QTableWidget* grid() const { return GridPP_; }
    QPushButton* cmdPregled() const { return cmdPregled_; }
    QPushButton* CmdBrisi() const { return CmdBrisi_; }
    QPushButton* cmdIzlazPregled() const { return cmdIzlazPregled_; }
    QLabel* gameCount() const { return lblUkPartija1_; }

signals:
    // A click has changed the model (the whole window redraws).
    void changed();

private:
    void bindControls();
    void drawGrid();

    Globals& g_;
    TableSession& s_;
    ReviewModel& review_;
    QLabel* caption_ = nullptr;
    QTableWidget* GridPP_ = nullptr;
    QPushButton* cmdPregled_ = nullptr;
    QPushButton* CmdBrisi_ = nullptr;
    QPushButton* cmdIzlazPregled_ = nullptr;
    QLabel* lblUkPartija0_ = nullptr;
    QLabel* lblUkPartija1_ = nullptr;
    ControlBinding binding_;
};

}  // namespace kv
