/*
 * Holds the payment report's six fields, the chosen currency and the status line while the dialog
 * is open, and sends three messages through saljiS_: the busy mark on construction, the "c" report
 * from ok() and the release mark from close(). Every field edit passes through setText's filter
 * and length cut, okEnabled checks the minimum lengths, and sent_ locks the fields, the currency
 * and OK once the report goes out. The busy menu item is held by reference, so it must outlive the
 * model.
 */
#include "shell/PaymentDialogModel.h"

#include "platform/Text.h"

namespace kv {

namespace {
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
}  // namespace

PaymentDialogModel::PaymentDialogModel(MenuItemState& mnZauzetost, std::function<void(const QString&)> saljiS)
    : busy_(mnZauzetost), saljiS_(std::move(saljiS))
{
    busy_.Checked = true;
    if (saljiS_)
        saljiS_(QString(Chr(1)) + QLatin1Char('7'));
}

QStringList PaymentDialogModel::currencies()
{
    return {QStringLiteral("RSD"), QStringLiteral("EUR"), QStringLiteral("USD"), QStringLiteral("CHF")};
}

bool PaymentDialogModel::okEnabled() const
{
    if (sent_)
        return false;
    // Each field must reach its minimum length; field 1 needs six characters, while field 4 has
    // minimum 0 and may stay empty.
    for (int i = 0; i < kFields; ++i)
        if (text_[i].size() < kMinLength[i])
            return false;
    return true;
}

QString PaymentDialogModel::setText(int field, const QString& text)
{
    if (field < 0 || field >= kFields || sent_)
        return field >= 0 && field < kFields ? text_[field] : QString();
    QString clean;
    for (const QChar c : text) {
        // The amount keeps only digits, so pasting "1.500 din" stores "1500".
        if (field == kAmount) {
            if (isDigit(c))
                clean += c;
        } else if (c == Chr(255) || c == QChar(0) || c == QChar(10) || c == QChar(13)) {
            clean += QLatin1Char('?');
        } else {
            clean += c;
        }
    }
    // The cut comes after filtering, so each "?" counts toward the maximum length.
    text_[field] = clean.left(kMaxLength[field]);
    return text_[field];
}

bool PaymentDialogModel::acceptsKey(int field, QChar key) const
{
    if (field != kAmount)
        return true;
    // Character 8 (backspace) stays allowed in the amount so that digits can be erased.
    return isDigit(key) || key == QChar(8);
}

void PaymentDialogModel::setCurrency(const QString& currency)
{
    // An unknown currency leaves the previous choice unchanged.
    if (!sent_ && currencies().contains(currency))
        currency_ = int(currencies().indexOf(currency));
}

bool PaymentDialogModel::ok()
{
    if (!okEnabled())
        return false;
    // The amount is checked once more on send: digits only and present.
    const QString amount = text_[kAmount].trimmed();
    if (amount.isEmpty())
        return false;
    for (const QChar c : amount)
        if (!isDigit(c))
            return false;
    sent_ = true;
    QString report = QStringLiteral("c");
    for (int i = 0; i < kFields; ++i)
        report += text_[i].trimmed() + QChar(10);
    report += currency();
    if (saljiS_)
        saljiS_(report);
    status_ = QStringLiteral("Sačekajte...");
    return true;
}

void PaymentDialogModel::close()
{
    if (closed_)
        return;
    // closed_ makes sure the check mark is cleared and Chr(1)"8" is sent only once, however often
    // close() is called.
    closed_ = true;
    busy_.Checked = false;
    if (saljiS_)
        saljiS_(QString(Chr(1)) + QLatin1Char('8'));
}

void PaymentDialogModel::answer(const QString& status) { status_ = status; }

ControlList PaymentDialogModel::controls()
{
    ControlList l;
    l.drawn(QStringLiteral("Text1"), text_, 0, kFields - 1)
        .drawn(QStringLiteral("Combo1"), currency_)
        .drawn(QStringLiteral("Label5"), status_)
        .drawn(QStringLiteral("Sent"), sent_)
        .stateOnly(QStringLiteral("Closed"), closed_,
                   QStringLiteral("the dialog is gone once \"Izlaz\" cleared the busy mark; it keeps the mark from "
                                  "being cleared twice"));
    return l;
}

}  // namespace kv
