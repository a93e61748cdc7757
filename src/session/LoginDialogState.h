#pragma once
// The control states of the login and registration dialog Form8, kept
// without a window: the server's refusals and answers write here whether the
// dialog is on the screen or not, and the dialog renders what it finds.
#include "platform/Text.h"
#include "state/Controls.h"

#include <QString>
#include <array>

namespace kv {

class ControlList;

struct LoginDialogState {
    static QString initialStatus()
    {
        const QString crlf = QStringLiteral("\r\n");
        return QStringLiteral("Mogu se koristiti samo brojevi i slova, bez EX-YU karaktera. Prva 2 karaktera korisničkog imena moraju biti slova! ")
            + crlf + crlf + QStringLiteral("Ako ste već član Kluba, unesite Vaše Korisničko ime i Lozinku.") + crlf;
    }

    // A reference to the dialog loads it (without showing it).
    bool Loaded = false;
    bool Shown = false;
    // The message box whose first two letters steer the next OK.
    QString Status = initialStatus();
    ControlState Check1{QStringLiteral("Zapamti lozinku")};
    // OK waits for a name and a password long enough (the field check).
    ControlState CmdOK{QString(), false}, c1{QStringLiteral("OK"), false};  // OK: mouse label and caption
    ControlState CmdSysInfo, c2{QStringLiteral("Izlaz")};  // "Izlaz": mouse label and caption
    std::array<FieldState, 2> Text1;  // 0 the user name, 1 the password
    int FocusedField = 0;            // index into Text1

    // The one list of the dialog's controls.
    ControlList controls();
};

}  // namespace kv
