#include "PracticeServer.h"
#include "PracticeMemberForms.h"

#include "PracticePartner.h"
#include "PracticeProtocol.h"
#include "platform/Text.h"
#include "protocol/MessageFramer.h"
#include "protocol/ProtocolConstants.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <cstdio>
#include <utility>

namespace kv::practice {

struct PracticeServer::ClientConnection {
    int id = 0;
    QPointer<QTcpSocket> socket;
    MessageFramer framer;
    QString name;             // the member once logged in
    QString registered;       // a member registered here, welcomed on the way to the lobby
    bool awaitingReply = false;  // a ping went out and no "K" came yet
    QElapsedTimer sincePing;     // since that ping
    bool invisible = false;      // logged in invisibly
    // His account, registered here, could not be written to the members
    // file: he is told with his welcome, in the lobby it opens.
    bool accountNotKept = false;
    // That notice again, for the table of the first game he plays: the
    // partners seat him as he arrives, and the table stands before the
    // lobby's chat (at 1024 wide the docked panel shows none).
    QString noticeForHisTable;
};

PracticeServer::PracticeServer(PracticeOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)),
      club_({[this] {
                 QStringList names;
                 for (const auto& c : clients_)
                     if (!c->name.isEmpty())
                         names << c->name;
                 return names;
             },
             [this](const QString& name, const QString& message) { return sendTo(name, message); },
             [this](const QString& name) { return accounts_.find(name) != nullptr; },
             [this](const QString& line) { log(line); },
             [this](const QString& name) {
                 const Account* a = accounts_.find(name);
                 return a ? a->selfRating : QStringLiteral("0");
             }}),
      season_([this](const QString& name, const QString& message) { return sendTo(name, message); }),
      server_(new QTcpServer(this))
{
    log_ = [](const QString& line) { std::fprintf(stderr, "%s\n", line.toUtf8().constData()); };
    connect(server_, &QTcpServer::newConnection, this, &PracticeServer::onNewConnection);
    connect(&pingTimer_, &QTimer::timeout, this, &PracticeServer::onPingTick);
    tables_ = std::make_unique<PracticeTables>(
        [this](int id, const QString& message) {
            for (const auto& c : clients_)
                if (c->id == id)
                    send(c.get(), message);
        },
        [this](const QString& line) { log(line); });
    connect(tables_.get(), &PracticeTables::gameStarted, this, &PracticeServer::onGameStarted);
    resume_ = std::make_unique<PracticeResume>(
        *tables_, [this](const QString& name, const QString& message) { return sendTo(name, message); },
        [this](const QString& message) {
            for (const auto& c : clients_)
                if (!c->name.isEmpty())
                    send(c.get(), message);
        },
        [this](const QString& name) {
            // The tables know whether he came back invisibly (the club hears
            // of his arrival only after the game is resumed).
            const bool invisible = tables_->isInvisible(name);
            for (const auto& c : clients_)
                if (!c->name.isEmpty())
                    send(c.get(), QStringLiteral("t") + PracticeClub::stateSeen(invisible, c->name == name) + name);
        },
        [this](const QString& line) { log(line); });
    partners_ = std::make_unique<PracticePartners>(*this);
    judging_ = std::make_unique<PracticeJudging>(PracticeJudging::Hooks{
        [this](const QString& name, const QString& message) { return sendTo(name, message); },
        [this](const QString& name) {
            const Account* a = accounts_.find(name);
            return a ? a->judgeLevel : QStringLiteral("0");
        },
        [this](const QString& name) { return tables_->tableOf(name); },
        [this](int game) { return tables_->tableState(game).players; },
        [this](const QString& line) { log(line); },
        [] { return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")); }});
    forms_ = std::make_unique<PracticeMemberForms>(
        [this](const QString& name, const QString& message) { return sendTo(name, message); },
        [this](const QString& name, const QString& rating) { keepSelfRating(name, rating); });
    lobby_ = std::make_unique<PracticeLobby>(
        *tables_, PracticeLobby::Hooks{[this] {
                                           QStringList names;
                                           for (const auto& c : clients_)
                                               if (!c->name.isEmpty())
                                                   names << c->name;
                                           return names;
                                       },
                                       [this](const QString& name, const QString& message) { return sendTo(name, message); },
                                       [this](const QStringList& names, const GameTerms& terms) {
                                           return tables_->seatTable(names, terms);
                                       },
                                       [this](const QString& line) { log(line); },
                                       [this](int game) { return resume_->waitsForPlayer(game); },
                                       [this](const QString& name) { return club_.presenceBody(name); },
                                       [this](const QString& name) {
                                           for (const auto& c : clients_)
                                               if (c->name == name) {
                                                   onBecomeVisible(c.get());
                                                   return;
                                               }
                                       },
                                       [this] { return options_.invitationTimeoutMs; }});
    chat_ = std::make_unique<PracticeChatCommands>(PracticeChatCommands::Hooks{
        [this](const QString& name, const QString& message) { return sendTo(name, message); },
        [this](const QString& name) { return accounts_.find(name) != nullptr; },
        [this](const QString& line) { log(line); }});
    friends_ = std::make_unique<PracticeFriends>(PracticeFriends::Hooks{
        [this](const QString& name, const QString& message) { return sendTo(name, message); },
        [this](const QString& name) {
            return std::any_of(clients_.begin(), clients_.end(), [&](const auto& c) { return c->name == name; });
        },
        [this](const QString& line) { log(line); }});
    history_ = std::make_unique<PracticeHistory>(
        *tables_, PracticeHistory::Hooks{[this](const QString& name, const QString& message) { return sendTo(name, message); },
                                         [this](const QString& line) { log(line); },
                                         [this](const QString& name) { return accounts_.find(name) != nullptr; }});
    broken_ = std::make_unique<PracticeBrokenGames>(*tables_, *resume_);
    countdowns_ = std::make_unique<PracticeCountdowns>(
        *tables_, *resume_,
        PracticeCountdowns::Hooks{[this](const QString& name) { return partners_->isPartner(name); },
                                  [this] { return options_.countdownMs; }, [this](const QString& line) { log(line); }});
    // A game broken off with no player left at it (its partners gone) leaves
    // the lists now; one a player still sits at leaves them when he goes.
    connect(resume_.get(), &PracticeResume::gameBroken, this, [this](int number) { lobby_->gameBrokenOff(number); });
    statistics_.friendsOf = [this](const QString& member) { return friends_->groupOf(member); };
    statistics_.giftsOf = [this](const QString& member) {
        return QStringList{history_->giftsMade(member), history_->giftsReceived(member)};
    };
    statistics_.brokenOffOf = [this](const QString& member) { return broken_->recordsOf(member); };
}

PracticeServer::~PracticeServer()
{
    for (auto& c : clients_)
        if (c->socket) {
            c->socket->disconnect(this);
            c->socket->abort();
        }
}

bool PracticeServer::listen(const QHostAddress& address)
{
    if (!server_->listen(address, options_.port)) {
        log(QStringLiteral("cannot listen on %1:%2: %3")
                .arg(address.toString())
                .arg(options_.port)
                .arg(server_->errorString()));
        return false;
    }
    if (options_.pingIntervalMs > 0)
        pingTimer_.start(options_.pingIntervalMs);
    log(QStringLiteral("listening on %1:%2").arg(address.toString()).arg(server_->serverPort()));
    return true;
}

quint16 PracticeServer::port() const { return server_->serverPort(); }

void PracticeServer::log(const QString& line) const
{
    if (log_)
        log_(line);
}

void PracticeServer::onNewConnection()
{
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        auto c = std::make_unique<ClientConnection>();
        c->id = nextId_++;
        c->socket = socket;
        ClientConnection* raw = c.get();
        connect(socket, &QTcpSocket::readyRead, this, [this, raw] { onData(raw); });
        connect(socket, &QTcpSocket::disconnected, this, [this, raw] { drop(raw, QStringLiteral("closed by the client")); });
        clients_.push_back(std::move(c));
        log(QStringLiteral("#%1 connected").arg(raw->id));
    }
}

void PracticeServer::onData(ClientConnection* c)
{
    if (!c->socket)
        return;
    c->framer.append(decodeCp1250(c->socket->readAll()));
    const QString batch = c->framer.takeComplete();
    qsizetype start = 0;
    for (;;) {
        const qsizetype stop = batch.indexOf(MsgEnd(), start);
        if (stop < 0)
            break;
        const QString message = batch.mid(start, stop - start);
        start = stop + 1;
        received_ << Readable(message);
        // Passwords never reach the log.
        log(QStringLiteral("#%1 <- %2").arg(c->id).arg(Readable(MaskPasswords(message))));
        if (!message.isEmpty())
            onMessage(c, message);
        // A handler may have dropped the connection.
        if (std::none_of(clients_.begin(), clients_.end(), [c](const auto& p) { return p.get() == c; }))
            return;
    }
}

void PracticeServer::onMessage(ClientConnection* c, const QString& message)
{
    const QChar kind = message.at(0);
    if (kind == QLatin1Char('O')) {
        send(c, LoginDialogRequestMessage());
    } else if (kind == QLatin1Char('~')) {
        onLogin(c, message);
    } else if (kind == QLatin1Char('K')) {
        c->awaitingReply = false;
    } else if (kind == QLatin1Char('{')) {
        onRegistration(c, message);
    } else if (kind == QLatin1Char('Z')) {
        onPasswordChange(c, message);
    } else if (message == Chr(1) + QStringLiteral("0")) {
        onReturnToLobby(c);
    } else if (message == Chr(1) + QStringLiteral("R") && !c->name.isEmpty()) {
        onBecomeVisible(c);
    } else if (options_.club && !c->name.isEmpty() && lobby_->onMessage(c->name, message)) {
    } else if (options_.club && !c->name.isEmpty() && friends_->handle(c->name, message)) {
    } else if (options_.club && !c->name.isEmpty() && chat_->handle(c->name, message)) {
    } else if (options_.club && !c->name.isEmpty() && club_.onMessage(c->name, message)) {
        return;
    } else if (options_.club && !c->name.isEmpty() && season_.handle(c->name, message)) {
    } else if (!c->name.isEmpty() && judging_->handle(c->name, message)) {
    } else if (!c->name.isEmpty() && statistics_.handle(c->name, message)) {
    } else if (!c->name.isEmpty() && history_->handle(c->name, message)) {
    } else if (!c->name.isEmpty() && forms_->handle(c->name, message)) {
    } else if (!c->name.isEmpty() && resume_->handle(c->name, message)) {
    } else if (!c->name.isEmpty() && tables_->handle(c->id, message)) {
    } else {
        log(QStringLiteral("#%1    (not handled here)").arg(c->id));
    }
}

void PracticeServer::onLogin(ClientConnection* c, const QString& message)
{
    // A connection logs in once: a second login would take its member off
    // the lists with no departure, or change who he is to his tables.
    if (!c->name.isEmpty()) {
        log(QStringLiteral("#%1    login ignored: logged in as %2 already").arg(c->id).arg(c->name));
        return;
    }
    const ParsedLogin login = ParseLoginRequest(message);
    if (!login.error.isEmpty()) {
        drop(c, QStringLiteral("malformed login: ") + login.error);
        return;
    }
    if (login.version != QLatin1String(kClientVersion)) {
        send(c, AccountReplyMessage(QStringLiteral("2")));
        return;
    }
    const QString& name = login.fields.UserName;
    c->invisible = login.fields.InvisibleLogin == QLatin1String("1");
    const QString& refuse = options_.refuseKind;
    if (IsRefusalKind(refuse)) {
        send(c, RefusalMessage(refuse, name));
        return;
    }
    const Account* account = accounts_.find(name);
    if (!account) {
        send(c, RefusalMessage(QStringLiteral("5")));
        return;
    }
    if (account->password != login.fields.UserPassword) {
        send(c, RefusalMessage(QStringLiteral("C")));
        return;
    }
    for (const auto& other : clients_) {
        if (other.get() != c && other->name == name) {
            send(c, RefusalMessage(QStringLiteral("6")));
            return;
        }
    }
    welcome(c, *account, IsWelcomeKind(refuse) ? refuse : QStringLiteral("3"));
}

void PracticeServer::welcome(ClientConnection* c, Account account, const QString& kind)
{
    // A game with partners that waits for him ends before he is on line:
    // his welcome lists it no more.
    countdowns_->memberLogsIn(account.name);
    c->name = account.name;
    c->registered.clear();
    ++logins_;
    log(QStringLiteral("#%1 logged in as %2").arg(c->id).arg(account.name));
    send(c, AccountInfoMessage(account.judgeLevel, true, account.name));
    WelcomeParts parts;
    parts.text = options_.welcomeText;
    parts.notice = options_.notice;
    parts.members = membersList(options_.club ? account.name : QString());
    if (options_.club) {
        parts.openTables = lobby_->openTablesList();
        parts.runningGames = lobby_->runningGamesList();
    }
    send(c, WelcomeMessage(kind, parts));
    if (c->accountNotKept) {
        c->accountNotKept = false;
        tellNotKept(c, QStringLiteral("Vaš nalog"));
        c->noticeForHisTable = notKeptText(QStringLiteral("Vaš nalog"));
    }
    tables_->memberLoggedIn(c->id, c->name, c->invisible);
    resume_->memberLoggedIn(c->name);
    if (options_.club) {
        lobby_->memberArrived(account.name);
        club_.memberArrived(account.name, c->invisible);
        if (options_.season)
            season_.memberArrived(account.name);
    }
}

void PracticeServer::onRegistration(ClientConnection* c, const QString& message)
{
    // A connection logged in registers nobody, as it logs in once: a new
    // account would change neither who he is here nor how the others see
    // him. (A computer's second member sends "{" again before he logs in.)
    if (!c->name.isEmpty()) {
        log(QStringLiteral("#%1    registration ignored: logged in as %2 already").arg(c->id).arg(c->name));
        return;
    }
    const ParsedRegistration r = ParseRegistrationRequest(message);
    if (!r.error.isEmpty()) {
        drop(c, QStringLiteral("malformed registration: ") + r.error);
        return;
    }
    if (r.version != QLatin1String(kClientVersion)) {
        send(c, AccountReplyMessage(QStringLiteral("2")));
        return;
    }
    // The member may have ticked "nevidljiv": the welcome that follows the
    // registration takes it as a login's does.
    c->invisible = r.invisible == QLatin1String("1");
    const QString reply = registrationReply(c, r.name, r.password, r.machineId);
    send(c, reply);
    // A member registered here goes straight on to the lobby: the client
    // tells nothing more when it leaves the dialog for a lobby in view.
    if (reply == AccountReplyMessage(QStringLiteral("1")))
        onReturnToLobby(c);
}

QString PracticeServer::registrationReply(ClientConnection* c, const QString& name, const QString& password,
                                          const QString& machineId)
{
    const QList<const Account*> mine = accounts_.registeredFrom(machineId);
    const Account* firstOfMine = mine.isEmpty() ? nullptr : mine.first();
    // "Already registered" names a member the computer may log in as.
    const auto alreadyRegistered = [&](const Account* member) {
        return member ? AlreadyRegisteredMessage(member->name, member->password) : AccountReplyMessage(QStringLiteral("0"));
    };
    const QString& forced = options_.registrationAnswer;
    if (forced == QLatin1String("4"))
        return alreadyRegistered(firstOfMine ? firstOfMine : accounts_.find(name));
    if (forced == QLatin1String("0") || forced == QLatin1String("2"))
        return AccountReplyMessage(forced);
    Account a;
    a.name = name;
    a.password = password;
    a.machineId = machineId;
    // A member the members file could not give back at the next start (a
    // raw client's name read as a comment there, a tab or a line end
    // splitting his line) is not made: the answer names no cause, as for a
    // name in use, and he may choose another.
    if (!FileCanHold(a))
        return AccountReplyMessage(QStringLiteral("0"));
    // Nor one the lists would garble for every member while he is on line.
    if (!ListsCanCarry(a.name))
        return AccountReplyMessage(QStringLiteral("0"));
    if (const Account* existing = accounts_.find(name)) {
        if (existing->password != password)
            return AccountReplyMessage(QStringLiteral("0"));  // taken, or the member's wrong password
        // The new member of this connection sent again (after the second
        // member's answer) completes the registration.
        if (c->registered == name)
            return AccountReplyMessage(QStringLiteral("1"));
        // A member typing his own name and password into the first-start
        // dialog: he is let in with them.
        return alreadyRegistered(existing);
    }
    if (int(mine.size()) >= options_.membersPerComputer)
        return alreadyRegistered(firstOfMine);
    if (!keep(a))
        c->accountNotKept = true;
    c->registered = name;
    log(QStringLiteral("#%1 registered %2").arg(c->id).arg(name));
    if (forced == QLatin1String("C") || forced == QLatin1String("H"))
        return AccountReplyMessage(forced);
    // The club's answer for a computer's second member; beyond the club's
    // two a further member is simply registered.
    return AccountReplyMessage(mine.size() == 1 ? QStringLiteral("H") : QStringLiteral("1"));
}

bool PracticeServer::keepMembersIn(const QString& path, QStringList* problems)
{
    QStringList lines;
    if (!accounts_.keepIn(path, &lines))
        return false;
    for (const QString& line : lines)
        problems->append(path + QStringLiteral(": ") + line);
    QString problem;
    if (!tables_->gameNumbers().keepIn(PracticeGameNumbers::fileBeside(path), &problem))
        problems->append(problem);
    return true;
}

bool PracticeServer::keep(const Account& account)
{
    if (accounts_.keep(account))
        return true;
    log(QStringLiteral("cannot write the members file %1").arg(accounts_.membersFile()));
    return false;
}

QString PracticeServer::notKeptText(const QString& what)
{
    return QStringLiteral("Server za vežbu ne može da upiše datoteku svojih članova: ") + what
           + QStringLiteral(" važi samo dok se server ne zaustavi.");
}

void PracticeServer::tellNotKept(ClientConnection* c, const QString& what)
{
    // Kept for this run all the same: refusing a registration would leave
    // only the answer "name taken", which names a wrong cause.
    send(c, ServerNoticeMessage(QStringLiteral("1"), notKeptText(what)));
}

void PracticeServer::onGameStarted(int gameNumber)
{
    // After "Y", which clears the table's chat: a line of it, as the client
    // writes the server's word to one member at a table.
    const QStringList players = tables_->tableState(gameNumber).players;
    for (const auto& c : clients_)
        if (!c->noticeForHisTable.isEmpty() && players.contains(c->name))
            send(c.get(), QStringLiteral("iServer: ") + std::exchange(c->noticeForHisTable, QString()));
}

void PracticeServer::onReturnToLobby(ClientConnection* c)
{
    // After a registration the way to the lobby is the login; every other
    // return to the lobby needs no answer here.
    if (c->registered.isEmpty() || !c->name.isEmpty())
        return;
    const Account* account = accounts_.find(c->registered);
    if (account)
        welcome(c, *account, QStringLiteral("3"));
}

void PracticeServer::onBecomeVisible(ClientConnection* c)
{
    if (!c->invisible) {
        log(QStringLiteral("#%1    visible already").arg(c->id));
        return;
    }
    c->invisible = false;
    if (options_.club) {
        lobby_->memberArrived(c->name);
        club_.becomeVisible(c->name);
    }
    // Last: a table waiting for him starts, or the partners seat him.
    tables_->memberBecameVisible(c->id);
}

void PracticeServer::keepSelfRating(const QString& name, const QString& rating)
{
    const Account* account = accounts_.find(name);
    if (!account || !IsSelfRating(rating) || account->selfRating == rating)
        return;
    Account updated = *account;
    updated.selfRating = rating;
    if (keep(updated))
        return;
    for (const auto& c : clients_)
        if (c->name == name)
            tellNotKept(c.get(), QStringLiteral("Vaša ocena sebe kao igrača"));
}

void PracticeServer::onPasswordChange(ClientConnection* c, const QString& message)
{
    const ParsedPasswordChange p = ParsePasswordChangeRequest(message);
    Account* account = p.error.isEmpty() && !c->name.isEmpty() && p.name == c->name ? accounts_.find(p.name) : nullptr;
    Account updated = account ? *account : Account{};
    updated.password = p.newPassword;
    // A password the members file could not give back (a tab or a line end
    // in it) is refused as a wrong old one is.
    const bool changed = account && account->password == p.oldPassword && FileCanHold(updated);
    const bool kept = !changed || keep(updated);
    send(c, PasswordChangeReplyMessage(changed));
    if (!kept)
        tellNotKept(c, QStringLiteral("Vaša nova lozinka"));
}

void PracticeServer::sendServerNotice(const QString& kind, const QString& text, const QString& name)
{
    const bool toOne = kind == QLatin1String("1") || kind == QLatin1String("3");
    for (const auto& c : clients_) {
        if (c->name.isEmpty() || (toOne && c->name != name))
            continue;
        send(c.get(), ServerNoticeMessage(kind, text));
    }
}

bool PracticeServer::sendTo(const QString& name, const QString& message)
{
    for (const auto& c : clients_) {
        if (c->name == name) {
            send(c.get(), message);
            return true;
        }
    }
    return false;
}

QString PracticeServer::membersList(const QString& except) const
{
    // With the club's side on, the member's own entry follows the welcome.
    QString list;
    // With the club's side on, a member logged in invisibly is not shown to
    // the others, nor one whom the lists dropped for the game he plays (he
    // is sent to all when he leaves it).
    for (const auto& c : clients_) {
        if (c->name.isEmpty() || c->name == except
            || (options_.club && (c->invisible || lobby_->offTheList(c->name))))
            continue;
        MemberRecord m;
        m.name = c->name;
        if (const Account* a = accounts_.find(c->name))
            m.rating = a->selfRating;
        list += OnlinePlayerRecord(m);
    }
    return list;
}

void PracticeServer::onPingTick()
{
    // Copy: dropping a connection changes the list.
    std::vector<ClientConnection*> all;
    for (const auto& c : clients_)
        all.push_back(c.get());
    for (ClientConnection* c : all) {
        if (c->awaitingReply) {
            if (c->sincePing.elapsed() >= options_.replyAllowanceMs)
                drop(c, QStringLiteral("no keep-alive reply"));
            continue;
        }
        c->awaitingReply = true;
        c->sincePing.start();
        send(c, KeepAlivePingMessage());
    }
}

void PracticeServer::send(ClientConnection* c, const QString& message)
{
    if (!c->socket)
        return;
    log(QStringLiteral("#%1 -> %2").arg(c->id).arg(Readable(message)));
    c->socket->write(encodeCp1250(message + MsgEnd()));
}

void PracticeServer::drop(ClientConnection* c, const QString& why)
{
    const auto it = std::find_if(clients_.begin(), clients_.end(), [c](const auto& p) { return p.get() == c; });
    if (it == clients_.end())
        return;
    log(QStringLiteral("#%1 dropped: %2").arg(c->id).arg(why));
    std::unique_ptr<ClientConnection> gone = std::move(*it);
    clients_.erase(it);
    if (!gone->name.isEmpty()) {
        resume_->connectionLost(gone->name);
        countdowns_->connectionLost(gone->name);
        tables_->memberGone(gone->id);
        judging_->memberLeft(gone->name);
    }
    if (options_.club && !gone->name.isEmpty()) {
        // His proposal ends before his departure goes out: the departure
        // leaves the question of those he invited open in their clients.
        lobby_->memberLeft(gone->name);
        club_.memberLeft(gone->name, why == QLatin1String("closed by the client"));
    }
    if (gone->socket) {
        gone->socket->disconnect(this);
        gone->socket->flush();
        gone->socket->disconnectFromHost();
        gone->socket->deleteLater();
    }
}

int PracticeServer::seatTable(const QStringList& names, int bule, int refe, GameTerms terms)
{
    terms.bule = bule;
    terms.refe = refe;
    return tables_->seatTable(names, terms);
}

bool PracticeServer::dropMember(const QString& name)
{
    for (const auto& c : clients_) {
        if (c->name == name) {
            drop(c.get(), QStringLiteral("cut by the test"));
            return true;
        }
    }
    return false;
}

int PracticeServer::seatWithPartners(const QStringList& members, int bule, int refe)
{
    return partners_->seatWithPartners(members, bule, refe);
}

void PracticeServer::closeAllConnections()
{
    while (!clients_.empty())
        drop(clients_.front().get(), QStringLiteral("closed by the server"));
}

}  // namespace kv::practice
