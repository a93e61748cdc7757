/*
 * Keeps the club's state outside the tables and answers club messages. Who is on line always comes
 * from the members hook. The invisible_ set marks members who logged in invisibly: they get no
 * arrival or departure broadcast until becomeVisible. mailbox_ holds off-line messages until the
 * recipient's next memberArrived, which takes them. onMessage dispatches on the first character
 * and returns false for messages the club does not own, and for game records, so the next handler
 * still gets them.
 */
#include "PracticeClub.h"

#include "PracticeProtocol.h"
#include "platform/Text.h"

namespace kv::practice {

namespace {

// Every member of the practice club has the same state: 3 (black), no
// category yet, no rating, no mark.
const QString kState = QStringLiteral("3");

// Every chat line a member receives begins with this prefix, followed by the sender's name.
QString chatPrefix() { return QStringLiteral("A0") + kState; }

}  // namespace

QString PracticeClub::presenceBody(const QString& name) const
{
    // Anything but one digit, including a missing hook, becomes "0"; for example, ana rated "2"
    // gives the body "3-20ana".
    QString rating = hooks_.selfRating ? hooks_.selfRating(name) : QString();
    if (rating.size() != 1 || !rating.at(0).isDigit())
        rating = QStringLiteral("0");
    return kState + QStringLiteral("-") + rating + QStringLiteral("0") + name;
}

// Only the member himself, and only while invisible, sees "7".
QString PracticeClub::stateSeen(bool invisible, bool own) { return invisible && own ? QStringLiteral("7") : kState; }

bool PracticeClub::online(const QString& name) const
{
    // Without the members hook nobody counts as on line.
    return hooks_.members && hooks_.members().contains(name);
}

void PracticeClub::send(const QString& to, const QString& message)
{
    if (hooks_.sendTo)
        hooks_.sendTo(to, message);
}

void PracticeClub::toOthers(const QString& from, const QString& message)
{
    if (!hooks_.members)
        return;
    for (const QString& m : hooks_.members())
        if (m != from)
            send(m, message);
}

void PracticeClub::log(const QString& line) const
{
    if (hooks_.log)
        hooks_.log(line);
}

void PracticeClub::memberArrived(const QString& name, bool invisible)
{
    // The own entry swaps the leading state "3" for "7", as in "E7-20ana", and nothing goes to the
    // others.
    if (invisible) {
        invisible_.insert(name);
        send(name, QStringLiteral("E7") + presenceBody(name).mid(1));
    } else {
        invisible_.remove(name);
        send(name, QStringLiteral("E") + presenceBody(name));
        toOthers(name, QStringLiteral("E") + presenceBody(name));
    }
    // take() empties his mailbox, so each stored message is delivered once, with the sender padded
    // to 10 characters and the time to 20.
    for (const StoredMessage& s : mailbox_.take(name))
        send(name, QStringLiteral("AL ") + padRight(s.from, 10) + padRight(s.when, 20) + s.text);
    if (!reminder.isEmpty())
        send(name, QStringLiteral("o") + reminder);
}

bool PracticeClub::becomeVisible(const QString& name)
{
    // remove() is false for a visible member, so nothing is sent twice.
    if (!invisible_.remove(name)) {
        log(QStringLiteral("    %1 is visible already").arg(name));
        return false;
    }
    send(name, QStringLiteral("E") + presenceBody(name));
    toOthers(name, QStringLiteral("E") + presenceBody(name));
    return true;
}

void PracticeClub::memberLeft(const QString& name, bool closedByMember)
{
    // The departure is announced only for a visible member; remove() also clears the invisibility
    // of one who leaves unseen.
    if (!invisible_.remove(name))
        toOthers(name, QStringLiteral("F") + kState + (closedByMember ? QStringLiteral("1") : QStringLiteral("0")) + name);
}

bool PracticeClub::onMessage(const QString& from, const QString& message)
{
    if (message.isEmpty())
        return false;
    const int kind = Asc(message.at(0));
    const QString rest = message.mid(1);
    if (kind == 127) {
        chat(from, rest);
    } else if (kind == 3) {
        // Response times: the own at once, another member's as 1.5 seconds.
        if (rest.startsWith(QLatin1Char('0')))
            send(from, QStringLiteral("A3"));
        else if (online(rest.mid(1)))
            send(from, QStringLiteral("A6") + QStringLiteral("01.5") + rest.mid(1));
    } else if (kind == 'h') {
        const QString name = rest.trimmed();
        // An unknown account gets "AlG" whether on line or not.
        if (!hooks_.accountExists || !hooks_.accountExists(name))
            send(from, QStringLiteral("AlG"));
        else
            send(from, QStringLiteral("Al") + (online(name) ? QStringLiteral("sada") : QStringLiteral("nepoznato")));
    } else if (kind == 'r') {
        send(from, hooks_.accountExists && hooks_.accountExists(rest.trimmed()) ? QStringLiteral("AlH")
                                                                                : QStringLiteral("AlG"));
    } else if (kind == 'k') {
        // The practice club keeps no credits.
        send(from, QStringLiteral("Aj"));
    } else if (kind == 'S') {
        // Kept here as an upload; the game side checks it and confirms it.
        uploads << message;
        log(QStringLiteral("    game record received from %1 (%2 characters)").arg(from).arg(rest.size()));
        // False lets the game side see the record as well.
        return false;
    } else if (kind == 1 && rest.startsWith(QLatin1Char('6'))) {
        // A hand record, unlike a game record, is answered here.
        uploads << message;
        log(QStringLiteral("    hand record received from %1 (%2 characters)").arg(from).arg(rest.size() - 1));
    } else if (kind == 1 && (rest.startsWith(QLatin1Char('9')) || rest.startsWith(QLatin1Char('3')))) {
        log(QStringLiteral("    noted"));
    } else {
        return false;
    }
    return true;
}

void PracticeClub::chat(const QString& from, const QString& rest)
{
    const QString target = rest.left(1);
    if (target == QLatin1String("!")) {
        toOthers(from, chatPrefix() + from + QStringLiteral(": ") + rest.mid(1));
    } else if (target == QLatin1String("\"") || target == QLatin1String("*")) {
        // The recipient's name is in positions 2 to 11 and the text starts at 12; with "#" the
        // second name is in 12 to 21 and the text starts at 22.
        privateLine(from, Mid(rest, 2, 10).trimmed(), Mid(rest, 12));
    } else if (target == QLatin1String("#")) {
        privateLine(from, Mid(rest, 2, 10).trimmed(), Mid(rest, 22));
        privateLine(from, Mid(rest, 12, 10).trimmed(), Mid(rest, 22));
    } else if (target == QLatin1String(" ")) {
        offlineMessage(from, rest.mid(1));
    }
}

void PracticeClub::privateLine(const QString& from, const QString& to, const QString& text)
{
    // A private line to a member who is not on line is dropped without an answer.
    if (!to.isEmpty() && online(to))
        send(to, chatPrefix() + from + QStringLiteral("->") + to + QStringLiteral(": ") + text);
}

void PracticeClub::offlineMessage(const QString& from, const QString& line)
{
    // "/name/text"
    const QStringList parts = line.split(QLatin1Char('/'));
    // For "/ana/hi/there", parts[1] is "ana" and section 2 keeps later slashes, giving the text
    // "hi/there".
    const QString to = parts.value(1).trimmed();
    const QString text = line.section(QLatin1Char('/'), 2);
    // An empty or unknown recipient is answered "AK1".
    if (to.isEmpty() || !hooks_.accountExists || !hooks_.accountExists(to)) {
        send(from, QStringLiteral("AK1"));
        return;
    }
    // A recipient on line gets it at once; otherwise it waits, time-stamped, for his next arrival,
    // and "AK0" follows either way.
    if (online(to))
        privateLine(from, to, text);
    else
        mailbox_[to].append({from, QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")), text});
    send(from, QStringLiteral("AK0"));
}

}  // namespace kv::practice
