#include "PracticeResume.h"

#include "PracticeProtocol.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "protocol/ProtocolConstants.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kv::practice {

namespace {

// A full game record's header and sections as far as this server reads them.
bool looksLikeRecord(const QString& record)
{
    return record.size() > 17 && record.at(0) >= u'1' && record.at(0) <= u'3' && record.indexOf(Chr(238), 17) > 0;
}

}  // namespace

struct PracticeResume::Game {
    QString names[3];          // as seated
    QString lost[3];           // the players the table waits for, by seat
    QStringList returned;      // the players back since the game waits
    QString record;            // the latest full record (seat digit first)
    QString lastScore;         // the latest "B" report, without its kind
    bool broken = false;
    int deleteProposer = 0;    // the seat that proposed to delete the game
    std::array<bool, 3> deleteAccepted{};  // by seat: said yes to it (once counts)
    QStringList endReports;    // "name: message" of the final "B", "/" and "1"
};

PracticeResume::PracticeResume(PracticeTables& tables, SendToName sendTo, SendToAll sendToAll,
                               AnnounceState announceState, LogFn log, QObject* parent)
    : QObject(parent), tables_(tables), sendTo_(std::move(sendTo)), sendToAll_(std::move(sendToAll)),
      announceState_(std::move(announceState)), log_(std::move(log))
{
    connect(&tables_, &PracticeTables::relayed, this, &PracticeResume::onRelayed);
}

PracticeResume::~PracticeResume() = default;

void PracticeResume::log(const QString& line) const
{
    if (log_)
        log_(QStringLiteral("resume: ") + line);
}

PracticeResume::Game& PracticeResume::game(int number)
{
    auto& g = owned_[number];
    if (!g) {
        g = std::make_unique<Game>();
        const TableState s = tables_.tableState(number);
        for (int i = 0; i < 3 && i < s.players.size(); ++i)
            g->names[i] = s.players.at(i);
    }
    return *g;
}

PracticeResume::Game* PracticeResume::gameOf(const QString& player)
{
    for (auto& [number, g] : owned_)
        for (int i = 0; i < 3; ++i)
            if (!g->broken && g->lost[i] == player)
                return g.get();
    return nullptr;
}

QString PracticeResume::resumeRecord(int gameNumber) const
{
    const auto it = owned_.find(gameNumber);
    return it == owned_.end() ? QString() : it->second->record.mid(4);
}

QStringList PracticeResume::endReports(int gameNumber) const
{
    const auto it = owned_.find(gameNumber);
    return it == owned_.end() ? QStringList{} : it->second->endReports;
}

QStringList PracticeResume::awaited(int gameNumber) const
{
    QStringList names;
    const auto it = owned_.find(gameNumber);
    if (it != owned_.end())
        for (const QString& n : it->second->lost)
            if (!n.isEmpty())
                names << n;
    return names;
}

void PracticeResume::setRecord(int gameNumber, const QString& record) { game(gameNumber).record = record; }

bool PracticeResume::waitsForPlayer(int gameNumber) const
{
    const auto it = owned_.find(gameNumber);
    return it != owned_.end() && !it->second->broken && !awaited(gameNumber).isEmpty();
}

void PracticeResume::connectionLost(const QString& name)
{
    const int number = tables_.tableOf(name);
    const TableState s = tables_.tableState(number);
    if (!number || !s.ready)
        return;  // not in a running game: the tables let him go
    const int seat = int(s.players.indexOf(name)) + 1;
    if (seat < 1)
        return;
    Game& g = game(number);
    g.lost[seat - 1] = name;
    for (int i = 0; i < 3; ++i)
        if (i != seat - 1 && !s.players.at(i).isEmpty())
            sendTo_(s.players.at(i), QString(Chr(20)) + QString::number(seat) + name);
    // Every member hears of it: the table's spectators leave on it.
    sendToAll_(QStringLiteral("s") + name);
    log(QStringLiteral("game %1 waits for %2 (seat %3)").arg(sixDigits(number), name).arg(seat));
}

