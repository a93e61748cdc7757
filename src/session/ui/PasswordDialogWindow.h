#pragma once
// The three password dialogs (Form19 prompt, Form16 remember or forget,
// Form10 change): render PasswordDialogState and forward the user's actions
// to PasswordDialogLogic. Every field is masked.
#include "session/AccountView.h"
#include "session/ui/SmallDialog.h"

#include <array>

namespace kv {

class FilteredLineEdit;
class PasswordDialogLogic;

class PasswordDialogWindow : public SmallDialog {
    Q_OBJECT
public:
    PasswordDialogWindow(Globals& g, const SkinPictures& pictures, PasswordDialogLogic& logic, PasswordDialogKind kind,
                         QWidget* parent = nullptr);

    PasswordDialogKind kind() const { return kind_; }
    FilteredLineEdit* Text1(int index) const { return text1_.at(index); }
    QLabel* Label5() const { return label5_; }

protected:
    void okReleased() override;
    void exitReleased() override;

private:
    PasswordDialogLogic& logic_;
    PasswordDialogKind kind_;
    std::array<FilteredLineEdit*, 2> text1_{};
    QLabel* label5_;
};

}  // namespace kv
