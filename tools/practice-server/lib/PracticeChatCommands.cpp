/*
 * Handles the chat-command requests of a logged-in member. It picks one handler by the message's
 * first character, and for kind 1 by the second, and each handler answers the sender through the
 * sendTo hook. Three maps persist between calls: ignores_ holds each member's ignore list, and
 * comments_ and complaints_ are keyed by "author|member" and "member|game". The ignore lists feed
 * privateLineRefused, which refuses a private chat line when a recipient ignores the sender. Any
 * other chat line is left unanswered, so the next handler delivers it.
 */
#include "PracticeChatCommands.h"

#include "PracticeProtocol.h"
#include "platform/Text.h"

namespace kv::practice {

namespace {

// A member's name as the requests carry it: at most 10 characters, blanks
// around it dropped; anything longer names nobody.
QString memberName(const QString& field)
{
    // An empty result names nobody, so exists() later fails for overlong names just as for blank
    // ones.
    const QString name = field.trimmed();
    return name.size() <= 10 ? name : QString();
}

QString memberService(const QString& body) { return Chr(204) + body; }

}  // namespace

bool PracticeChatCommands::exists(const QString& name) const
{
    // Without the accountExists hook every name counts as unknown.
    return !name.isEmpty() && hooks_.accountExists && hooks_.accountExists(name);
}

void PracticeChatCommands::send(const QString& to, const QString& message)
{
    // Without the sendTo hook answers are dropped.
    if (hooks_.sendTo)
        hooks_.sendTo(to, message);
}

bool PracticeChatCommands::handle(const QString& from, const QString& message)
{
    if (message.isEmpty())
        return false;
    // Kind 1 requests are told apart by the second character, and the list request must be exactly
    // "H" with nothing after it.
    const int kind = Asc(message.at(0));
    const QString rest = message.mid(1);
    if (kind == 'm') {
        nextGameStatus(from, rest);
    } else if (kind == 'a') {
        complaint(from, rest);
    } else if (kind == 127) {
        // A chat line is answered here only when it is refused; otherwise false lets the club
        // deliver it.
        return privateLineRefused(from, rest);
    } else if (kind == 1 && rest.startsWith(QLatin1Char('F'))) {
        ignoreAdd(from, memberName(rest.mid(1)));
    } else if (kind == 1 && rest.startsWith(QLatin1Char('G'))) {
        ignoreRemove(from, memberName(rest.mid(1)));
    } else if (kind == 1 && rest == QLatin1String("H")) {
        ignoreList(from);
    } else if (kind == 1 && rest.startsWith(QLatin1Char('E'))) {
        sound(from, rest.mid(1));
    } else if (kind == 1 && rest.startsWith(QLatin1Char('Q'))) {
        comment(from, rest.mid(1));
    } else {
        // Any other request is not this handler's, so false passes it on.
        return false;
    }
    return true;
}

void PracticeChatCommands::nextGameStatus(const QString& from, const QString& names)
{
    // One member, or a pair: the first padded to 10 characters, then the
    // second. The practice club has no competition games between members,
    // so every known member or pair is "neither league nor cup".
    const bool pair = names.size() > 10;
    const QString first = memberName(pair ? names.left(10) : names);
    const QString second = pair ? memberName(names.mid(10)) : QString();
    if (!exists(first) || (pair && !exists(second))) {
        if (hooks_.log)
            hooks_.log(QStringLiteral("    no such member"));
        return;
    }
    send(from, QStringLiteral("r5"));
}

void PracticeChatCommands::ignoreAdd(const QString& from, const QString& name)
{
    // An unknown name, or the sender's own, is refused with "51".
    if (!exists(name) || name == from) {
        send(from, memberService(QStringLiteral("51")));
        return;
    }
    // A name already on the list is not added twice, but the sender still gets "50".
    QStringList& list = ignores_[from];
    if (!list.contains(name))
        list << name;
    send(from, memberService(QStringLiteral("50")));
}

void PracticeChatCommands::ignoreRemove(const QString& from, const QString& name)
{
    // The "60" or "61" answer depends only on whether any entry was actually removed.
    const bool removed = ignores_[from].removeAll(name) > 0;
    send(from, memberService(removed ? QStringLiteral("60") : QStringLiteral("61")));
}

void PracticeChatCommands::ignoreList(const QString& from)
{
    const QStringList list = ignores_.value(from);
    // For example, the list ["ana", "bob"] is sent as the service body "70ana, bob".
    send(from, memberService(list.isEmpty() ? QStringLiteral("71") : QStringLiteral("70") + list.join(QStringLiteral(", "))));
}

void PracticeChatCommands::comment(const QString& from, const QString& rest)
{
    // name "/" comment
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    // Only the first slash splits, so the comment text may contain slashes of its own.
    if (slash < 0) {
        if (hooks_.log)
            hooks_.log(QStringLiteral("    malformed comment"));
        return;
    }
    const QString name = memberName(rest.left(slash));
    if (!exists(name)) {
        send(from, memberService(QStringLiteral("51")));
        return;
    }
    // One comment is kept per author and member; writing another replaces it and answers "53"
    // instead of "52".
    const QString key = from + QLatin1Char('|') + name;
    const bool replaced = comments_.contains(key);
    comments_.insert(key, rest.mid(slash + 1));
    send(from, memberService(replaced ? QStringLiteral("53") : QStringLiteral("52")));
}

void PracticeChatCommands::complaint(const QString& from, const QString& number)
{
    // The game number has at most six characters, all digits.
    if (number.size() > 6 || !AllDigits(number)) {
        send(from, memberService(QStringLiteral("H")));
        return;
    }
    // A repeated complaint about the same game by the same member answers "M" instead of "N".
    const QString key = from + QLatin1Char('|') + number;
    const bool repeated = complaints_.contains(key);
    complaints_.insert(key);
    send(from, memberService(repeated ? QStringLiteral("M") : QStringLiteral("N")));
}

void PracticeChatCommands::sound(const QString& from, const QString& rest)
{
    // name10, then the sound number 01 to 12; the recipient hears it with
    // the sender's colour code (every practice member is "3").
    const QString to = memberName(rest.left(10));
    const QString number = rest.mid(10);
    // For example, "ana       07" sends "4073" followed by the sender's name to ana. The
    // recipient's being on line is not checked here.
    if (to.isEmpty() || number.size() != 2 || !AllDigits(number) || number.toInt() < 1 || number.toInt() > 12) {
        if (hooks_.log)
            hooks_.log(QStringLiteral("    malformed sound"));
        return;
    }
    send(to, memberService(QStringLiteral("4") + number + QStringLiteral("3") + from));
}

bool PracticeChatCommands::privateLineRefused(const QString& from, const QString& rest)
{
    // Chr(34) and "*": one recipient at 2..11; "#": two, at 2..11 and 12..21.
    QStringList to;
    // The positions follow the existing comment: a 10-character name starting at position 2, and
    // for "#" a second one at position 12.
    if (rest.startsWith(QLatin1Char('"')) || rest.startsWith(QLatin1Char('*')))
        to << memberName(Mid(rest, 2, 10));
    else if (rest.startsWith(QLatin1Char('#')))
        to << memberName(Mid(rest, 2, 10)) << memberName(Mid(rest, 12, 10));
    for (const QString& name : to) {
        // One ignoring recipient is enough to refuse the whole line, so on "#" neither recipient
        // gets it.
        if (!name.isEmpty() && ignores_.value(name).contains(from)) {
            send(from, QStringLiteral("A!"));
            return true;
        }
    }
    return false;
}

}  // namespace kv::practice
