#pragma once
// The table window's handlers of the server's answers about the account and
// the session: the account answers "0" (which write into the login dialog),
// the welcome and its variants, and the server and administrator notices.
#include <QString>
#include <QStringList>

namespace kv {

struct AccountContext;

class AccountAnswers {
public:
    explicit AccountAnswers(AccountContext& ctx) : ctx_(ctx) {}

    void HandleAccountReply(const QString& payload);
    void ShowWelcome(const QString& payload);
    void ShowServerNotice(const QString& payload);

    // " Zapamtite dobro Vaše Korisničko ime i Lozinku! Pritisnite 'OK'!"
    static QString reminder();

private:
    void nameTaken();
    void accountSettled(const QString& text, bool tickRemember);
    void versionTooOld();
    void alreadyRegistered(const QString& payload);
    void ForcedDisconnect();
    void ServerBreaksGame();
    QString timePrefix() const;
    bool atTable() const;

    AccountContext& ctx_;
};

}  // namespace kv
