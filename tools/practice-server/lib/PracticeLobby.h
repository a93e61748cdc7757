#pragma once
// The lobby's side of the practice server: what the members' lists live on
// and the road from a proposal to a table. A member is in one proposal at a
// time, his own or one he is invited to, and every proposal ends once, with
// everyone in it told in the answers the club's clients show. A proposal is
// refused with one answer and goes to nobody when its proposer has an
// invitation open ("A"), or when a member it invites is off line ("a"), sits
// at a table ("b": plays, or waits at an open table) or is in another
// proposal ("B"); each names the invited member's place. Otherwise it goes to
// the one or two members it invites (":" or "7"), whose answers are told to
// the proposer: "0" (yes, "r"), "1" (no, "?") or "2" (his panel is asking
// another question, "c"; bare for ":", with the invitation's tail for "7").
// The first no or busy ends a proposal to two, and the other invited member
// hears "?" with that name. A proposal not accepted by all in time (the
// invitation timeout) runs out: its proposer hears "8" with the place of the
// one invited member who did not answer ("3": neither did), each invited
// member who did not answer "9", and one who accepted ".". So does a
// proposal whose invited member stops watching a table before he answered
// it, and stays on line: he is told nothing. One who had accepted and stops
// watching drops out as one who declines: the proposer and the other invited
// member hear "?" with his name, and his own question is closed ("S"),
// wherever he is. A member who logs off leaves his proposal: everyone left in
// it hears "?" with his name, before his departure ("F"), which would leave
// their clients' question open. A member who takes a seat elsewhere leaves
// his proposal as busy ("b"), and a proposer who proposes again ends his
// earlier proposal ("?" with his name to those it invited). A proposal to
// two members accepted by both seats the three at a game; a proposal to the
// partner alone accepted opens a table with a free seat (Chr(205) to all),
// which a third member on line visibly joins (Chr(203)) to start the game,
// or a seated member leaves (Chr(204)), closing it (Chr(207)); a join that
// cannot be seated is refused (Chr(204) "B"). A member on line invisibly
// whose proposal or acceptance seats him, or names him in an open table's
// record, is shown to every member first, as when he asks to, and the game
// starts.
// Every game that starts is announced ("AD"), its score after each of seat
// 1's reports ("G"), its spectators ("AI"/"AJ"), its closing to spectators
// ("AX"/"AY") and its end (Chr(210)), which a player's lost connection is
// not: the game stays listed while it waits for him and after it is resumed,
// and leaves the lists when it is broken off with no player left at it.
// The two who sat at an open table left every members list when it opened
// (the clients drop them); when it becomes a game they stay off the lists,
// the welcome's too, and each goes back on them ("K" to all) when he leaves
// that game on line, however it ended. A member who logs in again, or shows
// himself after an invisible login, is back through his own arrival.
// The welcome lists the open tables and the running games. It trusts
// nothing it receives.
#include "PracticeTables.h"

#include <QMap>
#include <QObject>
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
        // Shows a member on line invisibly to every member, as when he asks
        // to; a table that waits for him starts.
        std::function<void(const QString& name)> show;
        // How long an invitation waits for its answers, in milliseconds: the
        // server's option, which holds its default (required).
        std::function<int()> invitationTimeoutMs;
    };
    PracticeLobby(PracticeTables& tables, Hooks hooks);

    // A message of a logged-in member. True when it was one of the lobby's.
    bool onMessage(const QString& from, const QString& message);
    // A member's connection ended, before his departure goes out: his
    // proposal and his open table go.
    void memberLeft(const QString& name);
    // A member logged in or showed himself: his arrival puts him on every
    // list.
    void memberArrived(const QString& name);
    // A game was broken off: it leaves the lists (Chr(210)) when no player is
    // left at it; else when its players leave, as after any end.
    void gameBrokenOff(int number);
    // Whether every members list dropped the member for an open table that
    // became the game he still plays: the welcome leaves him out too.
    bool offTheList(const QString& name) const { return offTheList_.contains(name); }
    // Whether a member holds a seat: at a game (also one that is over or
    // has not started) or at an open table.
    bool holdsASeat(const QString& name) const;

    // The welcome's lists.
    QString openTablesList() const;
    QString runningGamesList() const;

    // Test helpers: open tables by key and the games announced.
    QStringList openTableKeys() const { return open_.keys(); }
    QList<int> runningGames() const { return games_.keys(); }
    // The time of every live proposal runs out now.
    void expireInvitations();

