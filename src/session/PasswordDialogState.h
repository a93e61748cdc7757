#pragma once
// The control states of the three password dialogs (Form19 the prompt,
// Form16 remember or forget, Form10 change) and of the two menu items that
// open the last two; the windows render them.
#include "session/LoginDialogState.h"

#include <QString>
#include <array>

namespace kv {

struct PasswordDialogState {
    bool Loaded = false;
    bool Shown = false;
    QString Label2;  // title
    QString Label5;  // the user's name
    QString Status;  // the read-only message box
    std::array<LoginDialogState::TextBox, 2> Text1;  // masked password fields
    int FieldCount = 1;
    LoginDialogState::Control CmdOK, c1;       // OK
    LoginDialogState::Control CmdSysInfo, c2;  // "Izlaz"
    int FocusedField = 0;
};

}  // namespace kv