void PracticeResume::memberLoggedIn(const QString& name)
{
    Game* g = gameOf(name);
    if (!g)
        return;
    int number = 0;
    for (const auto& [n, p] : owned_)
        if (p.get() == g)
            number = n;
    for (int i = 0; i < 3; ++i)
        if (g->lost[i] == name) {
            g->lost[i].clear();
            g->returned << name;
        }
    for (int i = 0; i < 3; ++i)
        if (g->names[i] != name && g->lost[i].isEmpty())
            sendTo_(g->names[i], QStringLiteral("y") + name.left(10));
    if (awaited(number).isEmpty())
        resume(number);
}

void PracticeResume::resume(int number)
{
    Game& g = game(number);
    if (!looksLikeRecord(g.record)) {
        log(QStringLiteral("game %1 has no record to resume from").arg(sixDigits(number)));
        return;
    }
    // The pause totals of the record's counters: digits 17..28 of its header.
    const QString header = UnpackDigitPairs(g.record.mid(1, 16));
    const QString pauses = header.mid(16, 12);
    const QString record = g.record.mid(4);
    const bool ok = tables_.rejoin(number, [&](int seat) {
        const QString start = tables_.gameStartMessage(number, seat);
        QString d = UnpackDigitPairs(start.mid(2, 7));
        d[0] = QLatin1Char('1');
        return start.left(2) + PackDigitPairs(d) + PackDigitPairs(pauses) + record;
    });
    log(QStringLiteral("game %1 %2").arg(sixDigits(number), ok ? "resumed" : "could not be resumed"));
    if (!ok)
        return;
    // The game goes on: each returning player's name in the tables lists,
    // greyed when his connection was lost, takes his state's colour again.
    for (const QString& name : std::exchange(g.returned, {}))
        if (announceState_)
            announceState_(name);
    emit gameResumed(number);
}

QStringList PracticeResume::playersOf(int number) const
{
    QStringList names;
    const auto it = owned_.find(number);
    const TableState st = tables_.tableState(number);
    for (int i = 0; i < 3; ++i) {
        QString n = it != owned_.end() ? it->second->names[i] : QString();
        if (n.isEmpty() && i < st.players.size())
            n = st.players.at(i);
        names << n;
    }
    return names;
}

QString PracticeResume::resultsOf(int number) const
{
    // The results of the latest score report (its characters 3..11), or none.
    const auto it = owned_.find(number);
    const QString score = it != owned_.end() ? it->second->lastScore : QString();
    return score.size() >= 11 ? score.mid(2, 9) : EncodeInt16(0).repeated(3);
}

QString PracticeResume::summary(int number, const QString& tail) const
{
    QString s = PackDigitPairs(sixDigits(number));
    for (const QString& n : playersOf(number))
        s += padRight(n, 10);
    return s + resultsOf(number) + tail;
}

