#pragma once
// The practice server: a local stand-in for the club's game server. It
// listens on the loopback interface, answers first contact and login as the
// club's server does, welcomes the member, pings every connection and
// expects the keep-alive reply. It trusts nothing it receives.
#include "PracticeAccounts.h"
#include "PracticeResume.h"
#include "PracticeTables.h"
#include "PracticeClub.h"
#include "PracticeSeason.h"
#include "PracticeJudging.h"
#include "PracticeStatistics.h"
#include "PracticeLobby.h"
#include "PracticeChatCommands.h"
#include "PracticeFriends.h"
#include "PracticeHistory.h"
#include "PracticeBrokenGames.h"
#include "PracticeCountdowns.h"

#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace kv::practice {

class PracticePartners;
class PracticeMemberForms;

struct PracticeOptions {
    quint16 port = 10000;  // 0 picks a free port
    int pingIntervalMs = 20000;  // 0: no keep-alive pings
    // How long the reply to a keep-alive ping may take: a connection whose
    // reply has not come that long after its ping is dropped at the next
    // ping's time, and gets no new ping meanwhile. 0: the reply must come
    // before the next ping, as the club's server has it.
    int replyAllowanceMs = 0;
    // Answer every login with this kind instead ("5", "C", "6", "a", "2",
    // the version refusal "02", or a welcome variant "4", "7", "9", "e");
    // empty for the normal answer.
    QString refuseKind;
    QString welcomeText = QStringLiteral("Ovo je server za vežbu na Vašem računaru.");
    QString notice;
    // Answer every registration with this account answer code instead ("0",
    // "2", "4", "C", "H"); empty for the normal answer.
    QString registrationAnswer;
    // Members one computer may register; the next registration from it is
    // answered with the first member's name and password ("0" "4"). The
    // club allows two; the practice server, where every member of a trial
    // sits at the same computer, allows more unless told otherwise.
    int membersPerComputer = 100;
    // Every member who logs in without a seat is seated with two practice
    // partners (see PracticePartner.h) at a game of these bule and refe.
    bool partners = false;
    int partnerBule = 100;
    int partnerRefe = 3;
    // The club's side (PracticeClub, PracticeLobby): presence, chat,
    // proposals and open tables, services, the reminder and uploads. Off,
    // the welcome lists the member himself and nothing follows it.
    bool club = true;
    // How long an invitation to a game waits for its answers; then it runs
    // out, and everyone in it is told.
    int invitationTimeoutMs = 60000;
    // How long a game with practice partners waits for a member who lost his
    // connection before it is broken off charged to him (see
    // PracticeCountdowns.h): the waiting clients' countdown.
    int countdownMs = 90000;
    // The made-up competition season (PracticeSeason): its periods ("Ah")
    // after each login. Its answers to the competition requests come with
    // the club's side either way.
    bool season = false;
};

class PracticeServer final : public QObject {
    Q_OBJECT
public:
    explicit PracticeServer(PracticeOptions options, QObject* parent = nullptr);
    ~PracticeServer() override;

    PracticeAccounts& accounts() { return accounts_; }
    // Names the members file (see PracticeAccounts::keepIn), and keeps the
    // last game number beside it (see PracticeGameNumbers.h), so that a
    // member's games are never numbered alike. False when the members file
    // cannot be read; what is wrong with a line of it, or with the game
    // number file, goes into `problems`.
    bool keepMembersIn(const QString& path, QStringList* problems);
    PracticeOptions& options() { return options_; }
    // The club's side: presence, chat, services, reminder, uploads.
    PracticeClub& club() { return club_; }
    // The made-up competition season (see PracticeSeason.h).
    PracticeSeason& season() { return season_; }
    // Where each log line goes (stderr by default).
    void setLog(std::function<void(const QString&)> log) { log_ = std::move(log); }

    bool listen(const QHostAddress& address = QHostAddress::LocalHost);
    quint16 port() const;

    // Test helpers.
    int connectionCount() const { return int(clients_.size()); }
    int loginCount() const { return logins_; }
    // Every complete message received, in order, readable.
    const QStringList& received() const { return received_; }
    // The server ends every connection (as after a crash or a restart).
    void closeAllConnections();
    // The server ends the connection of the member `name` (as a cut line
    // would); false when he is not connected.
    bool dropMember(const QString& name);
    // A server or administrator notice: kinds "0" and "2" go to every member
    // logged in, "1" and "3" to the member `name` only.
    void sendServerNotice(const QString& kind, const QString& text, const QString& name = QString());
    // Any message to the member `name` (tests use it for the welcome
    // variants and answers the practice server never sends by itself).
    bool sendTo(const QString& name, const QString& message);

