#pragma once
// The login and registration dialog: renders LoginDialogState and forwards
// the user's actions to LoginDialog.
#include "session/ui/SmallDialog.h"

#include <array>

class QCheckBox;

namespace kv {

class FilteredLineEdit;
class LoginDialog;
struct LoginDialogState;

class Form8 : public SmallDialog {
    Q_OBJECT
public:
    Form8(Globals& g, const SkinPictures& pictures, LoginDialog& logic, LoginDialogState& state,
          QWidget* parent = nullptr);

    FilteredLineEdit* Text1(int index) const { return text1_.at(index); }
    QCheckBox* Check1() const { return check1_; }

protected:
    void okReleased() override;
    void exitReleased() override;
    void statusPressed() override;

private:
    LoginDialog& logic_;
    LoginDialogState& state_;
    std::array<FilteredLineEdit*, 2> text1_{};
    QCheckBox* check1_;
};

}  // namespace kv
