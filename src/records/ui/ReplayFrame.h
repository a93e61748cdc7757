#pragma once
// The previous-hands frame Frame3 of the table window: draws the replay
// model (names, calls, results, the hands as dealt, the talon and discard,
// the tricks, the report and the score totals) and forwards its two stepping
// buttons. No game logic here.
#include "shell/ui/ControlBinding.h"
#include "table/ui/PicClip.h"

#include <QWidget>
#include <array>
#include <vector>

class QPushButton;

namespace kv {

class ReplayModel;
class ReviewModel;
class TableEngine;
class TableSession;
struct Globals;

class ReplayFrame : public QWidget {
    Q_OBJECT
public:
    // The stepping buttons go through the review, which knows whether a
    // saved game is open.
    ReplayFrame(Globals& g, TableEngine& table, TableSession& session, ReplayModel& replay, ReviewModel& review,
                const QString& programFolder, QWidget* parent);

    // Places and shows the frame as the table's Frame3 says, and draws the
    // replay model through the binding.
    void render();
    // Every control of the replay model with the widgets it shows on.
    const ControlBinding& binding() const { return binding_; }

    QPushButton* stepButton(int index) const { return cmdRuka_[index]; }
    const ReplayModel& model() const { return r_; }
    // Where the frame draws what the member reads, in its pixels: the
    // caption, each seat's row (name, call, result, cards and sheet cells),
    // the tricks, the talon and discard, the report lines and the steps.
    std::vector<QRect> readParts() const;

signals:
    // A button has changed the model (the whole window redraws).
    void changed();

public:
    // Places of the frame's parts, in the frame's pixels.
    static constexpr int kCell = 34;       // a card cell of the hands, talon and discard
    static constexpr int kCellHeight = 41;
    static constexpr int kTrickRow = 18;
    static constexpr int kSheetCell = 40;  // a seat's sheet cell, after its cards
    static constexpr int kSheetGap = 8;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void bindControls();
    // Where the seat at view position p (1 left, 2 own, 3 right) is drawn.
    QPoint seatGroupAt(int position) const;
    QRect seatRowRect(int position) const;
    QRect grid5Rect() const;
    QRect talonRect() const;
    QRect reportRect() const;
    QRect stepsRect() const;
    int grid5ColWidth(int col) const;

    Globals& g_;
    TableEngine& t_;
    TableSession& s_;
    ReplayModel& r_;
    ReviewModel& review_;
    QString programFolder_;
    std::array<PicClip, 2> cards_;
    std::array<PicClip, 2> smallCards_;
    std::array<QPushButton*, 2> cmdRuka_{};
    ControlBinding binding_;
};

}  // namespace kv
