/*
 * Handles the friendship requests of logged-in members and keeps their groups. handle checks the
 * Chr(1) "M" prefix and a kind digit, then propose, accept, refuse or remove act on groups_,
 * groupOf_ and pending_. groups_ and groupOf_ mirror each other: a member's number in groupOf_
 * names the list in groups_ that holds him. A proposal lives in pending_ only until the proposed
 * member answers it. accept checks refusal again because groups may have changed in the meantime.
 */
#include "PracticeFriends.h"

#include "platform/Text.h"

namespace kv::practice {

namespace {

// A member's name as the requests carry it: at most 10 characters, blanks
// around it dropped; anything longer names nobody.
QString memberName(const QString& field)
{
    const QString name = field.trimmed();
    // E.g. "  Marko " gives "Marko", and an 11-character name gives the empty string, which
    // propose and remove reject.
    return name.size() <= 10 ? name : QString();
}

QString answer(const QString& subCode, const QString& name = QString())
{
    // Chr(204), "D", the sub-code, and for D1 and D2 the other member's name.
    return Chr(204) + QStringLiteral("D") + subCode + name;
}

// Order matters: a proposal of A to B is answered only by B.
QString pendingKey(const QString& proposer, const QString& member) { return proposer + QLatin1Char('|') + member; }

}  // namespace

void PracticeFriends::send(const QString& to, const QString& message)
{
    if (hooks_.sendTo)
        hooks_.sendTo(to, message);
}

void PracticeFriends::log(const QString& line) const
{
    if (hooks_.log)
        hooks_.log(line);
}

bool PracticeFriends::handle(const QString& from, const QString& message)
{
    // Shorter messages or another prefix are left to other handlers.
    if (message.size() < 3 || message.at(0) != Chr(1) || message.at(1) != QLatin1Char('M'))
        return false;
    const QChar kind = message.at(2);
    // The name is read for every kind, though kind 5 does not use it.
    const QString name = memberName(message.mid(3));
    if (kind == QLatin1Char('1'))
        propose(from, name);
    else if (kind == QLatin1Char('2'))
        accept(from, name);
    else if (kind == QLatin1Char('3'))
        refuse(from, name);
    else if (kind == QLatin1Char('4'))
        remove(from, name);
    else if (kind == QLatin1Char('5'))
        log(QStringLiteral("    noted"));
    else
        return false;
    // Every known kind counts as handled, even when it was rejected and only logged.
    return true;
}

QStringList PracticeFriends::groupOf(const QString& member) const
{
    const auto it = groupOf_.constFind(member);
    return it == groupOf_.constEnd() ? QStringList() : groups_.value(*it);
}

void PracticeFriends::makeGroup(const QStringList& members)
{
    // The number is used up even if every member is skipped, which leaves no entry for it in
    // groups_.
    const int number = nextGroup_++;
    for (const QString& m : members) {
        // Empty names and members already in a group are left out, keeping one group per member.
        if (m.isEmpty() || groupOf_.contains(m))
            continue;
        groups_[number] << m;
        groupOf_.insert(m, number);
    }
}

QString PracticeFriends::refusal(const QString& proposer, const QString& other) const
{
    const QStringList mine = groupOf(proposer);
    const QStringList theirs = groupOf(other);
    // The order of the checks decides which reason is told: being friends already wins over both
    // having groups.
    if (!mine.isEmpty() && mine.contains(other))
        return QStringLiteral("3");
    // Two existing groups are never merged.
    if (!mine.isEmpty() && !theirs.isEmpty())
        return QStringLiteral("4");
    // Past this point at most one of the two has a group, so only that group can be full.
    if (mine.size() >= kGroupLimit)
        return QStringLiteral("5");
    if (theirs.size() >= kGroupLimit)
        return QStringLiteral("6");
    return QString();
}

void PracticeFriends::propose(const QString& from, const QString& to)
{
    if (to.isEmpty() || to == from || !hooks_.online || !hooks_.online(to)) {
        log(QStringLiteral("    no such member on line"));
        return;
    }
    const QString why = refusal(from, to);
    if (!why.isEmpty()) {
        send(from, answer(why));
        return;
    }
    // Proposing again to the same member keeps a single pending entry.
    pending_.insert(pendingKey(from, to));
    send(to, answer(QStringLiteral("1"), from));
}

void PracticeFriends::accept(const QString& from, const QString& proposer)
{
    // remove both checks for the proposal and drops it, so each proposal is answered once.
    if (!pending_.remove(pendingKey(proposer, from))) {
        log(QStringLiteral("    no proposal of %1 to accept").arg(proposer));
        return;
    }
    // What changed since the proposal may forbid it now.
    if (!refusal(proposer, from).isEmpty()) {
        log(QStringLiteral("    %1 and %2 can no longer be friends").arg(proposer, from));
        return;
    }
    const auto mine = groupOf_.constFind(proposer);
    const auto theirs = groupOf_.constFind(from);
    if (mine == groupOf_.constEnd() && theirs == groupOf_.constEnd()) {
        makeGroup({proposer, from});
    } else {
        // refusal ensured that at most one of them has a group, so the one without a group joins
        // it.
        const int number = mine != groupOf_.constEnd() ? *mine : *theirs;
        const QString joining = mine != groupOf_.constEnd() ? from : proposer;
        groups_[number] << joining;
        groupOf_.insert(joining, number);
    }
    log(QStringLiteral("    %1 and %2 are friends").arg(proposer, from));
}

void PracticeFriends::refuse(const QString& from, const QString& proposer)
{
    if (!pending_.remove(pendingKey(proposer, from))) {
        log(QStringLiteral("    no proposal of %1 to refuse").arg(proposer));
        return;
    }
    send(proposer, answer(QStringLiteral("2"), from));
}

void PracticeFriends::remove(const QString& from, const QString& name)
{
    const auto it = groupOf_.constFind(from);
    // Both must be in the same group; a name in no group gives -1 and fails the check.
    if (name.isEmpty() || it == groupOf_.constEnd() || groupOf_.value(name, -1) != *it) {
        log(QStringLiteral("    %1 is no friend of %2").arg(name, from));
        return;
    }
    const int number = *it;
    QStringList& group = groups_[number];
    group.removeAll(name);
    groupOf_.remove(name);
    // A member left alone has no group any more.
    if (group.size() < 2) {
        for (const QString& m : group)
            groupOf_.remove(m);
        groups_.remove(number);
    }
    log(QStringLiteral("    %1 is no longer a friend of %2").arg(name, from));
}

}  // namespace kv::practice
