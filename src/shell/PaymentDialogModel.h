#pragma once
// The payment report dialog (`Form14`) without its window: six text fields
// with their length limits, the amount's digit filter, the currency list, the
// OK rule, the "c" report and the busy mark the dialog holds while it is open.
//
// Every way text enters a field goes through setText, so pasted text meets
// the same filter as typed keys; characters that would break the message
// (the message end Chr(255), Chr(0) and the line breaks) become "?".
#include "state/ControlList.h"
#include "state/MenuHolder.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace kv {

class PaymentDialogModel {
public:
    static constexpr int kFields = 6;
    static constexpr std::array<int, kFields> kMaxLength{20, 11, 20, 20, 20, 10};
    static constexpr std::array<int, kFields> kMinLength{5, 6, 2, 2, 0, 1};
    static constexpr int kAmount = 5;

    // Opening: checks `mnZauzetost` and sends the busy mark Chr(1)"7".
    PaymentDialogModel(MenuItemState& mnZauzetost, std::function<void(const QString&)> saljiS);

    static QStringList currencies();

    const QString& text(int field) const { return text_[field]; }
    QString currency() const { return currencies().value(currency_); }
    int currencyIndex() const { return currency_; }
    const QString& status() const { return status_; }
    bool sent() const { return sent_; }
    bool inputEnabled() const { return !sent_; }
    bool okEnabled() const;

    // The field's new content (typed, pasted or set); returns what the field
    // holds afterwards.
    QString setText(int field, const QString& text);
    // A key typed into a field: false when the key is discarded.
    bool acceptsKey(int field, QChar key) const;
    void setCurrency(const QString& currency);

    // OK: sends "c" and the seven fields once; false when the report is
    // incomplete or already sent.
    bool ok();
    // "Izlaz": clears the busy mark and sends Chr(1)"8".
    void close();
    // The status the account answer "0B"/"0M" brings.
    void answer(const QString& status);

    // What the dialog shows: the six fields, the currency, the status line
    // and whether the report went out (which locks the dialog).
    ControlList controls();

private:
    MenuItemState& busy_;
    std::function<void(const QString&)> saljiS_;
    std::array<QString, kFields> text_;
    int currency_ = 0;  // in the currencies' list
    QString status_ = QStringLiteral(
        "Podatke popunjavati tek nakon izvršene uplate! Ako je uplata u pošti - unesite broj pošte, za banku - unesite "
        "naziv banke.");
    bool sent_ = false;
    bool closed_ = false;
};

}  // namespace kv
