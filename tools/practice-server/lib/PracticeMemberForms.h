#pragma once
// The club's answers to the member's forms: the options update "p" is
// confirmed with "Aq" and its self-rating kept for the member (his own
// presence entry carries it from then on), the payment report "c" (seven
// fields) with the account answer "0B" and its text, a malformed report with
// "0M".
#include <QString>
#include <functional>

namespace kv::practice {

class PracticeMemberForms {
public:
    using SendToName = std::function<bool(const QString& name, const QString& message)>;
    // Keeps the self-rating digit ("0" to "4") a member chose.
    using KeepSelfRating = std::function<void(const QString& name, const QString& rating)>;
    PracticeMemberForms(SendToName sendTo, KeepSelfRating keepSelfRating)
        : sendTo_(std::move(sendTo)), keepSelfRating_(std::move(keepSelfRating))
    {
    }

    // True when the message was one of the forms.
    bool handle(const QString& name, const QString& message);

private:
    SendToName sendTo_;
    KeepSelfRating keepSelfRating_;
};

}  // namespace kv::practice
