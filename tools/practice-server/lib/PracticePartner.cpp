#include "PracticePartner.h"

#include "PartnerPolicy.h"
#include "PracticeServer.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "protocol/ProtocolConstants.h"
#include "session/LoginRequest.h"

#include <QRandomGenerator>
#include <QTcpSocket>
#include <algorithm>

namespace kv::practice {

namespace {

// Moves a partner makes in a row without anything received in between; more
// means its engine does not take them, and it waits for the next message.
constexpr int kMaxIdleActs = 8;
// The other players leave half a second after seat 1 reports the game's end.
constexpr int kLeaveDelayMs = 500;
// Ticks of the ready-report timer a player waits for announced spectators.
constexpr int kSpectatorWaitTicks = 18;
// The highest partner's number whose name ("Partner999") fits the ten
// characters of a name the login carries.
constexpr int kLastPartnerNumber = 999;

QString digit(int n) { return QString::number(n); }

}  // namespace

// What a partner's hand engine asks of its session: the short summary for
// waiting spectators, and the end of the game. A partner has no windows, no
// lobby and no records, so the rest asks nothing of it.
class PracticePartner::PartnerPort final : public TableEnginePort {
public:
    explicit PartnerPort(PracticePartner& owner) : owner_(owner) {}

    void SetScoreHeading(int, const QString&) override {}  // a partner shows no score sheet
    bool LobbyPlayerLabelEmpty() override { return false; } // nor a lobby label to fill
    void ShowLobbyPlayer(const QString&) override {}        // never asked: the label is never empty
    void LoadPhotoWindow(int, const QString&) override {}   // a partner looks at no photos
    void PlaceTableWindow(int, int) override {}             // nor has a window to place

