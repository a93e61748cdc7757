#pragma once
// The options dialog `Form6`: renders OptionsDialogModel and forwards the
// member's clicks to it. OK hands the applied values to `applied`; "Izlaz"
// calls `closed` (the opener enables the lobby again and drops the dialog).
#include "lobby/ui/ClubDialogFrame.h"
#include "shell/OptionsDialogModel.h"

#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace kv {

class OptionsDialog : public ClubDialogFrame {
    Q_OBJECT
public:
    OptionsDialog(Globals& g, const SkinPictures& pictures, OptionsDialogModel& model, QWidget* parent = nullptr);

    std::function<void(const OptionsValues&)> applied;
    std::function<void()> closed;

    void render() override;

    QRadioButton* Option1(int i) const { return option1_[i]; }
    QCheckBox* Check1() const { return check1_; }
    QRadioButton* Option2(int i) const { return option2_[i]; }
    QCheckBox* Check2(int i) const { return check2_[i]; }
    QRadioButton* Ocena(int i) const { return ocena_[i]; }
    QRadioButton* Kateg(int i) const { return kateg_[i]; }
    QLabel* Status() const { return status_; }

protected:
    void okReleased() override;
    void exitReleased() override;

private:
    QGroupBox* group(const QString& caption, QRect place);
    QRadioButton* option(QGroupBox* box, const QString& caption, int row);

    OptionsDialogModel& m_;
    QLabel* status_;
    std::array<QGroupBox*, 5> frame1_{};
    std::array<QRadioButton*, 3> option1_{};
    QCheckBox* check1_;
    std::array<QRadioButton*, 2> option2_{};
    std::array<QCheckBox*, 2> check2_{};
    std::array<QRadioButton*, 5> ocena_{};
    std::array<QRadioButton*, 3> kateg_{};
};

}  // namespace kv
