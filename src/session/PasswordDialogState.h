#pragma once
// The control states of the three password dialogs (Form19 the prompt,
// Form16 remember or forget, Form10 change) and of the two menu items that
// open the last two; the windows render them.
#include "state/Controls.h"

#include <QString>
#include <array>

namespace kv {

class ControlList;

struct PasswordDialogState {
    bool Loaded = false;
    bool Shown = false;
    QString Label2;  // title
    QString Label5;  // the user's name
    QString Status;  // the read-only message box
    std::array<FieldState, 2> Text1;  // masked password fields
    int FieldCount = 1;
    ControlState CmdOK, c1{QStringLiteral("OK")};            // OK: mouse label and caption
    ControlState CmdSysInfo, c2{QStringLiteral("Izlaz")};    // "Izlaz"
    int FocusedField = 0;

    // The one list of the dialog's controls.
    ControlList controls();
};

}  // namespace kv
