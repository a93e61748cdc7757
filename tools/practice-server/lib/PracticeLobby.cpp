#include "PracticeLobby.h"

#include "PracticeProtocol.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"

#include <QTimer>
#include <algorithm>

namespace kv::practice {

namespace {
const QString kState = QStringLiteral("3");
const QString kCategory = QStringLiteral("-");

QString digits(int n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }
}  // namespace

PracticeLobby::PracticeLobby(PracticeTables& tables, Hooks hooks) : tables_(tables), hooks_(std::move(hooks))
{
    QObject::connect(&tables_, &PracticeTables::gameStarted, &tables_, [this](int n) { gameStarted(n); });
    QObject::connect(&tables_, &PracticeTables::scoreReported, &tables_,
                     [this](int n, int seat, const QString& r) { gameScore(n, seat, r); });
    QObject::connect(&tables_, &PracticeTables::playerLeft, &tables_, [this](int n, const QString& name) {
        gameLeft(n);
        playerLeft(name);
    });
    QObject::connect(&tables_, &PracticeTables::spectatorJoined, &tables_,
                     [this](int n, const QString& name) { spectator(n, name, true); });
    QObject::connect(&tables_, &PracticeTables::spectatorLeft, &tables_,
                     [this](int n, const QString& name) { spectator(n, name, false); });
    QObject::connect(&tables_, &PracticeTables::stoppedWatching, &tables_,
                     [this](int, const QString& name) { stoppedWatching(name); });
    QObject::connect(&tables_, &PracticeTables::spectatingChanged, &tables_,
                     [this](int n, bool forbidden) { spectating(n, forbidden); });
}

bool PracticeLobby::online(const QString& name) const { return hooks_.members && hooks_.members().contains(name); }

void PracticeLobby::send(const QString& to, const QString& message)
{
    if (hooks_.sendTo)
        hooks_.sendTo(to, message);
}

void PracticeLobby::toAll(const QString& message)
{
    if (hooks_.members)
        for (const QString& m : hooks_.members())
            send(m, message);
}

void PracticeLobby::backOnTheList(const QString& name)
{
    if (hooks_.presence)
        toAll(QStringLiteral("K") + hooks_.presence(name));
}

void PracticeLobby::log(const QString& line) const
{
    if (hooks_.log)
        hooks_.log(line);
}

int PracticeLobby::gameOf(const QString& name) const
{
    for (const int game : tables_.tables())
        if (tables_.tableState(game).players.contains(name))
            return game;
    return 0;
}

bool PracticeLobby::atOpenTable(const QString& name) const
{
    for (const OpenTable& t : open_)
        for (const QString& n : t.names)
            if (n == name)
                return true;
    return false;
}

bool PracticeLobby::plays(const QString& name) const
{
    // A game a player left is over: the others leave it too (their clients
    // say so a moment later), unless it waits for one who lost his
    // connection.
    if (const int game = gameOf(name); game != 0)
        if (!tables_.tableState(game).players.contains(QString()) || (hooks_.waitsForPlayer && hooks_.waitsForPlayer(game)))
            return true;
    return atOpenTable(name);
}

bool PracticeLobby::holdsASeat(const QString& name) const { return gameOf(name) != 0 || atOpenTable(name); }

GameTerms PracticeLobby::termsOf(const QString& terms)
{
    GameTerms g;
    g.credit = Mid(terms, 1, 1) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    const QString kind = Mid(terms, 2, 1);
    g.competition = kind == QLatin1String("1") || kind == QLatin1String("2") || kind == QLatin1String("3") ? kind
                                                                                                          : QStringLiteral("0");
    g.bule = std::clamp(Mid(terms, 3, 3).toInt(), 1, 999);
    g.refe = std::clamp(Mid(terms, 6, 1).toInt(), 0, 9);
    return g;
}

bool PracticeLobby::onMessage(const QString& from, const QString& message)
{
    if (message.isEmpty())
        return false;
    const int kind = Asc(message.at(0));
    const QString rest = message.mid(1);
    switch (kind) {
    case '|':
        propose(from, rest);
        return true;
    case 131:
        proposeToPartner(from, rest);
        return true;
    case 6:
        answer(from, rest);
        return true;
    case 203:
        return join(from, rest);
    case 204:
        // Chr(204) followed by the member's own name leaves his open table.
        return rest == from && leave(from);
    default:
        return false;
    }
}

// --- proposals and their answers ----------------------------------------------

int PracticeLobby::Proposal::placeOf(const QString& name) const
{
    for (int i = 0; i < 2; ++i)
        if (!name.isEmpty() && invited[i] == name)
            return i;
    return -1;
}

bool PracticeLobby::Proposal::acceptedByAll() const
{
    for (int i = 0; i < 2; ++i)
        if (!invited[i].isEmpty() && !accepted[i])
            return false;
    return true;
}

int PracticeLobby::proposalOf(const QString& name) const
{
    for (int k = 0; k < proposals_.size(); ++k)
        if (proposals_.at(k).from == name || proposals_.at(k).placeOf(name) >= 0)
            return k;
    return -1;
}

QString PracticeLobby::invitation(const Proposal& p, int position) const
{
    if (p.single())
        return QStringLiteral("A:") + kState + p.terms + p.from;
    return QStringLiteral("A7") + kState + p.terms + padRight(p.from, 10) + p.invited[1 - position];
}

void PracticeLobby::end(int index, const QString& name, const QString& toProposer)
{
    const Proposal p = proposals_.takeAt(index);
    if (!toProposer.isEmpty() && name != p.from)
        send(p.from, toProposer);
    // "?" closes the question of an invited member, whether he answered it
    // or not, and names who left.
    for (const QString& n : p.invited)
        if (!n.isEmpty() && n != name)
            send(n, QStringLiteral("A?") + name);
}

void PracticeLobby::leaveProposalForSeat(const QString& name)
{
    const int k = proposalOf(name);
    if (k < 0)
        return;
    const int place = proposals_.at(k).placeOf(name);
    end(k, name, place < 0 ? QString() : QStringLiteral("Ab") + QString::number(place + 1));
}

void PracticeLobby::open(const Proposal& p, bool wellFormed)
{
    // The client forgets its earlier proposal when it sends another: it ends
    // for those it invited too.
    if (const int k = proposalOf(p.from); k >= 0 && proposals_.at(k).from == p.from)
        end(k, p.from, QString());
    if (!wellFormed || plays(p.from)) {
        log(QStringLiteral("    proposal from %1 ignored").arg(p.from));
        return;
    }
    if (proposalOf(p.from) >= 0) {
        send(p.from, QStringLiteral("AA"));
        return;
    }
    for (int i = 0; i < 2; ++i) {
        const QString& n = p.invited[i];
        if (n.isEmpty())
            continue;
        const char* refusal = !online(n) ? "Aa" : plays(n) ? "Ab" : proposalOf(n) >= 0 ? "AB" : nullptr;
        if (refusal) {
            send(p.from, QLatin1String(refusal) + QString::number(i + 1));
            return;
        }
    }
    send(p.from, QStringLiteral("Ay") + kState + p.terms + (p.single() ? p.invited[0] + p.invited[1]
                                                                      : p.invited[0] + QStringLiteral(", ") + p.invited[1]));
    Proposal live = p;
    live.id = nextProposalId_++;
    proposals_.append(live);
    for (int i = 0; i < 2; ++i)
        if (!p.invited[i].isEmpty())
            send(p.invited[i], invitation(p, i));
    QTimer::singleShot(std::max(0, hooks_.invitationTimeoutMs()), &timeouts_, [this, id = live.id] { expire(id); });
}

void PracticeLobby::expire(int id)
{
    const auto it = std::find_if(proposals_.begin(), proposals_.end(), [id](const Proposal& p) { return p.id == id; });
    if (it == proposals_.end())
        return;
    const Proposal p = *it;
    proposals_.erase(it);
    log(QStringLiteral("    proposal of %1 not answered in time").arg(p.from));
    runOut(p, QString());
}

void PracticeLobby::runOut(const Proposal& p, const QString& untold)
{
    // A proposal accepted by all is gone already: one invited member at
    // least did not answer.
    int silent = 0;
    int place = 0;
    for (int i = 0; i < 2; ++i)
        if (!p.invited[i].isEmpty() && !p.accepted[i]) {
            ++silent;
            place = i + 1;
        }
    send(p.from, QStringLiteral("A8") + QString::number(silent > 1 ? 3 : place));
    for (int i = 0; i < 2; ++i)
        if (!p.invited[i].isEmpty() && p.invited[i] != untold)
            send(p.invited[i], p.accepted[i] ? QStringLiteral("A.") : QStringLiteral("A9"));
}

void PracticeLobby::stoppedWatching(const QString& name)
{
    // Back in the lobby from a table he watched, at a table of his own, or
    // watching another table, the member no longer stands by an invitation
    // that came meanwhile. One who had not answered it is told nothing (a
    // "9" would put a question he never saw in his lobby's chat): it runs
    // out now, as its time would, the proposer hearing "8" with his place
    // and the other invited member "9", or "." if he had accepted. One who
    // had accepted drops out of it as one who declines: the proposer and the
    // other invited member hear "?" with his name, which closes the other's
    // question, and his own question, still held where he watches, is
    // closed ("S"). (His own proposal needs no end here: his client lets him
    // go watching only without one, and proposes nothing while he watches.)
    for (int k = 0; k < proposals_.size();) {
        const int i = proposals_.at(k).placeOf(name);
        if (i < 0) {
            ++k;
            continue;
        }
        if (proposals_.at(k).accepted[i]) {
            log(QStringLiteral("    %1 drops out of the proposal of %2: stopped watching after he accepted")
                    .arg(name, proposals_.at(k).from));
            send(name, QStringLiteral("AS"));
            end(k, name, QStringLiteral("A?") + name);
            continue;
        }
        const Proposal p = proposals_.takeAt(k);
        log(QStringLiteral("    proposal of %1 ends: %2 stopped watching before he answered").arg(p.from, name));
        runOut(p, name);
    }
}

void PracticeLobby::expireInvitations()
{
    QList<int> ids;
    for (const Proposal& p : proposals_)
        ids << p.id;
    for (const int id : ids)
        expire(id);
}

void PracticeLobby::propose(const QString& from, const QString& rest)
{
    // credit, kind, bule (3), refe, second player (10), third player.
    Proposal p;
    p.from = from;
    p.terms = Mid(rest, 1, 6);
    p.invited[0] = Mid(rest, 7, 10).trimmed();
    p.invited[1] = Mid(rest, 17).trimmed();
    open(p, p.terms.size() == 6 && AllDigits(Mid(p.terms, 3, 4)) && !p.invited[0].isEmpty() && !p.invited[1].isEmpty()
                && p.invited[0] != p.invited[1] && p.invited[0] != from && p.invited[1] != from);
}

void PracticeLobby::proposeToPartner(const QString& from, const QString& rest)
{
    // credit, seat ("2" or "3"), bule (3), refe, the partner.
    const QString seat = Mid(rest, 2, 1);
    const QString partner = Mid(rest, 7).trimmed();
    Proposal p;
    p.from = from;
    p.terms = Mid(rest, 1, 1) + QStringLiteral("0") + Mid(rest, 3, 4);
    // The refusals name the invited member by his seat's place in the proposal.
    p.invited[seat == QLatin1String("3") ? 1 : 0] = partner;
    open(p, (seat == QLatin1String("2") || seat == QLatin1String("3")) && AllDigits(Mid(rest, 3, 4))
                && !partner.isEmpty() && partner != from);
}

void PracticeLobby::answer(const QString& from, const QString& rest)
{
    const int index = proposalOf(from);
    const int i = index >= 0 ? proposals_.at(index).placeOf(from) : -1;
    const QString a = rest.left(1);
    // "0" and "1" come from the panel; "2" at once from a client whose panel
    // asks another question: bare for ":", with the invitation's tail for
    // "7".
    const auto fits = [&](const Proposal& p) {
        if (a == QLatin1String("2"))
            return rest.mid(1) == (p.single() ? QString() : invitation(p, i).mid(6));
        return a == QLatin1String("0") || a == QLatin1String("1");
    };
    if (i < 0 || proposals_.at(index).accepted[i] || !fits(proposals_.at(index))) {
        log(QStringLiteral("    answer %1 of %2 answers no invitation").arg(Readable(rest), from));
        return;
    }
    if (a == QLatin1String("1")) {
        end(index, from, QStringLiteral("A?") + from);
        return;
    }
    if (a == QLatin1String("2")) {
        end(index, from, QStringLiteral("Ac") + QString::number(i + 1));
        return;
    }
    Proposal& p = proposals_[index];
    p.accepted[i] = true;
    send(p.from, QStringLiteral("Ar") + from);
    if (!p.acceptedByAll())
        return;
    // Each of the three has left the table he sat at, and took no seat
    // elsewhere meanwhile (the partners seat a member who shows himself):
    // one who did leaves the proposal as busy.
    const QStringList names = {p.from, p.invited[0], p.invited[1]};
    for (const QString& n : names)
        if (!n.isEmpty() && holdsASeat(n)) {
            leaveProposalForSeat(n);
            return;
        }
    accepted(proposals_.takeAt(index));
}

void PracticeLobby::accepted(const Proposal& p)
{
    const QStringList names = {p.from, p.invited[0], p.invited[1]};
    if (!p.single()) {
        const int game = seat(names, p.terms);
        log(QStringLiteral("    proposal of %1 accepted: game %2").arg(p.from).arg(game));
        return;
    }
    // The partner alone: a table with a free seat.
    OpenTable t;
    t.terms = p.terms;
    for (int i = 0; i < 3; ++i)
        t.names[i] = names[i];
    const QString key = digits(nextKey_++ % 1000, 3);
    open_[key] = t;
    for (const QString& n : names)
        if (!n.isEmpty())
            send(n, QStringLiteral("AS"));
    // The record names both to every member: one on line invisibly is shown
    // first, as a game's start shows him.
    if (hooks_.show)
        for (const QString& n : names)
            if (!n.isEmpty() && tables_.isInvisible(n))
                hooks_.show(n);
    toAll(Chr(205) + openTableRecord(key, t));
    log(QStringLiteral("    open table %1 for %2").arg(key, names.join(QLatin1Char(' ')).simplified()));
}

int PracticeLobby::seat(const QStringList& names, const QString& terms)
{
    const int game = hooks_.seatTable ? hooks_.seatTable(names, termsOf(terms)) : 0;
    // No game waits for a member on line invisibly, holding the other two
    // with no word: taking a seat shows him, and the game starts.
    if (game != 0 && hooks_.show)
        for (const QString& n : names)
            if (tables_.isInvisible(n))
                hooks_.show(n);
    return game;
}

QString PracticeLobby::openTableRecord(const QString& key, const OpenTable& t) const
{
    const bool thirdFree = t.names[2].isEmpty();
    const QString second = thirdFree ? t.names[1] : t.names[2];
    return padRight(t.names[0], 10) + padRight(second, 10) + kState + kState + kCategory + kCategory + Mid(t.terms, 1, 1)
           + (thirdFree ? QStringLiteral("2") : QStringLiteral("3")) + Mid(t.terms, 3, 3) + Mid(t.terms, 6, 1) + key;
}

bool PracticeLobby::join(const QString& from, const QString& rest)
{
    const QString key = rest.left(3);
    const auto it = open_.find(key);
    // A member on line invisibly does not take a free seat; nor can anyone
    // join a table one of whose two took a seat elsewhere meanwhile (the
    // partners seat a member who shows himself).
    const auto unseatable = [&] {
        return std::any_of(std::begin(it->names), std::end(it->names),
                           [&](const QString& n) { return !n.isEmpty() && gameOf(n) != 0; });
    };
    if (rest.mid(3) != from || it == open_.end() || holdsASeat(from) || tables_.isInvisible(from) || unseatable()) {
        log(QStringLiteral("    join %1 by %2 refused").arg(Readable(rest), from));
        send(from, Chr(204) + QStringLiteral("B"));
        return true;
    }
    leaveProposalForSeat(from);
    const OpenTable sitters = it.value();
    OpenTable t = sitters;
    for (QString& n : t.names)
        if (n.isEmpty()) {
            n = from;
            break;
        }
    closeTable(key);
    const int game = seat({t.names[0], t.names[1], t.names[2]}, t.terms);
    log(QStringLiteral("    %1 joins table %2: game %3").arg(from, key).arg(game));
    if (game == 0)
        send(from, Chr(204) + QStringLiteral("B"));
    // The two who sat there stay off the lists while they play; without a
    // game they are back at once.
    for (const QString& n : sitters.names) {
        if (n.isEmpty())
            continue;
        if (game != 0)
            offTheList_.insert(n);
        else if (online(n))
            backOnTheList(n);
    }
    return true;
}

bool PracticeLobby::leave(const QString& from)
{
    for (auto it = open_.begin(); it != open_.end(); ++it) {
        const OpenTable t = it.value();
        if (t.names[0] != from && t.names[1] != from && t.names[2] != from)
            continue;
        closeTable(it.key());
        // Both are back on the members list.
        for (const QString& n : t.names)
            if (!n.isEmpty() && online(n))
                backOnTheList(n);
        return true;
    }
    return false;
}

void PracticeLobby::closeTable(QString key)
{
    // By value: a caller's key may be the map's own, which goes with the table.
    open_.remove(key);
    toAll(Chr(207) + key);
}

void PracticeLobby::memberArrived(const QString& name) { offTheList_.remove(name); }

void PracticeLobby::memberLeft(const QString& name)
{
    // Back on line he arrives on every list again.
    offTheList_.remove(name);
    // His proposal ends: everyone left in it hears "?" with his name. His
    // departure ("F"), which follows, does not close an invited member's
    // question; one on line invisibly has none.
    if (const int k = proposalOf(name); k >= 0)
        end(k, name, QStringLiteral("A?") + name);
    for (const QString& key : open_.keys()) {
        const OpenTable& t = open_[key];
        if (t.names[0] == name || t.names[1] == name || t.names[2] == name) {
            const OpenTable copy = t;
            closeTable(key);
            for (const QString& n : copy.names)
                if (!n.isEmpty() && n != name && online(n))
                    backOnTheList(n);
        }
    }
}

// --- the games' lists -----------------------------------------------------------

void PracticeLobby::gameStarted(int number)
{
    const TableState st = tables_.tableState(number);
    const GameTerms terms = tables_.terms(number);
    Game& g = games_[number];
    const bool resumed = g.bule != 0;
    for (int i = 0; i < 3; ++i)
        g.names[i] = st.players.value(i);
    // The figure is the bule the three still have to write off, as seat 1's
    // score reports give it: at the start each seat's bule.
    if (!resumed)
        g.bule = 3 * terms.bule;
    g.kind = terms.friends == QLatin1String("1") ? QStringLiteral("6") : terms.competition.left(1);
    QString ad = PackDigitPairs(digits(number, 6));
    for (const QString& n : g.names)
        ad += padRight(n, 10);
    ad += PackDigitPairs(digits(g.bule, 4));
    for (int s : g.scores)
        ad += EncodeInt16(s);
    ad += PackDigitPairs(g.kind + QStringLiteral("0"));
    for (int i = 0; i < 3; ++i)
        ad += kState + kCategory;
    ad += g.closed ? QStringLiteral("1") : QStringLiteral("0");
    toAll(QStringLiteral("AD") + ad);
}

void PracticeLobby::gameScore(int number, int seat, const QString& report)
{
    // "B": the bule left (4 digits packed), the three scores, the hand's value.
    const auto it = games_.find(number);
    if (seat != 1 || it == games_.end() || report.size() < 11)
        return;
    Game& g = it.value();
    const QString bule = UnpackDigitPairs(report.left(2));
    if (!AllDigits(bule))
        return;
    g.bule = bule.toInt();
    for (int i = 0; i < 3; ++i)
        g.scores[i] = DecodeInt16(report.mid(2 + 3 * i, 3)).toInt();
    QString msg = PackDigitPairs(digits(number, 6) + digits(g.bule, 4));
    for (int s : g.scores)
        msg += EncodeInt16(s);
    msg += QString::number(std::min(g.spectators, 9));
    toAll(QStringLiteral("G") + msg);
}

void PracticeLobby::gameLeft(int number)
{
    if (hooks_.waitsForPlayer && hooks_.waitsForPlayer(number))
        return;
    if (games_.remove(number) == 0)
        return;
    toAll(Chr(210) + PackDigitPairs(digits(number, 6)));
}

void PracticeLobby::gameBrokenOff(int number)
{
    if (tables_.tableState(number).players.join(QString()).isEmpty())
        gameLeft(number);
}

void PracticeLobby::playerLeft(const QString& name)
{
    // Whoever lost his connection is back through his arrival when he logs
    // in, and a member on line invisibly when he shows himself.
    if (offTheList_.remove(name) && online(name) && !tables_.isInvisible(name))
        backOnTheList(name);
}

void PracticeLobby::spectator(int number, const QString& name, bool arrives)
{
    // A spectator who leaves loses his watching mark even when the game has
    // left the lists already.
    const auto it = games_.find(number);
    if (it != games_.end())
        it->spectators = std::max(0, it->spectators + (arrives ? 1 : -1));
    else if (arrives)
        return;
    toAll((arrives ? QStringLiteral("AI") : QStringLiteral("AJ")) + PackDigitPairs(digits(number, 6)) + name);
}

void PracticeLobby::spectating(int number, bool forbidden)
{
    const auto it = games_.find(number);
    if (it == games_.end())
        return;
    it->closed = forbidden;
    if (forbidden)
        it->spectators = 0;
    toAll((forbidden ? QStringLiteral("AX") : QStringLiteral("AY")) + QString::number(number));
}

QString PracticeLobby::openTablesList() const
{
    QString list;
    for (auto it = open_.begin(); it != open_.end(); ++it)
        list += openTableRecord(it.key(), it.value());
    return list;
}

QString PracticeLobby::runningGamesList() const
{
    QString list;
    for (auto it = games_.begin(); it != games_.end(); ++it) {
        const Game& g = it.value();
        for (const QString& n : g.names)
            list += padRight(n, 10);
        for (int s : g.scores)
            list += EncodeInt16(s);
        list += kCategory + kCategory + kCategory;
        list += g.closed ? QStringLiteral("z") : QString::number(std::min(g.spectators, 9));
        list += PackDigitPairs(digits(it.key(), 6) + digits(g.bule, 4) + kState + kState + kState + g.kind);
    }
    return list;
}

}  // namespace kv::practice
