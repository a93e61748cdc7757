#pragma once
// The options dialog `Form6`: renders OptionsDialogModel through one binding
// and forwards the member's clicks to it. OK tells the opener the applied
// values; "Izlaz" tells it the dialog closed (it enables the lobby again and
// drops it).
#include "lobby/ui/ClubDialogFrame.h"
#include "lobby/ui/LobbyDialogClient.h"
#include "shell/OptionsDialogModel.h"
#include "shell/ui/ControlBinding.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace kv {

class OptionsDialog : public ClubDialogFrame {
    Q_OBJECT
public:
    OptionsDialog(Globals& g, const SkinPictures& pictures, OptionsDialogModel& model, LobbyDialogClient& client,
                  QWidget* parent = nullptr);

    void render() override;
    const ControlBinding& binding() const { return binding_; }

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
    void bindControls();
    void drawOk();

    OptionsDialogModel& m_;
    LobbyDialogClient& client_;
    QLabel* status_;
    std::array<QGroupBox*, 5> frame1_{};
    std::array<QRadioButton*, 3> option1_{};
    QCheckBox* check1_;
    std::array<QRadioButton*, 2> option2_{};
    std::array<QCheckBox*, 2> check2_{};
    std::array<QRadioButton*, 5> ocena_{};
    std::array<QRadioButton*, 3> kateg_{};
    ControlBinding binding_;
};

}  // namespace kv
