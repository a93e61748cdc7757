// The one lists of the controls of the session's windows: the start window
// and the small account dialogs.
#include "session/LoginDialogState.h"
#include "session/PasswordDialogState.h"
#include "session/StartWindow.h"
#include "state/ControlList.h"

namespace kv {

// Lists the start window's controls: drawn ones are painted from their state, while stateOnly
// entries are kept in the list with a text saying why they are not drawn.
ControlList StartWindowModel::controls()
{
    // Shared by both Hover entries so that each carries the same explanation.
    const QString hover = QStringLiteral(
        "the mark of what the mouse is over; the faces it changes (PicL, FLike) show it");
    ControlList l;
    l.drawn(QStringLiteral("Frame2"), Frame2)
        .drawn(QStringLiteral("Option4(1)"), Option4_1)
        .drawn(QStringLiteral("Option4(2)"), Option4_2)
        .drawn(QStringLiteral("Check1"), Check1)
        .drawn(QStringLiteral("Text6"), Text6)
        .drawn(QStringLiteral("Label1"), Label1)
        .drawn(QStringLiteral("Label9"), Label9)
        .drawn(QStringLiteral("iScroll"), iScroll)
        .drawn(QStringLiteral("Timer1"), Timer1Enabled)
        .drawn(QStringLiteral("PicL"), PicL, 0, 1)
        .drawn(QStringLiteral("Command1"), Command1)
        .drawn(QStringLiteral("Command2"), Command2)
        .drawn(QStringLiteral("FLike"), FLikeShown)
        .stateOnly(QStringLiteral("Hover"), Hover, 0, 1, hover)
        .stateOnly(QStringLiteral("Hover(4)"), Hover[4], hover)
        .stateOnly(QStringLiteral("File1"), File1,
                   QStringLiteral("the design's hidden file list of the saved games; it only decides whether "
                                  "\"Pregled partija\" is offered"));
    return l;
}

namespace {

// Shared by the login and password dialogs, whose Loaded and Shown flags mean the same in each.
const QString kLoaded = QStringLiteral(
    "whether the dialog is loaded: the client makes its window when the session shows it and unloads it with the "
    "state");
const QString kShown =
    QStringLiteral("the record that the dialog was shown; the client shows the window when the session asks it to");

}  // namespace

// Lists the login dialog's controls: Loaded and Shown are state only, and every visible control is
// drawn, including the focused field.
ControlList LoginDialogState::controls()
{
    ControlList l;
    l.stateOnly(QStringLiteral("Loaded"), Loaded, kLoaded)
        .stateOnly(QStringLiteral("Shown"), Shown, kShown)
        .drawn(QStringLiteral("Status"), Status)
        .drawn(QStringLiteral("Check1"), Check1)
        .drawn(QStringLiteral("CmdOK"), CmdOK)
        .drawn(QStringLiteral("c1"), c1)
        .drawn(QStringLiteral("CmdSysInfo"), CmdSysInfo)
        .drawn(QStringLiteral("c2"), c2)
        .drawn(QStringLiteral("Text1"), Text1, 0, 1)
        .drawn(QStringLiteral("FocusedField"), FocusedField);
    return l;
}

// Lists the password dialog's controls, which depend on FieldCount: the second field is drawn only
// when the dialog has one.
ControlList PasswordDialogState::controls()
{
    ControlList l;
    l.stateOnly(QStringLiteral("Loaded"), Loaded, kLoaded)
        .stateOnly(QStringLiteral("Shown"), Shown, kShown)
        .drawn(QStringLiteral("Label2"), Label2)
        .drawn(QStringLiteral("Label5"), Label5)
        .drawn(QStringLiteral("Status"), Status)
        .drawn(QStringLiteral("Text1(0)"), Text1[0]);
    // Text1(1) is listed in both cases, so the list names the same controls for every kind of
    // dialog; only whether it is drawn changes.
    if (FieldCount > 1)
        l.drawn(QStringLiteral("Text1(1)"), Text1[1]);
    else
        l.stateOnly(QStringLiteral("Text1(1)"), Text1[1], QStringLiteral("a dialog of one field has no second"));
    // FieldCount is fixed when the dialog loads and is never drawn; the window uses it to build
    // the fields.
    l.stateOnly(QStringLiteral("FieldCount"), FieldCount,
                QStringLiteral("how many fields the dialog has, fixed by its kind when it loads; the window builds "
                               "them by the kind"))
        .drawn(QStringLiteral("CmdOK"), CmdOK)
        .drawn(QStringLiteral("c1"), c1)
        .drawn(QStringLiteral("CmdSysInfo"), CmdSysInfo)
        .drawn(QStringLiteral("c2"), c2)
        .drawn(QStringLiteral("FocusedField"), FocusedField);
    return l;
}

}  // namespace kv
