#pragma once
// The lobby's side of the practice server: what the members' lists live on
// and the road from a proposal to a table. A proposal goes to the one or two
// members it invites (":" or "7"), each of whom answers his invitations in
// the order he got them: "0" (yes) or "1" (no) the oldest still open, "2"
// (his panel is asking another question) the newest, or the invitation to
// two whose tail it carries; each answer is told to the proposer. A
// proposal to two members accepted by both seats the three at a game; a
// proposal to the partner alone accepted opens a table with a free seat
// (Chr(205) to all), which a third member on line visibly joins (Chr(203))
// to start the game, or a seated member leaves (Chr(204)), closing it
// (Chr(207)). A table the lobby seated whose game waits for a member on line
// invisibly goes when any of its three logs off, and frees the other two.
// Every game that starts is announced ("AD"), its score after each of seat
// 1's reports ("G"), its spectators ("AI"/"AJ"), its closing to spectators
// ("AX"/"AY") and its end (Chr(210)), which a player's lost connection is
// not: the game stays listed while it waits for him and after it is resumed.
// The two who sat at an open table left every members list when it opened
// (the clients drop them); when it becomes a game they stay off the lists,
// the welcome's too, and each goes back on them ("K" to all) when he leaves
// that game on line, however it ended, or when its table goes before the
// start. A member who logs in again, or shows himself after an invisible
// login, is back through his own arrival.
// The welcome lists the open tables and the running games. It trusts
// nothing it receives.
#include "PracticeTables.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace kv::practice {

class PracticeLobby {
public:
    struct Hooks {
        std::function<QStringList()> members;
        std::function<bool(const QString& name, const QString& message)> sendTo;
        // Seats three members (seats 1..3) and starts the game; its number or 0.
        std::function<int(const QStringList& names, const GameTerms& terms)> seatTable;
        std::function<void(const QString& line)> log;
        // The game waits for a player who lost his connection: it stays listed.
        std::function<bool(int gameNumber)> waitsForPlayer;
        // A member's presence entry body ("K" puts him back on the list).
        std::function<QString(const QString& name)> presence;
    };
    PracticeLobby(PracticeTables& tables, Hooks hooks);

    // A message of a logged-in member. True when it was one of the lobby's.
    bool onMessage(const QString& from, const QString& message);
    // A member's connection ended: his proposals, his invitations, his open
    // table and the table of his that waits for its start go.
    void memberLeft(const QString& name);
    // A member logged in or showed himself: his arrival puts him on every
    // list.
    void memberArrived(const QString& name);
    // Whether every members list dropped the member for an open table that
    // became the game he still plays: the welcome leaves him out too.
    bool offTheList(const QString& name) const { return offTheList_.contains(name); }

    // The welcome's lists.
    QString openTablesList() const;
    QString runningGamesList() const;

    // Test helpers: open tables by key and the games announced.
    QStringList openTableKeys() const { return open_.keys(); }
    QList<int> runningGames() const { return games_.keys(); }

private:
    struct Proposal {
        QString from;
        QString terms;                // credit, kind, bule (3), refe
        QString invited[2];           // seats 2 and 3 (one empty for a partner alone)
        // Each invited member's answer: empty while his invitation is open,
        // "0", "1", "2", or "-" when he logged off.
        QString answers[2];
        // The proposer made another proposal or logged off: the open
        // invitations still take their answers, and nothing more follows.
        bool withdrawn = false;

        bool single() const { return invited[0].isEmpty() || invited[1].isEmpty(); }
        // The position (0, 1) of `name`'s open invitation, -1 when none.
        int openFor(const QString& name) const;
        bool anyOpen() const;
        bool acceptedByAll() const;
    };
    struct OpenTable {
        QString names[3];             // seats 1..3, one empty
        QString terms;
    };
    struct Game {
        QString names[3];
        int bule = 0;
        int scores[3] = {0, 0, 0};
        QString kind = QStringLiteral("0");
        int spectators = 0;
        bool closed = false;
    };

    void propose(const QString& from, const QString& rest);
    bool proposeToPartner(const QString& from, const QString& rest);
    void answer(const QString& from, const QString& rest);
    // The proposal a member's answer is for, -1 when none of his
    // invitations is open (or none carries the tail of his "2").
    int answered(const QString& from, const QString& rest, int* position) const;
    void addProposal(const Proposal& p);
    // The invitation that went to the invited member at `position` (0, 1).
    QString invitation(const Proposal& p, int position) const;
    void accepted(const Proposal& p);
    bool join(const QString& from, const QString& rest);
    bool leave(const QString& from);
    void closeTable(QString key);
    void gameStarted(int number);
    void gameScore(int number, int seat, const QString& report);
    void gameLeft(int number);
    // A player left his game: back on the lists if they dropped him.
    void playerLeft(const QString& name);
    // A table seated here that has not started yet waits for it.
    void waitForStart(int game);
    void spectator(int number, const QString& name, bool arrives);
    void spectating(int number, bool forbidden);
    bool seated(const QString& name) const;
    bool online(const QString& name) const;
    void toAll(const QString& message);
    // A member back on the members list of every member ("K").
    void backOnTheList(const QString& name);
    void send(const QString& to, const QString& message);
    void log(const QString& line) const;
    static GameTerms termsOf(const QString& terms);
    QString openTableRecord(const QString& key, const OpenTable& t) const;

    PracticeTables& tables_;
    Hooks hooks_;
    QList<Proposal> proposals_;          // in the order their invitations went out
    QMap<QString, OpenTable> open_;      // by key
    QMap<int, Game> games_;              // by game number
    QSet<QString> offTheList_;           // the sitters of open tables that became games
    QSet<int> unstarted_;                // tables seated here, waiting for their start
    int nextKey_ = 1;
};

}  // namespace kv::practice
