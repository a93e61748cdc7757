/*
 * Keeps the practice server's game tables: the logged-in members by connection, the three members
 * seated at each game, their spectators and the relayed table lines. seatTable creates a table,
 * and tryStart starts it only once all three named members are logged in and visible, sending each
 * a start message; each login and each member turning visible retries every unstarted table.
 * handle sorts a member's message by its first character and by whether he plays or watches.
 * Players become ready after all three "T" reports; a spectator asks with "D" and gets relays
 * after "E". Here only dropUnstarted removes a table, so started tables stay listed after they
 * finish.
 */
#include "PracticeTables.h"

#include "PracticeProtocol.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "protocol/ProtocolConstants.h"

#include <algorithm>

namespace kv::practice {

namespace {

// More spectators than this at one table are refused.
constexpr int kMaxSpectators = 5;

// The text as a whole number when it is only digits, else -1.
int digitsValue(const QString& text)
{
    // Empty text also gives -1, so callers can read -1 as "not a number" in every case.
    if (text.isEmpty())
        return -1;
    // isDigit also accepts digits of other scripts, so anything above 127 is refused as well;
    // "007" gives 7, and "12a" or "" gives -1.
    for (const QChar ch : text)
        if (!ch.isDigit() || ch.unicode() > 127)
            return -1;
    return text.toInt();
}

// A seat digit "1".."3" as 1..3, anything else 0.
int seatDigit(const QString& text)
{
    // Only a single character counts: "2" gives 2, while "4", "02" and "" give 0.
    const int v = text.size() == 1 ? digitsValue(text) : -1;
    return v >= 1 && v <= 3 ? v : 0;
}

}  // namespace

// One logged-in connection; members_ holds them keyed by connection, one per connection.
struct PracticeTables::Member {
    int connection = 0;
    QString name;
    bool invisible = false;
};

// A member who asked to watch one seat of a started table; the invisible flag is copied from the
// member when he asks.
struct PracticeTables::Spectator {
    int connection = 0;
    QString name;
    int seat = 0;           // the watched seat 1..3
    bool joined = false;    // answered "E": gets the relays
    bool invisible = false;
};

// One game: names are fixed at seating, connections are filled at the start and zeroed as players
// leave, and relays keeps every relayed line for relayLog.
struct PracticeTables::Table {
    int gameNumber = 0;
    GameTerms terms;
    QString names[3];
    int connections[3] = {0, 0, 0};  // 0: not (yet, or no longer) connected
    // Set per seat by that seat's "T"; once all three are set the table is ready, and rejoin
    // clears them.
    bool tableDone[3] = {false, false, false};
    bool started = false;
    bool ready = false;
    bool spectatorsForbidden = false;
    std::vector<Spectator> spectators;
    QList<RelayEntry> relays;

