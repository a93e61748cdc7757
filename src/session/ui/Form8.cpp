#include "session/ui/Form8.h"

#include "session/DialogInput.h"
#include "session/LoginDialog.h"
#include "session/LoginDialogState.h"
#include "session/ui/FilteredLineEdit.h"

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
        field->keyFilter = [this, i](int code) {
            int key = code;
            logic_.Text1_KeyPress(i, key);
            return key;
        };
        connect(field, &QLineEdit::textChanged, this, [this, i](const QString& text) {
            if (text == state_.Text1[i].Text)
                return;
            logic_.SetFieldText(i, text);
            render();
        });
        text1_[i] = field;
    }
    // Shown masked: the password is nobody else's to read off the screen.
    text1_[1]->setEchoMode(QLineEdit::Password);
    check1_ = new QCheckBox(QStringLiteral("Zapamti lozinku"), this);
    check1_->setGeometry(170, 140, 220, 24);
    connect(check1_, &QCheckBox::clicked, this, [this](bool on) {
        state_.Check1.Value = on;
        logic_.Check1_Click();
        render();
    });
    render();
}

void Form8::render()
{
    for (int i = 0; i < 2; ++i) {
        FilteredLineEdit* field = text1_[i];
        if (field->text() != state_.Text1[i].Text)
            field->setText(state_.Text1[i].Text);
        field->setReadOnly(state_.Text1[i].Locked);
    }
    check1_->setChecked(state_.Check1.Value);
    check1_->setEnabled(state_.Check1.Enabled);
    renderStatus(state_.Status);
    renderButtons(state_.CmdOK, state_.c1, state_.CmdSysInfo, state_.c2);
    if (renderedFocus_ != state_.FocusedField && state_.FocusedField >= 0 && state_.FocusedField < 2) {
        renderedFocus_ = state_.FocusedField;
        text1_[renderedFocus_]->setFocus();
    }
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
    renderedFocus_ = -1;
    render();
}

}  // namespace kv
