#pragma once
// The server's side of the club protocol as the practice server speaks it:
// small builders of the messages it sends and the check of the login request.
// Each builder returns the message without its closing Chr(255).
#include "session/LoginRequest.h"

#include <QString>
#include <QStringList>

namespace kv::practice {

// Messages as they appear in the log: control characters and the markers
// Chr(223), Chr(254), Chr(255) as <nn>.
QString Readable(const QString& text);
// The message with its passwords replaced by '*', for the log: the login and
// registration requests carry one at characters 13 to 22, the password change
// two at 12 to 31.
QString MaskPasswords(const QString& message);
// Whether a field received is a number: not empty, digits "0" to "9" only.
bool AllDigits(const QString& text);
// A game's number as its six digits, as the lists and the log write it.
QString sixDigits(int number);

// A login request "~" taken apart. `error` is empty when the request is
// well formed (length, check character, digits of the packed block).
struct ParsedLogin {
    LoginRequestFields fields;
    QString version;  // the client's version from the packed block
    QString error;
};
ParsedLogin ParseLoginRequest(const QString& message);

// A registration request "{" taken apart (44 characters, digits unpacked).
struct ParsedRegistration {
    QString name;
    QString password;
    QString machineId;
    QString version;
    QString invisible;
    QString error;
};
ParsedRegistration ParseRegistrationRequest(const QString& message);

// A password change request "Z" (31 characters).
struct ParsedPasswordChange {
    QString name;
    QString oldPassword;
    QString newPassword;
    QString error;
};
ParsedPasswordChange ParsePasswordChangeRequest(const QString& message);

// The password change answer "c" & "0" (changed) or "1" (not changed).
QString PasswordChangeReplyMessage(bool changed);
// A notice "8" & kind & text: "0" server to all, "1" server to this user,
// "2" administrator to all, "3" administrator to this user.
QString ServerNoticeMessage(const QString& kind, const QString& text);
// The answer to a registration from a computer that already has its
// member: "0" "4" & name 10 & password 10.
QString AlreadyRegisteredMessage(const QString& name, const QString& password);

// The members list record of one member (15 characters).
struct MemberRecord {
    QString state = QStringLiteral("3");     // state digit 0..8
    QString category = QStringLiteral("-");  // category character
    QString name;
    QString mark = QStringLiteral(" ");      // mark letter
    QString rating = QStringLiteral("0");    // self-rating digit 0..4
    QString device = QStringLiteral("0");    // "1" shows the mark picture
};
QString OnlinePlayerRecord(const MemberRecord& m);

// The parts of a welcome.
struct WelcomeParts {
    QString text;
    QString notice = {};
    QString members = {};       // whole 15-character member records
    QString openTables = {};    // whole 33-character open-table records
    QString runningGames = {};  // whole 50-character running-game records
};

QString LoginDialogRequestMessage();  // "R"
QString KeepAlivePingMessage();       // "M"
QString AccountInfoMessage(const QString& judgeLevel, bool tips, const QString& name);
// kind: "3" welcome, "4" restricted, "7" alike, "9" no credit, "e" limited.
QString WelcomeMessage(const QString& kind, const WelcomeParts& parts);
// The account answer "0" & code (e.g. "2" for a client that is too old).
QString AccountReplyMessage(const QString& code, const QString& fields = QString());
// The login refusals: "5" bad name, "C" bad password, "6" duplicate login,
// "a" two logins from one computer, "2" computer taken (with the name of the
// member registered on it).
QString RefusalMessage(const QString& kind, const QString& registeredName = QString());
// The kinds RefusalMessage and WelcomeMessage accept for --refuse.
bool IsRefusalKind(const QString& kind);
bool IsWelcomeKind(const QString& kind);

}  // namespace kv::practice
