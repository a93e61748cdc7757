/*
 * Builds the server's outgoing club messages and takes apart the fixed-width requests it receives.
 * Login, registration and password change requests are checked by length and leading character
 * before their 1-based fields are cut out with Mid; the first two are also checked against a
 * trailing check character. Readable and MaskPasswords prepare messages for the log, and
 * MaskPasswords blanks the same positions the parsers read passwords from.
 */
#include "PracticeProtocol.h"

#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "protocol/ProtocolConstants.h"

namespace kv::practice {

bool AllDigits(const QString& text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    // The loop only rejects non-digits, so the empty case is refused here: "" is not a number,
    // "007" is.
    return !text.isEmpty();
}

QString sixDigits(int number)
{
    // Zero-pads to at least six digits, so 42 gives "000042"; a seven-digit number is not cut.
    return QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0'));
}

QString Readable(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Any other character Qt classes as a control is escaped too.
        const int code = Asc(c);
        // Control characters and the protocol's markers (the relay prefix,
        // the list separator, the message end) are shown by their codes.
        if (code < 32 || code == 127 || code == 223 || code == 254 || code == 255
            || c.category() == QChar::Other_Control)
            out += QLatin1Char('<') + QString::number(code) + QLatin1Char('>');
        else
            out += c;
    }
    return out;
}

ParsedLogin ParseLoginRequest(const QString& message)
{
    ParsedLogin p;
    // The request must start with '~' and have the exact length; the check character is its last
    // one and covers everything between those two.
    if (message.size() != kLoginRequestLength || !message.startsWith(QLatin1Char('~'))) {
        p.error = QStringLiteral("length %1, expected %2").arg(message.size()).arg(kLoginRequestLength);
        return p;
    }
    const QString body = message.mid(1, kLoginRequestLength - 2);
    if (CheckCharOf(body) != message.back()) {
        p.error = QStringLiteral("wrong check character");
        return p;
    }
    // Positions as the client lays them out (1-based in the message).
    const QString digits = UnpackDigitPairs(Mid(message, 23, 11));
    for (const QChar c : digits) {
        if (!c.isDigit()) {
            p.error = QStringLiteral("packed block is not digits");
            return p;
        }
    }
    // Name and password are trimmed of their padding; the machine id, version, invisible flag and
    // credit choice come from the unpacked digits.
    p.fields.UserName = Mid(message, 2, 10).trimmed();
    p.fields.PlayWithCategories = Mid(message, 12, 1);
    p.fields.UserPassword = Mid(message, 13, 10).trimmed();
    p.fields.MachineId = Mid(digits, 1, 10);
    p.version = Mid(digits, 11, 2);
    p.fields.InvisibleLogin = Mid(digits, 13, 1);
    p.fields.CreditChoice = Mid(digits, 14, 1);
    p.fields.MessageGender = Mid(message, 34, 1);
    return p;
}

ParsedRegistration ParseRegistrationRequest(const QString& message)
{
    ParsedRegistration r;
    if (message.size() != 44 || !message.startsWith(QLatin1Char('{'))) {
        r.error = QStringLiteral("length %1, expected 44").arg(message.size());
        return r;
    }
    // Characters 2 to 43 are checked against the 44th, then the marker at position 2 must be "0".
    const QString body = message.mid(1, 42);
    if (CheckCharOf(body) != message.back()) {
        r.error = QStringLiteral("wrong check character");
        return r;
    }
    if (Mid(message, 2, 1) != QLatin1String("0")) {
        r.error = QStringLiteral("unknown marker");
        return r;
    }
    r.name = Mid(message, 3, 10).trimmed();
    r.password = Mid(message, 13, 10).trimmed();
    r.machineId = Mid(message, 23, 10);
    r.version = Mid(message, 33, 2);
    r.invisible = Mid(message, 35, 1);
    // Unlike the earlier checks, a blank name or password still leaves every field filled.
    if (r.name.isEmpty() || r.password.isEmpty())
        r.error = QStringLiteral("empty name or password");
    return r;
}

