#pragma once
// The account side of one client's session: the login and password dialogs'
// logic and states and the handlers of the account answers, welcome and
// notices, wired to one context.
#include "session/AccountAnswers.h"
#include "session/AccountContext.h"
#include "session/LoginDialog.h"
#include "session/PasswordDialogs.h"

namespace kv {

class AccountSession {
public:
    AccountSession(AccountContext context) : ctx(std::move(context)) {}
    AccountSession(const AccountSession&) = delete;
    AccountSession& operator=(const AccountSession&) = delete;

    AccountContext ctx;
    LoginDialog Form8{ctx};
    PasswordDialogLogic passwords{ctx};
    AccountAnswers answers{ctx};

    void HandleAccountReply(const QString& p) { answers.HandleAccountReply(p); }
    void ShowWelcome(const QString& p) { answers.ShowWelcome(p); }
    void ShowServerNotice(const QString& p) { answers.ShowServerNotice(p); }
    void HandlePasswordChangeReply(const QString& p) { passwords.HandlePasswordChangeReply(p); }
};

}  // namespace kv
