#pragma once
// The table side of the practice server: tables of three seats with their
// spectators. It starts a game ("Y" to each player), collects the players'
// "T" and sends "V", relays every "}" table message of a player or spectator
// as Chr(223) to the others at the table, passes a spectator's chat line
// ("f" + name + ": " + text) to the whole table as "i", runs the
// spectator's entry ("D", "L", "e" -> "f", "E", "g"/".") and exit ("F" or
// "A", "h"/",", "Ag"), lets
// every spectator go the same way when the game's last player has left, and
// keeps what it relays, in order, per table. Seat 1's report of a bule
// change (Chr(1) "S") is logged. It knows the members only by their
// connection id; the server tells it who logs in and who goes.
#include "PracticeGameNumbers.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace kv::practice {

// The terms of a game, as "Y" carries them.
struct GameTerms {
    int bule = 100;            // 1..999
    int refe = 3;              // 0..9
    QString credit = QStringLiteral("0");       // "1" game in credit
    QString competition = QStringLiteral("0");  // "0" none, "1" cup, "2" weekly, "3" monthly league
    QString friends = QStringLiteral("0");      // "1" game among friends
    int genders[3] = {0, 0, 0};                 // 0 male, 1 female, seats 1..3
    int gameNumber = 0;        // 1..999999; 0 takes the next free number
};

// One relayed table message: who sent "}"+text, and the text.
struct RelayEntry {
    int seat = 0;   // 1..3 a player, 0 a spectator
    QString from;   // the sender's name
    QString text;   // the text after "}" (delivered as Chr(223)+text)
};

// What a test can see of a table.
struct TableState {
    int gameNumber = 0;
    QStringList players;      // seats 1..3 (empty once the player left)
    QStringList spectators;   // every spectator, waiting or watching
    QStringList watching;     // the spectators that joined ("E") and get the relays
    bool started = false;     // "Y" went to the three
    bool ready = false;       // all "T" came and "V" went out
    int relayCount = 0;
};

class PracticeTables final : public QObject {
    Q_OBJECT
public:
    using SendFn = std::function<void(int connection, const QString& message)>;
    using LogFn = std::function<void(const QString& line)>;

    PracticeTables(SendFn send, LogFn log, QObject* parent = nullptr);
    ~PracticeTables() override;

    // A member logged in (`invisible`: the spectator notices to the players
    // are the quiet "." and ","). Tables waiting for this member may start,
    // unless he came invisibly: no new game names a member who is invisible.
    void memberLoggedIn(int connection, const QString& name, bool invisible);
    // A member who logged in invisibly became visible: the tables waiting for
    // him may start.
    void memberBecameVisible(int connection);
    // Whether the member `name` is on line invisibly.
    bool isInvisible(const QString& name) const;
    // Whether the member `name` is logged in.
    bool isOnLine(const QString& name) const;
    // The connection is gone: it leaves its seat or its place as spectator.
    void memberGone(int connection);
    // A message of a logged-in member. True when it was a table message
    // (handled or accepted and logged here), false when it is not for tables.
    bool handle(int connection, const QString& message);

    // Seats the three named members (seats 1..3) at a new table and starts
    // the game as soon as all three are logged in and visible (at once if
    // they are).
    // Returns the table's game number, 0 when the names are not three
    // distinct non-empty names or one of them already has a seat. One who
    // watches a game leaves it.
    int seatTable(const QStringList& names, const GameTerms& terms = {});
    // A table whose game has not started goes: its three have no seat
    // there any more. False when there is no such table or it has started.
    bool dropUnstarted(int gameNumber);

    // The numbers of the games seated from now on (see PracticeGameNumbers.h).
    PracticeGameNumbers& gameNumbers() { return numbers_; }
    // Game numbers of every table, oldest first.
    QList<int> tables() const;
    // The table of a game (an empty state with gameNumber 0 when unknown).
    TableState tableState(int gameNumber) const;
    // The table a member sits at or watches, 0 when none.
    int tableOf(const QString& name) const;
    // Every "}" message relayed at the table, in the order relayed.
    QList<RelayEntry> relayLog(int gameNumber) const;
    // The "Y" message that went (or will go) to a seat 1..3, without Chr(255).
    QString gameStartMessage(int gameNumber, int seat) const;