private:
    struct Proposal {
        int id = 0;                   // tells its timeout from a later proposal's
        QString from;
        QString terms;                // credit, kind, bule (3), refe
        QString invited[2];           // seats 2 and 3 (one empty for a partner alone)
        bool accepted[2] = {false, false};

        bool single() const { return invited[0].isEmpty() || invited[1].isEmpty(); }
        // The place (0, 1) of `name` among the invited, -1 when he is not.
        int placeOf(const QString& name) const;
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
    void proposeToPartner(const QString& from, const QString& rest);
    // Sends a proposal on, or refuses it; `wellFormed` false: ignored. Either
    // way the proposer's earlier proposal ends.
    void open(const Proposal& p, bool wellFormed);
    void answer(const QString& from, const QString& rest);
    // The proposal `id`, if still live, was not accepted by all in time.
    void expire(int id);
    // The proposal `p`, no longer live, runs out: its proposer hears "8"
    // with the place of the one invited member who did not answer ("3":
    // neither did), and each invited member but `untold` "9", or "." if he
    // accepted.
    void runOut(const Proposal& p, const QString& untold);
    // A member stopped watching a table and stays on line: every proposal
    // he is invited to and has not answered runs out, with no word to him;
    // he drops out of one he accepted as one who declines, and his question
    // is closed.
    void stoppedWatching(const QString& name);
    // The live proposal a member is in, as its proposer or invited; -1 when
    // none.
    int proposalOf(const QString& name) const;
    // The member `name` leaves the live proposal `index`: it ends, its
    // proposer hears `toProposer` (nothing when empty or when he is the one
    // who leaves), and every other member it invited hears "?" with the name.
    void end(int index, const QString& name, const QString& toProposer);
    // The member `name` took a seat elsewhere: he leaves his proposal as busy.
    void leaveProposalForSeat(const QString& name);
    // The invitation that went to the invited member at `position` (0, 1).
    QString invitation(const Proposal& p, int position) const;
    void accepted(const Proposal& p);
    // Seats the three at a game, showing those on line invisibly; its
    // number or 0.
    int seat(const QStringList& names, const QString& terms);
    bool join(const QString& from, const QString& rest);
    bool leave(const QString& from);
    void closeTable(QString key);
    void gameStarted(int number);
    void gameScore(int number, int seat, const QString& report);
    void gameLeft(int number);
    // A player left his game: back on the lists if they dropped him.
    void playerLeft(const QString& name);
    void spectator(int number, const QString& name, bool arrives);
    void spectating(int number, bool forbidden);
    // The game at which a member holds a seat (also one that has not
    // started), 0 when none.
    int gameOf(const QString& name) const;
    bool atOpenTable(const QString& name) const;
    // Whether a member sits at a table: at a game that goes on, or at an
    // open table. One whose game is over holds his seat a moment longer.
    bool plays(const QString& name) const;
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
    QList<Proposal> proposals_;          // the live ones, a member in one at most
    QMap<QString, OpenTable> open_;      // by key
    QMap<int, Game> games_;              // by game number
    QSet<QString> offTheList_;           // the sitters of open tables that became games
    int nextKey_ = 1;
    int nextProposalId_ = 1;
    // The context of the proposals' timeouts: they go with the lobby.
    QObject timeouts_;
};

}  // namespace kv::practice