    // The summary a spectator gets before he joins; a partner keeps no game
    // record of its own.
    void SaveP1(int mode) override
    {
        TableEngine& e = *owner_.engine_;
        if (mode < 2 || e.DealRecord.isEmpty())
            return;
        const Globals& g = e.globals();
        QString text = QStringLiteral("1") + digit(e.DealerSeat);
        for (int s = 1; s <= 3; ++s)
            text += padRight(g.table.PlayerNames[s], 10).left(10);
        text += g.table.ScrambleKey.left(1) + e.CompetitionKind.left(1) + e.CreditGame.left(1);
        text += PackZeroRuns(g.table.RefeMarks) + Chr(238) + PackZeroRuns(g.table.ScoreSheet);
        e.SavedGameRecord = text;
    }
    void SaveHandRecord(bool) override {}  // a partner keeps no hand records
    // Every seat confirmed the game's end.
    void KrajPartije1() override { owner_.leaveTable(); }
    // Any other end keeps the partner seated until the table's last member
    // has left and the partners are let go.
    void ReportGameEnd() override {}
    void EndDeletedGame() override {}
    void Form1uF9Igrac() override {}
    void CmdIzlaz_Click() override {}       // a partner never judges
    void OdgNaPredlog(bool) override {}     // nor watches a table, where invitations are asked

private:
    PracticePartner& owner_;
};

PracticePartner::PracticePartner(QString name, QString password, quint16 port, PartnerOptions options,
                                 QObject* parent)
    : QObject(parent), name_(std::move(name)), password_(std::move(password)), options_(options),
      socket_(new QTcpSocket(this))
{
    if (options_.seed)
        random_ = std::make_unique<SeededRandom>(options_.seed);
    else
        random_ = std::make_unique<SystemRandom>();
    actTimer_.setSingleShot(true);
    connect(&actTimer_, &QTimer::timeout, this, &PracticePartner::act);
    leaveTimer_.setSingleShot(true);
    connect(&leaveTimer_, &QTimer::timeout, this, &PracticePartner::leaveSeat);
    connect(&flipTimer_, &QTimer::timeout, this, [this] {
        if (!engine_ || !engine_->TimerFlip.Enabled) {
            flipTimer_.stop();
            return;
        }
        engine_->TimerFlip_Timer();
        afterEngineStep();
    });
    connect(&kibicTimer_, &QTimer::timeout, this, &PracticePartner::onKibicTick);
    connect(socket_, &QTcpSocket::connected, this, &PracticePartner::onConnected);
    connect(socket_, &QTcpSocket::readyRead, this, &PracticePartner::onData);
    connect(socket_, &QTcpSocket::disconnected, this, &PracticePartner::gone);
    socket_->connectToHost(QHostAddress(QHostAddress::LocalHost), port);
}

PracticePartner::~PracticePartner()
{
    socket_->disconnect(this);
    socket_->abort();
}

void PracticePartner::sendRaw(const QString& message)
{
    if (socket_->state() == QAbstractSocket::ConnectedState)
        socket_->write(encodeCp1250(message + MsgEnd()));
}

void PracticePartner::SaljiS(const QString& text) { sendRaw(text); }

void PracticePartner::Salji(const QString& text)
{
    if (!globals_.session.IsAtTable)
        return;
    // The ready report after a hand, and the confirmation of the game's end.
    if (text.startsWith(Chr(relay::PlayerReady)) || text.startsWith(Chr(relay::EndConfirm)))
        ++handsConfirmed_;
    sendRaw(QStringLiteral("}") + text);
}

void PracticePartner::leaveTable()
{
    if (leaving_)
        return;
    leaving_ = true;
    // Seat 1 reports the end first; the others leave half a second later.
    leaveTimer_.start(globals_.session.MySeat == 1 ? 0 : kLeaveDelayMs);
}

void PracticePartner::leaveSeat()
{
    actTimer_.stop();
    flipTimer_.stop();
    kibicTimer_.stop();
    leaveTimer_.stop();
    held_.clear();
    if (globals_.session.IsAtTable) {
        sendRaw(QStringLiteral("A"));
        globals_.session.IsAtTable = false;
    }
    leaving_ = false;
}

void PracticePartner::logOff()
{
    leaveSeat();
    engine_.reset();
    leaving_ = true;
    if (socket_->state() == QAbstractSocket::UnconnectedState) {
        deleteLater();
        return;
    }
    connect(socket_, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    socket_->disconnectFromHost();
}

void PracticePartner::onKibicTick()
{
    // The ready report waits up to 18 ticks for the spectators announced by
    // "L" to join.
    if (!engine_ || !engine_->TimerKibic.Enabled) {
        kibicTimer_.stop();
        return;
    }
    TableEngine& e = *engine_;
    ++e.SpectatorWaitTicks;
    const bool waiting = std::any_of(e.PendingSpectators.begin(), e.PendingSpectators.end(),
                                     [](const QString& s) { return !s.isEmpty(); });
    if (waiting && e.SpectatorWaitTicks <= kSpectatorWaitTicks)
        return;
    e.TimerKibic.Enabled = false;
    kibicTimer_.stop();
    const int me = globals_.session.MySeat;
    Salji(QString(Chr(relay::PlayerReady)) + digit(me) + QString::number(globals_.table.PauseTotal[me]));
    e.ActionMode() = 0;
    if (e.ReadyReportsReceived == 2 && me == e.DealerSeat)
        e.DealNextHand();
    if (e.SpectatorWaitTicks > kSpectatorWaitTicks)
        for (QString& slot : e.PendingSpectators)
            slot.clear();
    afterEngineStep();
}

void PracticePartner::SaljiGresku(const QString& reason) { sendRaw(QStringLiteral("t") + reason); }

void PracticePartner::onConnected()
{
    LoginRequestFields f;
    f.UserName = name_;
    f.UserPassword = password_;
    f.MachineId = QStringLiteral("0000000000");
    sendRaw(BuildLoginRequest(f));
}

void PracticePartner::onData()
{
    framer_.append(decodeCp1250(socket_->readAll()));
    const QString batch = framer_.takeComplete();
    const QStringList messages = batch.split(MsgEnd());
    // The batch ends with Chr(255): the last piece is empty.
    for (qsizetype i = 0; i + 1 < messages.size(); ++i)
        onMessage(messages.at(i));
}

void PracticePartner::onMessage(const QString& message)
{
    if (message.isEmpty())
        return;
    const QChar kind = message.at(0);
    const QString body = message.mid(1);
    idleActs_ = 0;  // something arrived: the partner may act again
    if (kind == QLatin1Char('M')) {
        sendRaw(QStringLiteral("K"));
        return;
    }
    if (!loggedIn_) {
        if (kind == QLatin1Char('3'))
            loggedIn_ = true;
        return;
    }
    if (kind == QLatin1Char('Y')) {
        onGameStart(body);
    } else if (kind == QLatin1Char('A')) {
        onInvitation(body);
    } else if (kind == QLatin1Char('V')) {
        onTableReady();
    } else if (kind == RelayPrefix()) {
        onRelay(body);
    } else if (kind == QLatin1Char('L')) {
        onSpectatorWaits(body);
    } else if (kind == QLatin1Char('g') || kind == QLatin1Char('.')) {
        onSpectatorJoined(body);
    }
    scheduleAct();
}

void PracticePartner::onGameStart(const QString& body)
{
    // "Y" + seat + 7 packed (14 digits) + 2 packed (bule 3, refe 1). A
    // partner plays new games only; a resumed game is left to its members.
    const QString seatText = body.left(1);
    const int seat = seatText == QLatin1String("1") ? 1 : seatText == QLatin1String("2") ? 2 : seatText == QLatin1String("3") ? 3 : 0;
    const QString d = UnpackDigitPairs(body.mid(1, 7));
    if (seat == 0 || d.size() != 14 || d.at(0) != QLatin1Char('0') || body.size() < 10)
        return;
    const QString terms = UnpackDigitPairs(body.mid(8, 2));
    const int bule = terms.left(3).toInt();
    const int refe = terms.mid(3, 1).toInt();

    // A fresh table for every game.
    flipTimer_.stop();
    kibicTimer_.stop();
    leaveTimer_.stop();
    held_.clear();
    leaving_ = false;
    engine_.reset();
    globals_.table = TableGlobals{};
    auto& s = globals_.session;
    s.UserName = name_;
    s.MySeat = seat;
    s.IsAtTable = true;
    s.IsSpectating = false;
    s.MyStatus = 3;
    s.CurrentGameId = d.mid(3, 6);
    auto& t = globals_.table;
    t.PlayerNames[seat] = name_;
    for (int i = 1; i <= 3; ++i) {
        t.SeatGender[i] = d.mid(9 + i, 1).toInt();
        t.SeatBule[i] = -bule;
    }
    t.FriendsGame = d.mid(9, 1);
    t.RefeMarks = QStringLiteral("000000") + digit(refe);
    // The starting score sheet: every seat owes the whole bule.
    QString row(36, QLatin1Char('0'));
    const QString owed = QStringLiteral("1") + QStringLiteral("%1").arg(bule, 3, 10, QLatin1Char('0'));
    for (int pos : {5, 17, 29})
        row.replace(pos - 1, 4, owed);
    t.ScoreSheet = row + row;

    MessageSink& sink = *this;
    if (!port_)
        port_ = std::make_unique<PartnerPort>(*this);
    engine_ = std::make_unique<TableEngine>(globals_, sink, view_, *port_, clock_, *random_);
    TableEngine& e = *engine_;
    e.CreditGame = d.mid(1, 1);
    e.CompetitionKind = d.mid(2, 1);
    e.RefeLeft = refe;
    e.GameRecordFlag = seat;
    e.SeatRotation = seat == 1 ? QStringLiteral("312") : seat == 2 ? QStringLiteral("123") : QStringLiteral("231");
    e.JoiningTable = true;
    e.Igrac1[seat].Caption = name_;
    // As the table's preparation leaves them: no button live before the deal.
    for (int k = 0; k <= 5; ++k) {
        e.L[k].Caption.clear();
        e.L[k].Enabled = false;
        e.PicL[k].Enabled = false;
    }
    SaljiS(QStringLiteral("T") + digit(seat));
}

void PracticePartner::onTableReady()
{
    if (!engine_)
        return;
    TableEngine& e = *engine_;
    const int seat = globals_.session.MySeat;
    globals_.table.ScrambleKey = QString(Chr(int(random_->below(20).value_or(0)) + 1));
    if (seat == 1)
        e.DealerSeat = int(random_->below(3).value_or(0)) + 1;
    Salji(QStringLiteral("J") + digit(seat) + digit(e.DealerSeat) + globals_.table.ScrambleKey + name_);
}

void PracticePartner::onRelay(const QString& payload)
{
    if (!engine_)
        return;
    if (engine_->IsHoldingIncoming() || engine_->TimerFlip.Enabled || !held_.empty()) {
        held_.push_back(payload);
        return;
    }
    engine_->HandleTableRelayMessage(payload);
    afterEngineStep();
}

void PracticePartner::onSpectatorWaits(const QString& name)
{
    // A spectator waits for the table: the ready report after the hand goes
    // with the summary for him.
    if (!engine_ || name.isEmpty())
        return;
    for (QString& slot : engine_->PendingSpectators)
        if (slot.isEmpty()) {
            slot = name;
            return;
        }
}

void PracticePartner::onSpectatorJoined(const QString& body)
{
    if (!engine_ || body.left(1) != digit(globals_.session.MySeat))
        return;
    for (QString& slot : engine_->PendingSpectators)
        if (slot == body.mid(1)) {
            slot.clear();
            return;
        }
}

void PracticePartner::onInvitation(const QString& body)
{
    // ":" + colour, credit, kind, bule (3), refe, the proposer: a table with a
    // free seat, which the partner never takes.
    // "7" + the same terms, the proposer (10), the other member invited.
    const QString kind = body.left(1);
    if (kind != QLatin1String(":") && kind != QLatin1String("7"))
        return;
    const QString proposer = Mid(body, 9, 10).trimmed();
    const QString other = Mid(body, 19).trimmed();
    const bool ours = kind == QLatin1String("7") && (members_.contains(proposer) || members_.contains(other));
    // A game every seat has confirmed the end of holds the partner only
    // until its "A": it leaves now, so that the game it accepts finds it in
    // the club.
    if (ours && leaving_)
        leaveSeat();
    sendRaw(Chr(6) + (ours && !globals_.session.IsAtTable ? QStringLiteral("0") : QStringLiteral("1")));
}

void PracticePartner::deliverHeld()
{
    while (engine_ && !held_.empty() && !engine_->IsHoldingIncoming() && !engine_->TimerFlip.Enabled) {
        const QString payload = held_.front();
        held_.pop_front();
        engine_->HandleTableRelayMessage(payload);
    }
}

void PracticePartner::afterEngineStep()
{
    if (!engine_)
        return;
    if (engine_->TimerKibic.Enabled && !kibicTimer_.isActive())
        kibicTimer_.start(std::max(1, engine_->TimerKibic.Interval));
    if (engine_->TimerFlip.Enabled) {
        if (!flipTimer_.isActive())
            flipTimer_.start(std::max(1, engine_->TimerFlip.Interval));
        return;
    }
    flipTimer_.stop();
    deliverHeld();
    if (engine_->TimerFlip.Enabled) {
        flipTimer_.start(std::max(1, engine_->TimerFlip.Interval));
        return;
    }
    scheduleAct();
}

void PracticePartner::scheduleAct()
{
    if (engine_ && !actTimer_.isActive())
        actTimer_.start(options_.moveDelayMs);
}

void PracticePartner::act()
{
    if (!engine_ || !globals_.session.IsAtTable || engine_->TimerFlip.Enabled || engine_->IsHoldingIncoming()
        || idleActs_ >= kMaxIdleActs)
        return;
    TableEngine& e = *engine_;
    ++idleActs_;
    // Yes to every proposal.
    if (e.PKrajP.Visible) {
        e.cmdDa_MouseUp();
        afterEngineStep();
        return;
    }
    const PartnerMove move = PartnerPolicy::Decide(e);
    if (move.kind == PartnerMove::Kind::None)
        return;
    PartnerPolicy::Apply(e, move, clock_);
    afterEngineStep();
}

// ---------------------------------------------------------------------------

PracticePartners::PracticePartners(PracticeServer& server, QObject* parent) : QObject(parent), server_(server)
{
    connect(&server_.tables(), &PracticeTables::memberArrived, this, &PracticePartners::onMemberArrived);
    connect(&server_.tables(), &PracticeTables::memberVisible, this, &PracticePartners::onMemberArrived);
    connect(&server_.tables(), &PracticeTables::playerLeft, this, &PracticePartners::onPlayerLeft);
    connect(&server_.tables(), &PracticeTables::memberDeparted, this, &PracticePartners::onMemberDeparted);
}

PracticePartners::~PracticePartners()
{
    for (auto& company : companies_)
        for (auto& p : company.partners)
            delete p.data();
    for (auto& p : loggingOff_)
        delete p.data();
}

PracticePartner* PracticePartners::partnerNamed(const QString& name) const
{
    for (const Company& company : companies_)
        for (const auto& p : company.partners)
            if (p && p->name() == name)
                return p.data();
    return nullptr;
}

int PracticePartners::seatWithPartners(const QStringList& members, int bule, int refe)
{
    if (members.isEmpty() || members.size() > 2 || server_.port() == 0)
        return 0;
    QStringList names = members;
    std::vector<std::pair<QString, QString>> accounts;
    while (names.size() < 3) {
        const QString name = freeName(names);
        if (name.isEmpty())
            return 0;
        const QString password = QStringLiteral("p%1").arg(QRandomGenerator::global()->generate() % 100000000u, 8, 10,
                                                           QLatin1Char('0'));
        names << name;
        accounts.emplace_back(name, password);
    }
    const int game = server_.seatTable(names, bule, refe);
    if (game == 0)
        return 0;
    Company& company = companies_.emplace_back();
    company.members = members;
    company.game = game;
    for (const auto& [name, password] : accounts) {
        server_.accounts().add({name, password, QStringLiteral("0"), QString()});
        partnerNames_.insert(name);
        madeNames_.insert(name);
        PartnerOptions o = options_;
        if (o.seed)
            o.seed += ++seeds_ * 7919u;
        auto* partner = new PracticePartner(name, password, server_.port(), o);
        partner->setMembers(members);
        company.partners.emplace_back(partner);
    }
    return game;
}

void PracticePartners::numberFrom(int number) { nextNumber_ = std::clamp(number, 1, kLastPartnerNumber); }

QString PracticePartners::freeName(const QStringList& taken)
{
    for (int tried = 0; tried < kLastPartnerNumber; ++tried) {
        const QString name = QStringLiteral("Partner%1").arg(nextNumber_);
        nextNumber_ = nextNumber_ % kLastPartnerNumber + 1;
        // A member's account of that name stays his; a partner's is free once
        // its connection has closed.
        const bool mine = madeNames_.contains(name);
        if (taken.contains(name) || partnerNames_.contains(name) || (server_.accounts().find(name) && !mine)
            || server_.tables().isOnLine(name))
            continue;
        return name;
    }
    return {};
}

QList<const PracticePartner*> PracticePartners::partnersOf(int gameNumber) const
{
    QList<const PracticePartner*> out;
    for (const QString& player : server_.tables().tableState(gameNumber).players)
        if (const PracticePartner* p = player.isEmpty() ? nullptr : partnerNamed(player))
            out << p;
    return out;
}

QList<const PracticePartner*> PracticePartners::partnersFor(const QString& name) const
{
    QList<const PracticePartner*> out;
    for (const Company& company : companies_)
        if (company.members.contains(name))
            for (const auto& p : company.partners)
                if (p)
                    out << p.data();
    return out;
}

void PracticePartners::onMemberArrived(const QString& name)
{
    // A member on line invisibly is not seated until he becomes visible; one
    // shown for the open table he agreed to sit at waits there for its third.
    if (!server_.options().partners || isPartner(name) || server_.tables().tableOf(name) != 0
        || server_.tables().isInvisible(name) || server_.lobby().holdsASeat(name))
        return;
    seatWithPartners({name}, server_.options().partnerBule, server_.options().partnerRefe);
}

void PracticePartners::onPlayerLeft(int gameNumber, const QString& name)
{
    if (isPartner(name))
        return;
    // The partners stay while a member still sits at the table; then they
    // leave their seats, however the game ended, so that it ends in every
    // list and no one waits for them, and wait in the club.
    const TableState state = server_.tables().tableState(gameNumber);
    for (const QString& player : state.players)
        if (!player.isEmpty() && !isPartner(player))
            return;
    for (const QString& player : state.players)
        if (PracticePartner* p = player.isEmpty() ? nullptr : partnerNamed(player))
            p->leaveSeat();
}

void PracticePartners::onMemberDeparted(const QString& name)
{
    // The partners leave the club as members who log off once none of the
    // members they came for is on line.
    std::erase_if(loggingOff_, [](const QPointer<PracticePartner>& p) { return p.isNull(); });
    if (partnerNames_.remove(name))
        return;
    for (auto it = companies_.begin(); it != companies_.end();) {
        const QStringList& members = it->members;
        const auto onLine = [&](const QString& m) { return server_.tables().isOnLine(m); };
        if (!members.contains(name) || std::any_of(members.begin(), members.end(), onLine)) {
            ++it;
            continue;
        }
        for (const auto& p : it->partners)
            if (p) {
                loggingOff_.push_back(p);
                p->logOff();
            }
        // A table of theirs that never started goes with them: its members
        // would otherwise keep a seat where no game can start, and be seated
        // nowhere at their next login.
        server_.tables().dropUnstarted(it->game);
        it = companies_.erase(it);
    }
}

}  // namespace kv::practice