    // A game that lost a player goes on: every empty seat takes its member's
    // new connection, each seat gets `startMessage`(seat) (the resumed "Y")
    // and the table waits for the three "T" again. False when the game has no
    // seated player left or a member of an empty seat is not logged in.
    bool rejoin(int gameNumber, const std::function<QString(int seat)>& startMessage);
    // The game's competition digit, as "Y" carries it ("0" when unknown).
    QString competition(int gameNumber) const;
    // The game's terms (the defaults when the game is unknown).
    GameTerms terms(int gameNumber) const;
    // While held, the summaries for waiting spectators ("f") wait here, as on
    // a slow connection, and go out in order when released: the spectator
    // then answers after the players stopped waiting for him.
    void holdSummaries(bool hold);

signals:
    // A member logged in (after the tables waiting for him have started),
    // and a member who logged in invisibly became visible.
    void memberArrived(const QString& name);
    void memberVisible(const QString& name);
    // A member's connection ended (after he left his seat or his place as
    // spectator).
    void memberDeparted(const QString& name);
    void gameStarted(int gameNumber);
    void tableReady(int gameNumber);
    void relayed(int gameNumber, const kv::practice::RelayEntry& entry);
    // A player left (sent "A" or lost the connection).
    void playerLeft(int gameNumber, const QString& name);
    // A spectator started or stopped watching (also when the game ended
    // under him); the players forbade or allowed spectators; seat 1
    // reported the score ("B" body).
    void spectatorJoined(int gameNumber, const QString& name);
    void spectatorLeft(int gameNumber, const QString& name);
    // A member stopped watching a table, or waiting to watch it, and stays
    // on line: he asked to leave, the game ended, or he took a seat or asked
    // for another table (not when his connection ended).
    void stoppedWatching(int gameNumber, const QString& name);
    void spectatingChanged(int gameNumber, bool forbidden);
    void scoreReported(int gameNumber, int seat, const QString& report);

private:
    struct Member;
    struct Spectator;
    struct Table;

    Member* member(int connection);
    Member* memberNamed(const QString& name);
    Table* tableByNumber(int gameNumber) const;
    Table* tableOfPlayer(int connection, int* seat = nullptr) const;
    Table* tableOfSpectator(int connection, Spectator** spectator = nullptr) const;
    void tryStart(Table& t);
    void onTableDone(Table& t, int connection, const QString& body);
    void onBuleChangeReport(const Table& t, int seat, const QString& report);
    void onRelay(Table& t, int connection, int seat, const QString& text);
    void onSpectate(int connection, const QString& body);
    void onSummary(Table& t, int seat, const QString& body);
    void onSpectatorChat(int connection, Table* watched, const QString& body);
    void onSpectatorJoins(Table& t, Spectator& s);
    // How a spectator leaves: told so ("Ag": he asked, or the game ended),
    // quietly (for a seat or another table), or with his connection.
    enum class SpectatorExit { Told, Quietly, Offline };
    void onSpectatorLeaves(Table& t, int connection, SpectatorExit exit);
    void onPlayerLeaves(Table& t, int seat, const QString& why);
    void sendToPlayers(const Table& t, const QString& message, int exceptConnection = 0);
    void send(int connection, const QString& message);
    void log(const QString& line) const;

    SendFn send_;
    LogFn log_;
    std::map<int, std::unique_ptr<Member>> members_;
    std::vector<std::unique_ptr<Table>> tables_;
    PracticeGameNumbers numbers_;
    bool summariesHeld_ = false;
    std::vector<std::pair<int, QString>> heldSummaries_;  // connection, message
};

}  // namespace kv::practice
