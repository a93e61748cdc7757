#pragma once
// Practice partners: headless players of the practice server. A partner is a
// client of its own on a loopback socket: it logs in like a member, takes the
// seat the server's "Y" gives it, answers "T", announces itself at "V", and
// plays with the project's hand engine by the partners' policy
// (PartnerPolicy.h): cautious calls, a declared suit of sure tricks, plain
// card play, "OK" after each hand, and yes to every proposal at the table.
// Between games it waits in the club, where it answers the invitations to a
// game of three as a member answers on his lobby's panel: yes (Chr(6) "0")
// to a proposal to it and one more member in which a member it came for is
// the proposer or that other member, no (Chr(6) "1") to every other and to
// an invitation to a table with a free seat. It never trusts what it
// receives: a message it does not expect is ignored.
#include "engine/TableEngine.h"
#include "engine/TableView.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "protocol/MessageFramer.h"
#include "protocol/MessageSink.h"
#include "state/Globals.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <deque>
#include <memory>
#include <vector>

class QTcpSocket;

namespace kv::practice {

class PracticeServer;

struct PartnerOptions {
    // Milliseconds a partner waits before each move (0: at once).
    int moveDelayMs = 0;
    // Seed of the partners' shuffles and draws (key, first dealer); 0 takes
    // the system's source.
    quint64 seed = 0;
};

class PracticePartner final : public QObject, private MessageSink {
    Q_OBJECT
public:
    PracticePartner(QString name, QString password, quint16 port, PartnerOptions options, QObject* parent = nullptr);
    ~PracticePartner() override;

    const QString& name() const { return name_; }
    bool loggedIn() const { return loggedIn_; }
    // The seat of the game being played, 0 before the first "Y".
    int seat() const { return globals_.session.MySeat; }
    // Ready reports after a hand and the confirmation of the game's end this
    // partner sent.
    int handsConfirmed() const { return handsConfirmed_; }
    // The engine of the game being played (null before the first "Y").
    const TableEngine* engine() const { return engine_.get(); }
    const Globals& globals() const { return globals_; }
    // The members it came for: it accepts an invitation to two whose proposer
    // or other invited member is one of them.
    void setMembers(const QStringList& members) { members_ = members; }
    // Back to the club from the seat it holds ("A"), however its game
    // ended; it stays on line for the next game.
    void leaveSeat();
    // The partner leaves as a member who logs off: back to the club from a
    // seat it still holds ("A"), then its connection closed in order; it
    // deletes itself once the connection is closed.
    void logOff();

signals:
    void gone();

private:
    class PartnerPort;

    // MessageSink
    void SaljiS(const QString& text) override;
    void Salji(const QString& text) override;
    void SaljiGresku(const QString& reason) override;

    void onConnected();
    void onData();
    void onMessage(const QString& message);
    void onGameStart(const QString& body);
    void onTableReady();
    void onRelay(const QString& payload);
    void onSpectatorWaits(const QString& name);
    void onSpectatorJoined(const QString& body);
    void onInvitation(const QString& body);
    void deliverHeld();
    void onKibicTick();
    void leaveTable();
    void afterEngineStep();
    void scheduleAct();
    void act();
    void sendRaw(const QString& message);

    QString name_;
    QString password_;
    PartnerOptions options_;
    QTcpSocket* socket_;
    MessageFramer framer_;
    bool loggedIn_ = false;
    bool leaving_ = false;
    Globals globals_;
    NullTableView view_;
    ManualClock clock_;
    std::unique_ptr<RandomSource> random_;
    std::unique_ptr<PartnerPort> port_;
    std::unique_ptr<TableEngine> engine_;
    std::deque<QString> held_;  // relays held back while the talon flips
    QStringList members_;
    QTimer actTimer_;
    QTimer leaveTimer_;
    QTimer flipTimer_;
    QTimer kibicTimer_;
    int idleActs_ = 0;
    int handsConfirmed_ = 0;
};

// The partners of a practice server: seats members with partners on request
// (and, with the server's `partners` option, every member who logs in
// visibly or becomes visible and holds no seat, at a game or at an open
// table). When a table's last member has left it, its
// partners leave it too and wait in the club for the next game their
// members propose; they log off when none of their members is on line.
class PracticePartners final : public QObject {
    Q_OBJECT
public:
    explicit PracticePartners(PracticeServer& server, QObject* parent = nullptr);
    ~PracticePartners() override;

    PartnerOptions& options() { return options_; }
    // Seats the one or two named members (seats 1 and up) with partners in
    // the other seats. Returns the game number, 0 when they cannot be seated.
    int seatWithPartners(const QStringList& members, int bule, int refe);
    // The partners seated at a game, in seat order.
    QList<const PracticePartner*> partnersOf(int gameNumber) const;
    // The partners that came for the member `name`, seated or in the club.
    QList<const PracticePartner*> partnersFor(const QString& name) const;
    // Whether `name` is a partner of this server: from its creation until its
    // connection to the server closes, also while it logs off, and never
    // seated as a member.
    bool isPartner(const QString& name) const { return partnerNames_.contains(name); }
    // The partners are named "Partner1" to "Partner999", within a member's
    // ten characters, the numbers going round: past 999 they start at 1
    // again, and a name is taken again once its partner is off line. A test
    // option: the next partner made takes the number `number` (1 to 999) or
    // the next one free after it.
    void numberFrom(int number);

private:
    // The partners seated with one or two members, who stay together from
    // game to game while a member of theirs is on line.
    struct Company {
        QStringList members;
        std::vector<QPointer<PracticePartner>> partners;
        int game = 0;  // the table they were seated at together
    };

    PracticePartner* partnerNamed(const QString& name) const;
    // A partner's name free now, none of `taken`; empty when all are in use.
    QString freeName(const QStringList& taken);
    void onMemberArrived(const QString& name);
    void onPlayerLeft(int gameNumber, const QString& name);
    void onMemberDeparted(const QString& name);

    PracticeServer& server_;
    PartnerOptions options_;
    std::vector<Company> companies_;
    // Partners logging off, until their connections are closed.
    std::vector<QPointer<PracticePartner>> loggingOff_;
    // Every partner made here whose connection to the server has not closed:
    // one that logs off before it has logged in still logs in, after its
    // company has gone.
    QSet<QString> partnerNames_;
    // Every partner's name made here: its account may be given to the next
    // partner of that name once it is off line.
    QSet<QString> madeNames_;
    int nextNumber_ = 1;
    quint64 seeds_ = 0;
};

}  // namespace kv::practice
