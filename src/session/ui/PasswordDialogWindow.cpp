/*
 * Builds the password dialogs on SmallDialog; kind selects the layout and the state that
 * PasswordDialogLogic keeps for it. Form10 gets two masked fields (old and new password); every
 * other kind gets one. Every key, text change and button release goes to the logic with the kind,
 * and a render follows.
 */
#include "session/ui/PasswordDialogWindow.h"

#include "session/DialogInput.h"
#include "session/PasswordDialogState.h"
#include "session/PasswordDialogs.h"
#include "session/ui/FilteredLineEdit.h"

#include <QLabel>

namespace kv {

PasswordDialogWindow::PasswordDialogWindow(Globals& g, const SkinPictures& pictures, PasswordDialogLogic& logic,
                                           PasswordDialogKind kind, QWidget* parent)
    : SmallDialog(g, pictures, parent), logic_(logic), kind_(kind)
{
    setWindowTitle(QStringLiteral("Kvirol"));
    addLabel(QStringLiteral("Korisnik:"), 60, 62, 100);
    label5_ = addLabel(QString(), 170, 62, 200);
    // Only Form10 has a second field; for the others text1_[1] stays null.
    const bool change = kind == PasswordDialogKind::Form10;
    const QStringList captions = change ? QStringList{QStringLiteral("Stara lozinka:"), QStringLiteral("Nova lozinka:")}
                                        : QStringList{QStringLiteral("Lozinka:")};
    for (int i = 0; i < captions.size(); ++i) {
        addLabel(captions.at(i), 60, 102 + 40 * i, 110);
        addLabel(QStringLiteral("(min. 7, max. 10 karaktera)"), 340, 102 + 40 * i, 230);
        auto* field = new FilteredLineEdit(this);
        field->setGeometry(170, 98 + 40 * i, 160, 26);
        field->setMaxLength(kDialogFieldMaxLength);
        field->setEchoMode(QLineEdit::Password);
        field->keyFilter = [this, i](int code) {
            int key = code;
            logic_.Text1_KeyPress(kind_, i, key);
            return key;
        };
        connect(field, &QLineEdit::textChanged, this, [this, i](const QString& text) {
            // Skips the textChanged that a render's own setText fires, so the logic sees only the
            // user's edits.
            if (text == logic_.state(kind_).Text1[i].Text)
                return;
            logic_.SetFieldText(kind_, i, text);
            render();
        });
        text1_[i] = field;
    }

    // The binding captures d by reference, so the logic's state for this kind must outlive the
    // dialog.
    PasswordDialogState& d = logic_.state(kind_);
    binding_.setControls(d.controls());
    bindTitle(QStringLiteral("Label2"), d.Label2);
    binding_.bind(QStringLiteral("Label5"), {label5_}, [this, &d] { label5_->setText(d.Label5); });
    bindStatus(QStringLiteral("Status"), d.Status);
    bindButtons(d.CmdOK, d.c1, d.CmdSysInfo, d.c2);
    std::vector<QLineEdit*> fields;
    // Stops at the first null field. For a one-field dialog such as Form19, only Text1(0) is bound
    // and fields has one entry.
    for (int i = 0; i < 2 && text1_[i]; ++i) {
        bindField(ControlList::indexed(QStringLiteral("Text1"), i), text1_[i], d.Text1[i]);
        fields.push_back(text1_[i]);
    }
    bindFocus(QStringLiteral("FocusedField"), d.FocusedField, fields);
    if (fields.size() == 1)
        binding_.ignores(QStringLiteral("FocusedField"), QStringLiteral("Value"),
                         QStringLiteral("a dialog of one field: the focus has no other field to go to"));
    render();
}

void PasswordDialogWindow::okReleased()
{
    logic_.CmdOK_MouseUp(kind_);
    // Clears the remembered focus so the render puts the focus back on the field the model names,
    // even if it is already there.
    refocus();
    render();
}

void PasswordDialogWindow::exitReleased()
{
    logic_.CmdSysInfo_MouseUp(kind_);
    render();
}

}  // namespace kv
