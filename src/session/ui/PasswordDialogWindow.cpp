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
            if (text == logic_.state(kind_).Text1[i].Text)
                return;
            logic_.SetFieldText(kind_, i, text);
            render();
        });
        text1_[i] = field;
    }
    render();
}

void PasswordDialogWindow::render()
{
    const PasswordDialogState& d = logic_.state(kind_);
    titleLabel()->setText(d.Label2);
    label5_->setText(d.Label5);
    for (int i = 0; i < 2; ++i) {
        if (text1_[i] && text1_[i]->text() != d.Text1[i].Text)
            text1_[i]->setText(d.Text1[i].Text);
    }
    renderStatus(d.Status);
    renderButtons(d.CmdOK, d.c1, d.CmdSysInfo, d.c2);
    if (renderedFocus_ != d.FocusedField && d.FocusedField >= 0 && d.FocusedField < 2 && text1_[d.FocusedField]) {
        renderedFocus_ = d.FocusedField;
        text1_[renderedFocus_]->setFocus();
    }
}

void PasswordDialogWindow::okReleased()
{
    logic_.CmdOK_MouseUp(kind_);
    renderedFocus_ = -1;
    render();
}

void PasswordDialogWindow::exitReleased()
{
    logic_.CmdSysInfo_MouseUp(kind_);
    render();
}

}  // namespace kv
