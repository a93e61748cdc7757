#include "lobby/ui/PaymentDialog.h"

#include "session/ui/FilteredLineEdit.h"
#include "shell/PaymentDialogModel.h"
#include "shell/ui/PictureButton.h"

#include <QComboBox>
#include <QLabel>

namespace kv {

PaymentDialog::PaymentDialog(Globals& g, const SkinPictures& pictures, PaymentDialogModel& model,
                             const QString& userName, LobbyDialogClient& client, QWidget* parent)
    : ClubDialogFrame(g, pictures, QStringLiteral("Unos podataka o izvršenoj uplati"), parent), m_(model),
      client_(client)
{
    QFont underlined = titleLabel()->font();
    underlined.setUnderline(true);
    titleLabel()->setFont(underlined);
    label5_ = new QLabel(this);
    label5_->setGeometry(twips(390, 1140, 8235, 675));
    label5_->setWordWrap(true);
    label5_->setStyleSheet(QStringLiteral("color: black; background: #8cc290;"));

    const QString captions[] = {QStringLiteral("Korisnik:"),     QStringLiteral("Ime i prezime:"),
                                QStringLiteral("Datum uplate:"), QStringLiteral("Mesto uplate:"),
                                QStringLiteral("Banka/pošta:"),  QStringLiteral("Broj uplate:"),
                                QStringLiteral("Iznos uplate:")};
    const int tops[] = {2100, 2700, 3180, 3660, 4140, 4620, 5100};
    const int widths[] = {3525, 2145, 3015, 3015, 3015, 1935};
    for (int i = 0; i < 7; ++i)
        addLabel(captions[i], 390 / 15, tops[i] / 15, 2100 / 15, 24);
    auto* user = addLabel(userName, 2550 / 15, 2100 / 15, 3525 / 15, 24);
    user->setStyleSheet(QStringLiteral("color: white; background: #1c8351;"));
    addLabel(QStringLiteral("( dd.mm.gggg. )"), (2550 + 2145 + 120) / 15, 3180 / 15, 1800 / 15, 24);

    for (int i = 0; i < 6; ++i) {
        auto* field = new FilteredLineEdit(this);
        field->setGeometry(twips(2550, tops[i + 1], widths[i], 420));
        field->setMaxLength(PaymentDialogModel::kMaxLength[i]);
        field->setStyleSheet(QStringLiteral("color: black; background: #8cc290;"));
        field->keyFilter = [this, i](int code) { return m_.acceptsKey(i, QChar(code)) ? code : 0; };
        connect(field, &QLineEdit::textChanged, this, [this, i, field](const QString& text) {
            const QString kept = m_.setText(i, text);
            if (kept != text)
                field->setText(kept);
            render();
        });
        text1_[i] = field;
    }
    combo1_ = new QComboBox(this);
    combo1_->addItems(PaymentDialogModel::currencies());
    combo1_->setGeometry(twips(4560, 5100, 1005, 420));
    connect(combo1_, &QComboBox::currentTextChanged, this, [this](const QString& c) {
        m_.setCurrency(c);
        render();
    });
    okButton()->setGeometry(twips(6810, 4410, 1095, 405));
    exitButton()->setGeometry(twips(6810, 5100, 1095, 405));
    render();
    text1_[0]->setFocus();
}

void PaymentDialog::render()
{
    label5_->setText(m_.status());
    for (FilteredLineEdit* field : text1_)
        field->setEnabled(m_.inputEnabled());
    combo1_->setEnabled(m_.inputEnabled());
    okButton()->setEnabled(m_.okEnabled());
    okButton()->caption()->setEnabled(m_.okEnabled());
}

void PaymentDialog::okReleased()
{
    m_.ok();
    render();
}

void PaymentDialog::exitReleased()
{
    m_.close();
    client_.PaymentClosed();
}

}  // namespace kv
