#pragma once
// The payment report dialog `Form14`: renders PaymentDialogModel through
// one binding and forwards typing, the currency choice, OK and "Izlaz" to it.
// "Izlaz" tells the opener the dialog closed, after the model has cleared the
// busy mark.
#include "lobby/ui/ClubDialogFrame.h"
#include "lobby/ui/LobbyDialogClient.h"
#include "shell/ui/ControlBinding.h"

#include <array>

class QComboBox;
class QLabel;

namespace kv {

class FilteredLineEdit;
class PaymentDialogModel;

class PaymentDialog : public ClubDialogFrame {
    Q_OBJECT
public:
    PaymentDialog(Globals& g, const SkinPictures& pictures, PaymentDialogModel& model, const QString& userName,
                  LobbyDialogClient& client, QWidget* parent = nullptr);

    void render() override;
    const ControlBinding& binding() const { return binding_; }

    FilteredLineEdit* Text1(int i) const { return text1_[i]; }
    QComboBox* Combo1() const { return combo1_; }
    QLabel* Label5() const { return label5_; }

protected:
    void okReleased() override;
    void exitReleased() override;

private:
    void bindControls();

    PaymentDialogModel& m_;
    LobbyDialogClient& client_;
    QLabel* label5_;
    std::array<FilteredLineEdit*, 6> text1_{};
    QComboBox* combo1_;
    ControlBinding binding_;
};

}  // namespace kv
