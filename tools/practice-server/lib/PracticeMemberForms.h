#pragma once
// The club's answers to the member's forms: the options update "p" is
// confirmed with "Aq", the payment report "c" (seven fields) with the
// account answer "0B" and its text, a malformed report with "0M".
#include <QString>
#include <functional>

namespace kv::practice {

class PracticeMemberForms {
public:
    using SendToName = std::function<bool(const QString& name, const QString& message)>;
    explicit PracticeMemberForms(SendToName sendTo) : sendTo_(std::move(sendTo)) {}

    // True when the message was one of the forms.
    bool handle(const QString& name, const QString& message);

private:
    SendToName sendTo_;
};

}  // namespace kv::practice
