#pragma once
// Games that outlive a lost connection, on the practice server: a seated
// player whose connection is lost is announced to the other two (Chr(20)),
// and to every member ("s", on which the table's spectators leave); the two
// send their game records ("w1") and count down; when he logs in again the
// game is resumed from the latest record with a resumed "Y" to all three,
// and every member is told the state of each returning player as he may see
// it ("t", which gives his name in the tables list its colour back, greyed
// by "s"); when a waiting client reports the countdown's end (Chr(8)) the
// game is broken off ("O" to every member). (A game with practice partners
// is broken off instead, by the server's own countdown or at his return:
// see PracticeCountdowns.h.) It also takes the pending record
// "S" of a member's outbox (answered Chr(204) "S") and tells every member of
// a game's end ("H") and of a break by a player ("J", and "W" to its
// spectators; the proposer's leave of a deletion the other two accepted, each
// seat's yes counted once, is no break); a finished or deleted game leaves
// every member's lists (Chr(210)).
#include "PracticeTables.h"

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>

namespace kv::practice {

class PracticeResume final : public QObject {
    Q_OBJECT
public:
    using SendToName = std::function<bool(const QString& name, const QString& message)>;
    using SendToAll = std::function<void(const QString& message)>;
    using LogFn = std::function<void(const QString& line)>;
    // Tells every member a player's state ("t"), as that member may see it.
    using AnnounceState = std::function<void(const QString& name)>;

    PracticeResume(PracticeTables& tables, SendToName sendTo, SendToAll sendToAll, AnnounceState announceState,
                   LogFn log, QObject* parent = nullptr);
    ~PracticeResume() override;

    // The server's hooks. A member's connection is lost (called before the
    // tables forget it).
    void connectionLost(const QString& name);
    // A member logged in (after the tables were told).
    void memberLoggedIn(const QString& name);
    // A message of a logged-in member; true when it was consumed here.
    bool handle(const QString& name, const QString& message);

    // What a test can see: the record a game would resume from, and the
    // members a game waits for.
    QString resumeRecord(int gameNumber) const;
    // What a test can set: the full record (seat digit first, as "w" carries
    // it) a waiting game resumes from.
    void setRecord(int gameNumber, const QString& record);
    QStringList awaited(int gameNumber) const;
    // The game waits for a player who lost his connection (it is neither
    // resumed nor broken off yet).
    bool waitsForPlayer(int gameNumber) const;
    // The reports that end a game, "name: message" (readable), in order: the
    // final score "B", the proposer's "/" and the deletion "1".
    QStringList endReports(int gameNumber) const;
    // Pending records received through "S" (record without its sum), in order.
    const QStringList& pendingRecords() const { return pendingRecords_; }

    // The game is broken off charged to `charged`, as a waiting client's
    // countdown report has it ("O" to every member); false when the game is
    // unknown here or broken off already.
    bool breakOff(int gameNumber, const QString& charged);

signals:
    void gameResumed(int gameNumber);
    // A game was broken off, by a player (`by` broke it) or at the end of a
    // countdown (`by` is charged with it): its players in seat order and
    // their results as the latest score report gave them (three EncodeInt16).
    void gameBroken(int gameNumber, const QStringList& players, const QString& results, const QString& by);

private:
    struct Game;
    Game& game(int number);
    Game* gameOf(const QString& player);
    int seatOf(const TableState& s, const Game& g, const QString& name) const;
    QStringList playersOf(int number) const;
    QString resultsOf(int number) const;
    QString summary(int number, const QString& tail) const;
    void onRelayed(int number, const RelayEntry& e);
    void resume(int number);
    void log(const QString& line) const;

    PracticeTables& tables_;
    SendToName sendTo_;
    SendToAll sendToAll_;
    AnnounceState announceState_;
    LogFn log_;
    std::map<int, std::unique_ptr<Game>> owned_;
    QStringList pendingRecords_;
};

}  // namespace kv::practice
