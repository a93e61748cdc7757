/*
 * Builds the payment report form: a column of captions, the user's name, six filtered text fields
 * and a currency box. Each edit is written into the model and then rendered back from it. Keys
 * pass the model's filter before they reach a field, and the Text1 drawer replaces a field's text
 * with what the model kept. The Sent binding locks input and OK by the model's inputEnabled and
 * okEnabled.
 */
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
    // These are row tops in twips. Label i uses tops[i], but field i uses tops[i + 1], because row
    // 0, Korisnik, shows the user name instead of a field.
    const int tops[] = {2100, 2700, 3180, 3660, 4140, 4620, 5100};
    const int widths[] = {3525, 2145, 3015, 3015, 3015, 1935};
    for (int i = 0; i < 7; ++i)
        addLabel(captions[i], 390 / 15, tops[i] / 15, 2100 / 15, 24);
    auto* user = addLabel(userName, 2550 / 15, 2100 / 15, 3525 / 15, 24);
    user->setStyleSheet(QStringLiteral("color: white; background: #1c8351;"));
    // This sits right after the date field: 2550 + 2145 (its width) + 120 gives 4815, and 4815 /
    // 15 gives x 321, on the date row's top 3180.
    addLabel(QStringLiteral("( dd.mm.gggg. )"), (2550 + 2145 + 120) / 15, 3180 / 15, 1800 / 15, 24);

    for (int i = 0; i < 6; ++i) {
        auto* field = new FilteredLineEdit(this);
        field->setGeometry(twips(2550, tops[i + 1], widths[i], 420));
        field->setMaxLength(PaymentDialogModel::kMaxLength[i]);
        field->setStyleSheet(QStringLiteral("color: black; background: #8cc290;"));
        // The filter returns the key code when the model accepts that character for field i, and 0
        // when it does not.
        field->keyFilter = [this, i](int code) { return m_.acceptsKey(i, QChar(code)) ? code : 0; };
        // The field shows what the model kept of the text (render).
        connect(field, &QLineEdit::textChanged, this, [this, i](const QString& text) {
            m_.setText(i, text);
            render();
        });
        text1_[i] = field;
    }
    combo1_ = new QComboBox(this);
    combo1_->addItems(PaymentDialogModel::currencies());
    // The combo sits on the amount row (top 5100), just past the amount field, which ends at 2550
    // + 1935 = 4485.
    combo1_->setGeometry(twips(4560, 5100, 1005, 420));
    connect(combo1_, &QComboBox::currentTextChanged, this, [this](const QString& c) {
        m_.setCurrency(c);
        render();
    });
    okButton()->setGeometry(twips(6810, 4410, 1095, 405));
    exitButton()->setGeometry(twips(6810, 5100, 1095, 405));
    bindControls();
    render();
    // Focus goes to the name field, the first editable one.
    text1_[0]->setFocus();
}

void PaymentDialog::bindControls()
{
    ControlBinding& b = binding_;
    b.setControls(m_.controls());
    b.bind(
        QStringLiteral("Text1"), 0, PaymentDialogModel::kFields - 1,
        [this](int i) { return std::vector<QObject*>{text1_[size_t(i)]}; },
        [this](int i) {
            FilteredLineEdit* field = text1_[size_t(i)];
            // The text is set only when it differs, so typing that the model keeps unchanged
            // leaves the field and its cursor alone.
            if (field->text() != m_.text(i)) {
                // What the model kept of a typed or pasted text; no echo back.
                const QSignalBlocker quiet(field);
                field->setText(m_.text(i));
            }
        });
    b.bind(QStringLiteral("Combo1"), {combo1_}, [this] {
        // Signals are blocked so that setting the index does not re-enter setCurrency and render.
        const QSignalBlocker quiet(combo1_);
        combo1_->setCurrentIndex(m_.currencyIndex());
    });
    b.bind(QStringLiteral("Label5"), {label5_}, [this] { label5_->setText(m_.status()); });
    // A report sent locks the dialog: only "Izlaz" is left.
    std::vector<QObject*> locked(text1_.begin(), text1_.end());
    locked.insert(locked.end(), {combo1_, okButton()});
    b.bind(QStringLiteral("Sent"), locked, [this] {
        for (FilteredLineEdit* field : text1_)
            field->setEnabled(m_.inputEnabled());
        combo1_->setEnabled(m_.inputEnabled());
        okButton()->setEnabled(m_.okEnabled());
        okButton()->caption()->setEnabled(m_.okEnabled());
    });
}

void PaymentDialog::render() { binding_.render(); }

void PaymentDialog::okReleased()
{
    // The model decides what OK does, and render then shows its status and any lock.
    m_.ok();
    render();
}

void PaymentDialog::exitReleased()
{
    // close() runs first, so the model is done before the opener is told.
    m_.close();
    client_.PaymentClosed();
}

}  // namespace kv