    // Gives the seat 1..3 or 0; a connection of 0 never matches, because left or unstarted seats
    // hold 0.
    int seatOf(int connection) const
    {
        for (int i = 0; i < 3; ++i)
            if (connection != 0 && connections[i] == connection)
                return i + 1;
        return 0;
    }
    bool hasPlayers() const { return std::any_of(std::begin(connections), std::end(connections), [](int c) { return c; }); }
    // Unstarted tables also have no connections but are not finished; only a started table whose
    // three players all left is.
    bool finished() const { return started && !hasPlayers(); }
};

// numbers_ logs through this object's log, so its lines carry the same "table: " prefix.
PracticeTables::PracticeTables(SendFn send, LogFn log, QObject* parent)
    : QObject(parent), send_(std::move(send)), log_(std::move(log)), numbers_([this](const QString& line) { this->log(line); })
{
}

PracticeTables::~PracticeTables() = default;

void PracticeTables::log(const QString& line) const
{
    if (log_)
        log_(QStringLiteral("table: ") + line);
}

// Connection 0 stands for an empty seat and is skipped here, which lets sendToPlayers send to all
// three seats without checks.
void PracticeTables::send(int connection, const QString& message)
{
    if (send_ && connection != 0)
        send_(connection, message);
}

PracticeTables::Member* PracticeTables::member(int connection)
{
    const auto it = members_.find(connection);
    return it == members_.end() ? nullptr : it->second.get();
}

// Linear search; the first member with the name wins.
PracticeTables::Member* PracticeTables::memberNamed(const QString& name)
{
    for (auto& [id, m] : members_)
        if (m->name == name)
            return m.get();
    return nullptr;
}

// Linear search; seatTable keeps game numbers distinct among the listed tables.
PracticeTables::Table* PracticeTables::tableByNumber(int gameNumber) const
{
    for (const auto& t : tables_)
        if (t->gameNumber == gameNumber)
            return t.get();
    return nullptr;
}

// The first table where the connection sits; the seat is written only when a table is found and
// the pointer is given.
PracticeTables::Table* PracticeTables::tableOfPlayer(int connection, int* seat) const
{
    for (const auto& t : tables_) {
        const int s = t->seatOf(connection);
        if (s) {
            if (seat)
                *seat = s;
            return t.get();
        }
    }
    return nullptr;
}

// The returned spectator pointer points into the table's vector and is invalid once that vector
// changes.
PracticeTables::Table* PracticeTables::tableOfSpectator(int connection, Spectator** spectator) const
{
    for (const auto& t : tables_)
        for (Spectator& s : t->spectators)
            if (s.connection == connection) {
                if (spectator)
                    *spectator = &s;
                return t.get();
            }
    return nullptr;
}

// A second login on the same connection replaces the entry; the new name may complete an unstarted
// table, so each is tried.
void PracticeTables::memberLoggedIn(int connection, const QString& name, bool invisible)
{
    auto m = std::make_unique<Member>();
    m->connection = connection;
    m->name = name;
    m->invisible = invisible;
    members_[connection] = std::move(m);
    for (const auto& t : tables_)
        if (!t->started)
            tryStart(*t);
    emit memberArrived(name);
}

// Only a change from invisible counts; invisible members keep tables from starting, so unstarted
// ones are retried.
void PracticeTables::memberBecameVisible(int connection)
{
    Member* m = member(connection);
    if (!m || !m->invisible)
        return;
    m->invisible = false;
    for (const auto& t : tables_)
        if (!t->started)
            tryStart(*t);
    emit memberVisible(m->name);
}

// False for a name that is not logged in.
bool PracticeTables::isInvisible(const QString& name) const
{
    for (const auto& [id, m] : members_)
        if (m->name == name)
            return m->invisible;
    return false;
}

bool PracticeTables::isOnLine(const QString& name) const
{
    return std::any_of(members_.begin(), members_.end(), [&](const auto& m) { return m.second->name == name; });
}

// Seat and spectating are given up first, the spectator with Offline so no "Ag" is sent; a
// connection that never logged in ends before any signal.
void PracticeTables::memberGone(int connection)
{
    int seat = 0;
    if (Table* t = tableOfPlayer(connection, &seat))
        onPlayerLeaves(*t, seat, QStringLiteral("connection lost"));
    if (Table* t = tableOfSpectator(connection))
        onSpectatorLeaves(*t, connection, SpectatorExit::Offline);
    const auto it = members_.find(connection);
    if (it == members_.end())
        return;
    const QString name = it->second->name;
    members_.erase(it);
    emit memberDeparted(name);
}

// Refuses with 0 unless there are exactly three distinct non-empty names, none seated at an
// unstarted table or still connected at a started one; else gives the game number.
int PracticeTables::seatTable(const QStringList& names, const GameTerms& terms)
{
    if (names.size() != 3)
        return 0;
    for (int i = 0; i < 3; ++i) {
        // indexOf finds the first match, so a repeated name fails at its second place: for a, b, a
        // the third gives 0.
        if (names.at(i).isEmpty() || names.indexOf(names.at(i)) != i)
            return 0;
        for (const auto& t : tables_)
            for (int seat = 0; seat < 3; ++seat)
                if (t->names[seat] == names.at(i) && (!t->started || t->connections[seat]))
                    return 0;
    }
    auto t = std::make_unique<Table>();
    t->terms = terms;
    // Bule and refe are clamped to three digits and one digit, the widths gameStartMessage writes
    // them in.
    t->terms.bule = std::clamp(terms.bule, 0, 999);
    t->terms.refe = std::clamp(terms.refe, 0, 9);
    int number = terms.gameNumber;
    // A requested number is kept only when it is 1..kLast and free; otherwise numbers_ picks one,
    // told which numbers are taken.
    if (number <= 0 || number > PracticeGameNumbers::kLast || tableByNumber(number))
        number = numbers_.take([this](int n) { return tableByNumber(n) != nullptr; });
    t->gameNumber = number;
    t->terms.gameNumber = number;
    for (int i = 0; i < 3; ++i)
        t->names[i] = names.at(i);
    // The reference is taken before the pointer is moved into tables_; the Table itself does not
    // move.
    Table& table = *t;
    tables_.push_back(std::move(t));
    log(QStringLiteral("game %1 for %2").arg(sixDigits(number), names.join(QLatin1Char(','))));
    // A member who watches a game leaves it for his own (his client leaves
    // it at the start too, and finds himself gone).
    for (const QString& name : names)
        if (const Member* m = memberNamed(name))
            if (Table* watched = tableOfSpectator(m->connection))
                onSpectatorLeaves(*watched, m->connection, SpectatorExit::Quietly);
    // Starts at once when all three are already logged in and visible.
    tryStart(table);
    return number;
}

// Started tables are never removed here; an unknown or started number gives false.
bool PracticeTables::dropUnstarted(int gameNumber)
{
    const auto it = std::find_if(tables_.begin(), tables_.end(),
                                 [gameNumber](const auto& t) { return t->gameNumber == gameNumber; });
    if (it == tables_.end() || (*it)->started)
        return false;
    tables_.erase(it);
    log(QStringLiteral("game %1 dropped before its start").arg(sixDigits(gameNumber)));
    return true;
}

GameTerms PracticeTables::terms(int gameNumber) const
{
    const Table* t = tableByNumber(gameNumber);
    // An unknown number gives default terms.
    return t ? t->terms : GameTerms{};
}

// "Y", the seat, then packed digit pairs of: "0", credit, competition, the six-digit number,
// friends, each gender clamped to 0..9, "0"; then the terms. A credit, competition or friends
// value that is not one digit is sent as "0".
QString PracticeTables::gameStartMessage(int gameNumber, int seat) const
{
    const Table* t = tableByNumber(gameNumber);
    if (!t || seat < 1 || seat > 3)
        return QString();
    const GameTerms& g = t->terms;
    auto digit = [](const QString& s) { return s.size() == 1 && s.at(0).isDigit() ? s : QStringLiteral("0"); };
    QString d = QStringLiteral("0") + digit(g.credit) + digit(g.competition) + sixDigits(t->gameNumber) + digit(g.friends);
    for (int gender : g.genders)
        d += QString::number(std::clamp(gender, 0, 9));
    d += QStringLiteral("0");
    // Bule in three digits then refe: bule 50 and refe 3 give "0503".
    const QString terms = QStringLiteral("%1%2").arg(g.bule, 3, 10, QLatin1Char('0')).arg(g.refe);
    return QStringLiteral("Y") + QString::number(seat) + PackDigitPairs(d) + PackDigitPairs(terms);
}

// Connections are gathered in a local array first, so a missing or invisible member leaves the
// table untouched.
void PracticeTables::tryStart(Table& t)
{
    if (t.started)
        return;
    int connections[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const Member* m = memberNamed(t.names[i]);
        if (!m || m->invisible)
            return;
        connections[i] = m->connection;
    }
    t.started = true;
    for (int i = 0; i < 3; ++i) {
        t.connections[i] = connections[i];
        send(connections[i], gameStartMessage(t.gameNumber, i + 1));
    }
    log(QStringLiteral("game %1 started").arg(sixDigits(t.gameNumber)));
    emit gameStarted(t.gameNumber);
}

// False for an empty message, an unknown connection and any kind not covered below, so the caller
// can pass those on elsewhere.
bool PracticeTables::handle(int connection, const QString& message)
{
    if (message.isEmpty() || !member(connection))
        return false;
    const QChar kind = message.at(0);
    const QString body = message.mid(1);
    int seat = 0;
    Table* played = tableOfPlayer(connection, &seat);
    Spectator* spectator = nullptr;
    // A player is never looked up as a spectator; a member who plays has no watched table here.
    Table* watched = played ? nullptr : tableOfSpectator(connection, &spectator);

    // Relays from a player carry his seat, from a spectator seat 0.
    if (kind == QLatin1Char('}')) {
        if (played)
            onRelay(*played, connection, seat, body);
        else if (watched)
            onRelay(*watched, connection, 0, body);
        else
            log(QStringLiteral("#%1 table message outside a table, dropped").arg(connection));
        return true;
    }
    if (kind == QLatin1Char('f')) {
        onSpectatorChat(connection, watched, body);
        return true;
    }
    if (kind == QLatin1Char('T') && played) {
        onTableDone(*played, connection, body);
        return true;
    }
    if (kind == QLatin1Char('D') && !played) {
        onSpectate(connection, body);
        return true;
    }
    if (kind == QLatin1Char('e') && played) {
        onSummary(*played, seat, body);
        return true;
    }
    if (kind == QLatin1Char('E') && watched) {
        // "E" counts once and must name the requested seat: a spectator of seat 2 sends "E2".
        if (!spectator->joined && seatDigit(body) == spectator->seat)
            onSpectatorJoins(*watched, *spectator);
        else
            log(QStringLiteral("#%1 unexpected E%2 ignored").arg(connection).arg(Readable(body)));
        return true;
    }
    // A spectator goes back to the club by "F", and by "A" where the game's
    // end sends the players back too.
    if ((kind == QLatin1Char('F') || kind == QLatin1Char('A')) && watched) {
        onSpectatorLeaves(*watched, connection, SpectatorExit::Told);
        return true;
    }
    if (kind == QLatin1Char('A') && played) {
        onPlayerLeaves(*played, seat, QStringLiteral("sent A"));
        return true;
    }
    // A member whose table has ended (and let him go) leaves it once more.
    if ((kind == QLatin1Char('F') || kind == QLatin1Char('A')) && body.isEmpty()) {
        log(QStringLiteral("#%1 %2 without a table, nothing to leave").arg(connection).arg(kind));
        return true;
    }
    // "4" forbids and "5" allows spectators; spectators already at the table stay, since only
    // onSpectate checks the flag.
    if (kind == Chr(1) && played && (body == QLatin1String("4") || body == QLatin1String("5"))) {
        played->spectatorsForbidden = body == QLatin1String("4");
        log(QStringLiteral("game %1: spectators %2").arg(sixDigits(played->gameNumber),
                                                          played->spectatorsForbidden ? "forbidden" : "allowed"));
        emit spectatingChanged(played->gameNumber, played->spectatorsForbidden);
        return true;
    }
    if (kind == Chr(1) && played && body.startsWith(QLatin1Char('S'))) {
        onBuleChangeReport(*played, seat, body.mid(1));
        return true;
    }
    // Reports the practice server takes note of and needs not answer: scores
    // ("B"), the table report ("N"), game records ("w", "S"), the end of a
    // game ("/"), a deleted game ("1"), a return notice ("y"), a charged
    // break (Chr(8)) and the client's silent fault reports ("t").
    static const QString accepted = QStringLiteral("BNwS/1yt") + Chr(8);
    // "t" is taken from anyone; the other kinds only from a player, so a non-player's "B" returns
    // false.
    if (accepted.contains(kind) && (played || kind == QLatin1Char('t'))) {
        log(QStringLiteral("#%1 accepted %2").arg(connection).arg(Readable(message.left(60))));
        if (kind == QLatin1Char('B') && played)
            emit scoreReported(played->gameNumber, seat, body);
        return true;
    }
    return false;
}

void PracticeTables::onBuleChangeReport(const Table& t, int seat, const QString& report)
{
    // Game number (6), "0" added or "1" removed, the amount (1 to 4 digits):
    // seat 1 reports a change of every player's bule the three agreed on.
    const QString way = report.mid(6, 1);
    // A report longer than 11 characters is refused, and one of 7 has no amount, so it gives -1.
    const int amount = report.size() <= 11 ? digitsValue(report.mid(7)) : -1;
    // Example: "000123050" from seat 1 of game 123 is a raise of 50; the change is only logged.
    if (seat != 1 || digitsValue(report.left(6)) != t.gameNumber || (way != QLatin1String("0") && way != QLatin1String("1"))
        || amount < 0) {
        log(QStringLiteral("game %1: bule change report S%2 from seat %3 does not fit, ignored")
                .arg(sixDigits(t.gameNumber), Readable(report))
                .arg(seat));
        return;
    }
    log(QStringLiteral("game %1: bule %2 %3").arg(sixDigits(t.gameNumber), way == QLatin1String("0") ? "raised by" : "lowered by").arg(amount));
}

// A repeated "T" from a seat before the table is ready just sets its mark again.
void PracticeTables::onTableDone(Table& t, int connection, const QString& body)
{
    const int seat = t.seatOf(connection);
    if (seatDigit(body) != seat) {
        log(QStringLiteral("#%1 T%2 does not name its seat %3, ignored").arg(connection).arg(Readable(body)).arg(seat));
        return;
    }
    if (t.ready) {
        log(QStringLiteral("#%1 T after the table was ready, ignored").arg(connection));
        return;
    }
    t.tableDone[seat - 1] = true;
    if (!std::all_of(std::begin(t.tableDone), std::end(t.tableDone), [](bool b) { return b; }))
        return;
    t.ready = true;
    // Every player gets "V" once, when the third seat reports.
    sendToPlayers(t, QStringLiteral("V"));
    log(QStringLiteral("game %1 table ready").arg(sixDigits(t.gameNumber)));
    emit tableReady(t.gameNumber);
}

void PracticeTables::onRelay(Table& t, int connection, int seat, const QString& text)
{
    // The sender gets no echo, nor do spectators who have not yet sent "E".
    const QString out = RelayPrefix() + text;
    sendToPlayers(t, out, connection);
    for (const Spectator& s : t.spectators)
        if (s.joined && s.connection != connection)
            send(s.connection, out);
    const Member* m = member(connection);
    // The sender's name is looked up at relay time; an unknown connection is stored with an empty
    // name.
    RelayEntry e{seat, m ? m->name : QString(), text};
    t.relays.append(e);
    emit relayed(t.gameNumber, e);
}

void PracticeTables::onSpectate(int connection, const QString& body)
{
    const Member* m = member(connection);
    // Body: six-digit game number and one seat digit, exactly 7 characters; "0001232" asks for
    // seat 2 of game 123, while "000000..." gives 0 and is refused.
    const int number = digitsValue(body.left(6));
    const int seat = body.size() == 7 ? seatDigit(body.mid(6)) : 0;
    Table* t = number > 0 ? tableByNumber(number) : nullptr;
    if (!m || !t || !seat || !t->started || t->finished()) {
        log(QStringLiteral("#%1 D%2: no such game or seat, ignored").arg(connection).arg(Readable(body)));
        return;
    }
    // One table watched at a time: a new request leaves the old one quietly.
    if (Table* old = tableOfSpectator(connection))
        onSpectatorLeaves(*old, connection, SpectatorExit::Quietly);
    // The old table is already left at this point, so a refused request still ends the earlier
    // watching.
    if (t->spectatorsForbidden) {
        send(connection, QStringLiteral("AZ"));
        return;
    }
    // Spectators who have not yet sent "E" count toward the limit of five.
    if (int(t->spectators.size()) >= kMaxSpectators) {
        send(connection, QStringLiteral("AH"));
        return;
    }
    t->spectators.push_back({connection, m->name, seat, false, m->invisible});
    send(connection, QStringLiteral("L"));
    // Only the watched seat's player waits for this spectator before his
    // ready report; the others would hold theirs for nothing.
    send(t->connections[seat - 1], QStringLiteral("L") + m->name);
    log(QStringLiteral("game %1: %2 waits to watch seat %3").arg(sixDigits(t->gameNumber), m->name).arg(seat));
}

// The summary goes as "f" only to spectators of the sending seat who have not yet joined.
void PracticeTables::onSummary(Table& t, int seat, const QString& body)
{
    // "e" + seat + game number (6) + the short summary of the table.
    if (seatDigit(body.left(1)) != seat || digitsValue(body.mid(1, 6)) != t.gameNumber) {
        log(QStringLiteral("summary from seat %1 does not fit game %2, ignored").arg(seat).arg(sixDigits(t.gameNumber)));
        return;
    }
    const QString summary = body.mid(7);
    for (const Spectator& s : t.spectators) {
        if (s.joined || s.seat != seat)
            continue;
        // Held entries keep the connection; holdSummaries(false) later sends them only to
        // connections still logged in.
        if (summariesHeld_)
            heldSummaries_.emplace_back(s.connection, QStringLiteral("f") + summary);
        else
            send(s.connection, QStringLiteral("f") + summary);
    }
}

void PracticeTables::onSpectatorChat(int connection, Table* watched, const QString& body)
{
    // A spectator's line: his name, ": " and the text. His client does not
    // write it at his own table, so it goes to every player and spectator of
    // the table, him too, as a line of the table chat ("i"). Not as a relayed
    // seat event, which needs a seat and resets that seat's pause, and never
    // as "f", which a spectating client reads as the table's summary.
    const Member* m = member(connection);
    // A line without his own name and ": " in front is dropped, as is one from a member who
    // watches nothing.
    if (!watched || !m || !body.startsWith(m->name + QStringLiteral(": "))) {
        const QString why = watched ? QStringLiteral("under another name") : QStringLiteral("who watches no game");
        log(QStringLiteral("#%1 spectator's line from %2 %3, dropped")
                .arg(connection)
                .arg(m ? m->name : QString(), why));
        return;
    }
    const QString line = QStringLiteral("i") + body;
    sendToPlayers(*watched, line);
    // Every spectator gets it, joined or not, the sender included.
    for (const Spectator& s : watched->spectators)
        send(s.connection, line);
    log(QStringLiteral("game %1: line of the spectator %2").arg(sixDigits(watched->gameNumber), m->name));
}

void PracticeTables::holdSummaries(bool hold)
{
    summariesHeld_ = hold;
    if (hold)
        return;
    // The queue is moved out and then cleared, since a moved-from vector's contents are
    // unspecified; entries go in the order they were held.
    const auto held = std::move(heldSummaries_);
    heldSummaries_.clear();
    for (const auto& [connection, message] : held)
        if (member(connection))
            send(connection, message);
}

void PracticeTables::onSpectatorJoins(Table& t, Spectator& s)
{
    s.joined = true;
    // Players see "." for an invisible spectator and "g" otherwise, followed by the seat digit and
    // the name.
    sendToPlayers(t, (s.invisible ? QStringLiteral(".") : QStringLiteral("g")) + QString::number(s.seat) + s.name);
    log(QStringLiteral("game %1: %2 watches seat %3").arg(sixDigits(t.gameNumber), s.name).arg(s.seat));
    emit spectatorJoined(t.gameNumber, s.name);
}

void PracticeTables::onSpectatorLeaves(Table& t, int connection, SpectatorExit exit)
{
    const auto it = std::find_if(t.spectators.begin(), t.spectators.end(),
                                 [connection](const Spectator& s) { return s.connection == connection; });
    if (it == t.spectators.end())
        return;
    // A copy is kept because erase invalidates the iterator and the name is still needed.
    const Spectator s = *it;
    t.spectators.erase(it);
    // Players get "," for an invisible spectator and "h" with the name otherwise, even if he never
    // sent "E".
    sendToPlayers(t, s.invisible ? QStringLiteral(",") : QStringLiteral("h") + s.name);
    // Only Told sends "Ag" to the spectator; spectatorLeft needs a joined spectator, and
    // stoppedWatching is skipped for Offline.
    if (exit == SpectatorExit::Told)
        send(connection, QStringLiteral("Ag") + s.name);
    log(QStringLiteral("game %1: %2 stops watching").arg(sixDigits(t.gameNumber), s.name));
    if (s.joined)
        emit spectatorLeft(t.gameNumber, s.name);
    if (exit != SpectatorExit::Offline)
        emit stoppedWatching(t.gameNumber, s.name);
}

void PracticeTables::onPlayerLeaves(Table& t, int seat, const QString& why)
{
    // A seat already left is ignored, so a second leave of the same seat does nothing.
    if (seat < 1 || seat > 3 || !t.connections[seat - 1])
        return;
    t.connections[seat - 1] = 0;
    log(QStringLiteral("game %1: %2 left seat %3 (%4)").arg(sixDigits(t.gameNumber), t.names[seat - 1]).arg(seat).arg(why));
    // The game is over once its last player has left, however it ended: its
    // spectators go as if each had asked to, so that no watching mark stays
    // and nothing of this game reaches them after a later request.
    if (t.finished())
        while (!t.spectators.empty())
            onSpectatorLeaves(t, t.spectators.front().connection, SpectatorExit::Told);
    emit playerLeft(t.gameNumber, t.names[seat - 1]);
}

void PracticeTables::sendToPlayers(const Table& t, const QString& message, int exceptConnection)
{
    // Left seats hold 0, and send skips them.
    for (int c : t.connections)
        if (c != exceptConnection)
            send(c, message);
}

QList<int> PracticeTables::tables() const
{
    QList<int> numbers;
    for (const auto& t : tables_)
        numbers << t->gameNumber;
    return numbers;
}

// An unknown number gives a default state; a seat whose player left shows an empty name, and
// watching lists only spectators who sent "E".
TableState PracticeTables::tableState(int gameNumber) const
{
    TableState s;
    const Table* t = tableByNumber(gameNumber);
    if (!t)
        return s;
    s.gameNumber = t->gameNumber;
    for (int i = 0; i < 3; ++i)
        s.players << (!t->started || t->connections[i] ? t->names[i] : QString());
    for (const Spectator& sp : t->spectators) {
        s.spectators << sp.name;
        if (sp.joined)
            s.watching << sp.name;
    }
    s.started = t->started;
    s.ready = t->ready;
    s.relayCount = int(t->relays.size());
    return s;
}

// The first unfinished table where the name sits without having left, or watches; 0 when none.
int PracticeTables::tableOf(const QString& name) const
{
    for (const auto& t : tables_) {
        if (t->finished())
            continue;
        for (int i = 0; i < 3; ++i)
            if (t->names[i] == name && (!t->started || t->connections[i]))
                return t->gameNumber;
        for (const Spectator& s : t->spectators)
            if (s.name == name)
                return t->gameNumber;
    }
    return 0;
}

QList<RelayEntry> PracticeTables::relayLog(int gameNumber) const
{
    const Table* t = tableByNumber(gameNumber);
    return t ? t->relays : QList<RelayEntry>();
}

// Fills each left seat with the same-named member if he is logged in and seated nowhere; one that
// cannot be filled refuses all, changing nothing.
bool PracticeTables::rejoin(int gameNumber, const std::function<QString(int seat)>& startMessage)
{
    Table* t = tableByNumber(gameNumber);
    if (!t || !t->started || t->finished())
        return false;
    int connections[3];
    for (int i = 0; i < 3; ++i) {
        connections[i] = t->connections[i];
        if (!connections[i]) {
            const Member* m = memberNamed(t->names[i]);
            if (!m || tableOfPlayer(m->connection))
                return false;
            connections[i] = m->connection;
        }
    }
    for (int i = 0; i < 3; ++i) {
        t->connections[i] = connections[i];
        // Each seat must send "T" again, and readiness is cleared, before the table is ready anew.
        t->tableDone[i] = false;
    }
    t->ready = false;
    // The caller's function builds each seat's start message.
    for (int i = 0; i < 3; ++i)
        send(t->connections[i], startMessage(i + 1));
    log(QStringLiteral("game %1 resumed").arg(sixDigits(gameNumber)));
    return true;
}

// "0" for an unknown game or a competition that is not a single digit.
QString PracticeTables::competition(int gameNumber) const
{
    const Table* t = tableByNumber(gameNumber);
    const QString c = t ? t->terms.competition : QString();
    return c.size() == 1 && c.at(0).isDigit() ? c : QStringLiteral("0");
}

}  // namespace kv::practice