    // Tables (see PracticeTables.h). seatTable() seats the three named
    // members (seats 1..3) at a new game of `bule` and `refe` and starts it as
    // soon as all three are logged in, at once if they are; it returns the
    // game number, 0 when the names cannot be seated. The table's state
    // (tables().tableState(game)) shows whether "Y" and "V" went out, and its
    // relay log (relayLog(game)) every relayed "}" message in order; the
    // signals of tables() tell when each happens.
    int seatTable(const QStringList& names, int bule, int refe, GameTerms terms = {});
    QList<RelayEntry> relayLog(int gameNumber) const { return tables_->relayLog(gameNumber); }
    PracticeTables& tables() { return *tables_; }
    // Games that outlive a lost connection (see PracticeResume.h).
    PracticeResume& resume() { return *resume_; }
    PracticeStatistics& statistics() { return statistics_; }
    // Seats the one or two named members (seats 1, 2) with practice partners
    // in the other seats; the partners log in over loopback like members, so
    // the server must be listening. Returns the game number or 0.
    int seatWithPartners(const QStringList& members, int bule, int refe);
    PracticePartners& partners() { return *partners_; }
    // Complaints about hands and their judging (see PracticeJudging.h).
    PracticeJudging& judging() { return *judging_; }
    // Proposals to tables, open tables and the lobby's lists (see PracticeLobby.h).
    PracticeLobby& lobby() { return *lobby_; }
    // The answers to the lobby's chat commands (see PracticeChatCommands.h).
    PracticeChatCommands& chatCommands() { return *chat_; }
    // Groups of friends and the friendship proposals (see PracticeFriends.h).
    PracticeFriends& friends() { return *friends_; }
    // Finished games: the last ten, and what each changed (see PracticeHistory.h).
    PracticeHistory& history() { return *history_; }
    // The games broken off in this run (see PracticeBrokenGames.h).
    PracticeBrokenGames& brokenGames() { return *broken_; }
    // The countdowns run for games with partners (see PracticeCountdowns.h).
    PracticeCountdowns& countdowns() { return *countdowns_; }

private:
    struct ClientConnection;

    void onNewConnection();
    void onData(ClientConnection* c);
    void onMessage(ClientConnection* c, const QString& message);
    void onLogin(ClientConnection* c, const QString& message);
    void onRegistration(ClientConnection* c, const QString& message);
    // The account answer to a registration, with its fields.
    QString registrationReply(ClientConnection* c, const QString& name, const QString& password,
                              const QString& machineId);
    // Keeps the account (in memory always, in the members file when it can
    // be written); false, and logged, when the file could not be written.
    bool keep(const Account& account);
    // The member's word that what he registered or changed (`what`, a whole
    // Serbian sentence's subject) lasts only until the server stops.
    void tellNotKept(ClientConnection* c, const QString& what);
    static QString notKeptText(const QString& what);
    // A game started: a player who was told with his welcome that his
    // account is not kept reads it at this first table of his too.
    void onGameStarted(int gameNumber);
    void onPasswordChange(ClientConnection* c, const QString& message);
    // "Postani vidljiv": a member on line invisibly shows himself.
    void onBecomeVisible(ClientConnection* c);
    // The self-rating a member chose in his options, kept with his account.
    void keepSelfRating(const QString& name, const QString& rating);
    void onReturnToLobby(ClientConnection* c);
    // Takes the account by value: what the welcome sets off (the partners
    // seated with the member) adds accounts, which may move every one.
    void welcome(ClientConnection* c, Account account, const QString& kind);
    void onPingTick();
    void send(ClientConnection* c, const QString& message);
    void drop(ClientConnection* c, const QString& why);
    QString membersList(const QString& except) const;
    void log(const QString& line) const;

    PracticeOptions options_;
    PracticeAccounts accounts_;
    PracticeClub club_;
    PracticeSeason season_;
    QTcpServer* server_;
    QTimer pingTimer_;
    std::vector<std::unique_ptr<ClientConnection>> clients_;
    std::function<void(const QString&)> log_;
    QStringList received_;
    std::unique_ptr<PracticeTables> tables_;
    std::unique_ptr<PracticeResume> resume_;
    PracticeStatistics statistics_{[this](const QString& name, const QString& message) { return sendTo(name, message); }};
    std::unique_ptr<PracticeMemberForms> forms_;
    std::unique_ptr<PracticePartners> partners_;
    std::unique_ptr<PracticeJudging> judging_;
    std::unique_ptr<PracticeLobby> lobby_;
    std::unique_ptr<PracticeChatCommands> chat_;
    std::unique_ptr<PracticeFriends> friends_;
    std::unique_ptr<PracticeHistory> history_;
    std::unique_ptr<PracticeBrokenGames> broken_;
    std::unique_ptr<PracticeCountdowns> countdowns_;
    int logins_ = 0;
    int nextId_ = 1;
};

}  // namespace kv::practice
