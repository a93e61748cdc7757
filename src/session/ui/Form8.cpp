/*
 * Builds the first-login dialog on SmallDialog: two input fields and a check box, each wired so
 * that every user action goes to LoginDialog first and is followed by a render. What the widgets
 * show comes only from LoginDialogState, through the one binding the constructor fills. The
 * binding needs the state's control list before any bind call.
 */
#include "session/ui/Form8.h"

#include "session/DialogInput.h"
#include "session/LoginDialog.h"
#include "session/LoginDialogState.h"
#include "session/ui/FilteredLineEdit.h"
#include "shell/ui/TickCheckBox.h"

#include <QCheckBox>
#include <QLabel>

namespace kv {

Form8::Form8(Globals& g, const SkinPictures& pictures, LoginDialog& logic, LoginDialogState& state, QWidget* parent)
    : SmallDialog(g, pictures, parent), logic_(logic), state_(state)
{
    setWindowTitle(QStringLiteral("Kvirol"));
    titleLabel()->setText(QStringLiteral("Kvirol - PRVA prijava korisnika"));
    addLabel(QStringLiteral("Korisnik:"), 60, 62, 100);
    addLabel(QStringLiteral("(min. 3, max. 10 karaktera)"), 340, 62, 230);
    addLabel(QStringLiteral("Lozinka:"), 60, 102, 100);
    addLabel(QStringLiteral("(min. 7, max. 10 karaktera)"), 340, 102, 230);
    for (int i = 0; i < 2; ++i) {
        auto* field = new FilteredLineEdit(this);
        field->setGeometry(170, 58 + 40 * i, 160, 26);
        field->setMaxLength(kDialogFieldMaxLength);
        // The field receives the key as it stands after the logic's handler has seen it, so the
        // handler decides what is typed.
        field->keyFilter = [this, i](int code) {
            int key = code;
            logic_.Text1_KeyPress(i, key);
            return key;
        };
        connect(field, &QLineEdit::textChanged, this, [this, i](const QString& text) {
            // A render that sets the field's text fires textChanged too; this guard stops that
            // echo from going back into the logic.
            if (text == state_.Text1[i].Text)
                return;
            logic_.SetFieldText(i, text);
            render();
        });
        text1_[i] = field;
    }
    // Shown masked: the password is nobody else's to read off the screen.
    text1_[1]->setEchoMode(QLineEdit::Password);
    check1_ = new TickCheckBox(state_.Check1.Caption, this);
    check1_->setGeometry(170, 140, 220, 24);
    connect(check1_, &QCheckBox::clicked, this, [this](bool on) {
        // The model's value is set before Check1_Click runs, so the handler reads the new state.
        state_.Check1.Value = on;
        logic_.Check1_Click();
        render();
    });

    binding_.setControls(state_.controls());
    bindStatus(QStringLiteral("Status"), state_.Status);
    bindButtons(state_.CmdOK, state_.c1, state_.CmdSysInfo, state_.c2);
    for (int i = 0; i < 2; ++i)
        bindField(ControlList::indexed(QStringLiteral("Text1"), i), text1_[i], state_.Text1[i]);
    bindFocus(QStringLiteral("FocusedField"), state_.FocusedField, {text1_[0], text1_[1]});
    binding_.bind(QStringLiteral("Check1"), {check1_}, [this] {
        const ControlState& c = state_.Check1;
        if (check1_->text() != c.Caption)
            check1_->setText(c.Caption);
        check1_->setChecked(c.Value);
        check1_->setEnabled(c.Enabled);
        check1_->setVisible(c.Visible);
    });
    // Shows the initial state before the dialog is first shown.
    render();
}

void Form8::okReleased()
{
    logic_.CmdOK_MouseUp();
    render();
}

void Form8::exitReleased()
{
    logic_.CmdSysInfo_MouseUp();
    render();
}

void Form8::statusPressed()
{
    logic_.Status_MouseDown();
    // Clears the remembered focus before rendering, so the field the model names takes the focus
    // again.
    refocus();
    render();
}

}  // namespace kv