ParsedPasswordChange ParsePasswordChangeRequest(const QString& message)
{
    ParsedPasswordChange p;
    // There is no check character here: only the length and the 'Z' are tested, and only an empty
    // new password is refused.
    if (message.size() != 31 || !message.startsWith(QLatin1Char('Z'))) {
        p.error = QStringLiteral("length %1, expected 31").arg(message.size());
        return p;
    }
    p.name = Mid(message, 2, 10).trimmed();
    p.oldPassword = Mid(message, 12, 10).trimmed();
    p.newPassword = Mid(message, 22, 10).trimmed();
    if (p.newPassword.isEmpty())
        p.error = QStringLiteral("empty new password");
    return p;
}

QString PasswordChangeReplyMessage(bool changed) { return changed ? QStringLiteral("c0") : QStringLiteral("c1"); }

QString ServerNoticeMessage(const QString& kind, const QString& text) { return QStringLiteral("8") + kind.left(1) + text; }

QString AlreadyRegisteredMessage(const QString& name, const QString& password)
{
    return AccountReplyMessage(QStringLiteral("4"), padRight(name, 10) + padRight(password, 10));
}

QString OnlinePlayerRecord(const MemberRecord& m)
{
    // Each one-character field takes its first character, or a space ('0' for rating and device)
    // when it is empty, so the record keeps its width.
    return Left(m.state + QStringLiteral(" "), 1) + Left(m.category + QStringLiteral(" "), 1) + padRight(m.name, 10)
           + Left(m.mark + QStringLiteral(" "), 1) + Left(m.rating + QStringLiteral("0"), 1)
           + Left(m.device + QStringLiteral("0"), 1);
}

QString LoginDialogRequestMessage() { return QStringLiteral("R"); }
QString KeepAlivePingMessage() { return QStringLiteral("M"); }

QString AccountInfoMessage(const QString& judgeLevel, bool tips, const QString& name)
{
    return QStringLiteral("x") + Left(judgeLevel + QStringLiteral("0"), 1) + (tips ? QStringLiteral("1") : QStringLiteral("0"))
           + name;
}

QString WelcomeMessage(const QString& kind, const WelcomeParts& parts)
{
    const QChar sep = ListSeparator();
    // Empty parts still bring their separators, so the receiver finds each list in its place.
    return kind + parts.text + sep + parts.notice + sep + parts.members + sep + parts.openTables + sep
           + parts.runningGames;
}

QString AccountReplyMessage(const QString& code, const QString& fields) { return QStringLiteral("0") + code + fields; }

QString RefusalMessage(const QString& kind, const QString& registeredName)
{
    // Only the "computer taken" refusal carries a name, padded to ten; every other kind is sent as
    // the kind alone.
    if (kind == QLatin1String("2"))
        return kind + padRight(registeredName, 10);
    return kind;
}

bool IsRefusalKind(const QString& kind)
{
    static const QStringList kinds = {QStringLiteral("5"), QStringLiteral("C"), QStringLiteral("6"),
                                      QStringLiteral("a"), QStringLiteral("2"), QStringLiteral("02")};
    return kinds.contains(kind);
}

bool IsWelcomeKind(const QString& kind)
{
    static const QStringList kinds = {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("7"),
                                      QStringLiteral("9"), QStringLiteral("e")};
    return kinds.contains(kind);
}

QString MaskPasswords(const QString& message)
{
    QString masked = message;
    auto blank = [&masked](int from1, int to1) {
        // Positions are 1-based and stop at the message end, so a short message is masked only as
        // far as it reaches.
        for (int i = from1; i <= to1 && i <= masked.size(); ++i)
            masked[i - 1] = QLatin1Char('*');
    };
    if (message.startsWith(QLatin1Char('~')) || message.startsWith(QLatin1Char('{')))
        blank(13, 22);
    else if (message.startsWith(QLatin1Char('Z')))
        blank(12, 31);
    return masked;
}

}  // namespace kv::practice