bool PracticeResume::handle(const QString& name, const QString& message)
{
    if (message.isEmpty())
        return false;
    const QChar kind = message.at(0);
    const QString body = message.mid(1);
    const int number = tables_.tableOf(name);

    if (kind == QLatin1Char('w') && number && (body.startsWith(QLatin1Char('0')) || body.startsWith(QLatin1Char('1')))) {
        if (looksLikeRecord(body.mid(1)))
            game(number).record = body.mid(1);
        return false;  // the tables log it too
    }
    if (kind == QLatin1Char('B') && number) {
        game(number).lastScore = body;
        if (body.size() == 21) {
            // The final report: the game is over, its block leaves the lists.
            game(number).endReports << name + QStringLiteral(": ") + Readable(message);
            sendToAll_(QStringLiteral("H") + summary(number, PackDigitPairs(QStringLiteral("000000"))
                                                                  + tables_.competition(number)));
            sendToAll_(QString(Chr(210)) + PackDigitPairs(QString::number(number).rightJustified(6, QLatin1Char('0'))));
        }
        return false;
    }
    if (kind == QLatin1Char('/') && number) {
        // The proposer of an agreed end names himself.
        game(number).endReports << name + QStringLiteral(": ") + Readable(message);
        return false;
    }
    if (kind == QLatin1Char('1') && number && body.size() == 3) {
        // A deleted game: no result, its block leaves the lists.
        const bool own = int(Val(UnpackDigitPairs(body))) == number;
        game(number).endReports << name + QStringLiteral(": ") + Readable(message);
        if (own)
            sendToAll_(QString(Chr(210)) + body);
        return false;
    }
    if (kind == QLatin1Char('S')) {
        // The outbox: the record and its nine-digit sum.
        const QString record = body.left(body.size() - 9);
        qint64 sum = kDefaultRecordSumAddend;
        for (QChar c : record)
            sum += Asc(c);
        const bool ok = body.size() > 9 && body.right(9) == QString::number(sum).rightJustified(9, QLatin1Char('0'));
        log(QStringLiteral("%1 sent a pending record (%2)").arg(name, ok ? "sum right" : "sum wrong"));
        if (ok) {
            pendingRecords_ << record;
            if (Game* g = gameOf(name); g && g->record.isEmpty() && looksLikeRecord(record))
                g->record = record;
        }
        sendTo_(name, QString(Chr(204)) + QStringLiteral("S"));
        return true;
    }
    if (kind == Chr(8) && body.size() >= 3) {
        // A waiting client's countdown ran out: the game is broken off, charged to the named player.
        breakOff(int(Val(UnpackDigitPairs(body.left(3)))), body.mid(3));
        return true;
    }
    return false;
}

bool PracticeResume::breakOff(int gameNumber, const QString& charged)
{
    const auto it = owned_.find(gameNumber);
    if (it == owned_.end() || it->second->broken)
        return false;
    it->second->broken = true;
    sendToAll_(QStringLiteral("O") + summary(gameNumber, padRight(charged, 10) + tables_.competition(gameNumber)));
    log(QStringLiteral("game %1 broken off, charged to %2").arg(sixDigits(gameNumber), charged));
    emit gameBroken(gameNumber, playersOf(gameNumber), resultsOf(gameNumber), charged);
    return true;
}

void PracticeResume::onRelayed(int number, const RelayEntry& e)
{
    if (e.seat < 1)
        return;
    const QString seat = QString::number(e.seat);
    // A proposal to delete the game ("a"), its acceptances ("b") and its
    // refusal ("c"): the proposer's leave after two acceptances deletes it.
    // Each seat's yes counts once, however often it arrives.
    if (e.text == QStringLiteral("a") + seat) {
        Game& g = game(number);
        g.deleteProposer = e.seat;
        g.deleteAccepted = {};
        return;
    }
    if (e.text == QStringLiteral("b") + seat || e.text == QStringLiteral("c") + seat) {
        Game& g = game(number);
        if (g.deleteProposer == 0 || g.deleteProposer == e.seat)
            return;
        if (e.text.startsWith(QLatin1Char('b'))) {
            g.deleteAccepted[e.seat - 1] = true;
        } else {
            g.deleteProposer = 0;
            g.deleteAccepted = {};
        }
        return;
    }
    // A player breaks the game off (Chr(15) with event 3) or his pause did.
    const bool breakOff = e.text == QString(Chr(15)) + Chr(10 * e.seat + 3);
    const bool pauseBreak = e.text == QStringLiteral("K") + seat;
    if (!breakOff && !pauseBreak)
        return;
    if (breakOff) {
        const Game& g = game(number);
        const bool othersAgreed = std::count(g.deleteAccepted.begin(), g.deleteAccepted.end(), true) == 2;
        if (g.deleteProposer == e.seat && othersAgreed) {
            log(QStringLiteral("game %1 deleted by agreement").arg(sixDigits(number)));
            return;
        }
    }
    sendToAll_(QStringLiteral("J") + summary(number, padRight(e.from, 10) + tables_.competition(number)));
    for (const QString& spectator : tables_.tableState(number).watching)
        sendTo_(spectator, QStringLiteral("W"));
    emit gameBroken(number, playersOf(number), resultsOf(number), e.from);
}

}  // namespace kv::practice
