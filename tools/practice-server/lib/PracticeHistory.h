#pragma once
// What the practice server keeps of finished games and tells after them: a
// member's last ten finished games (asked with Chr(1) "a", answered
// Chr(204) "X" with one 41-character record per game, the latest first,
// completed with games of the made-up club when he finished fewer here), and
// after each finished game, to each of its players, what the game changed on
// the server (Chr(19)): his rating before and after ("4"), and in a game for
// credit his supa balance with the server, with the credits it gave ("1") or
// took ("2", "3" when he ends in debt) for every whole 100 supe ("0" when
// none). A game is finished when seat 1 sends the final score report.
// A member's gift of credits to another (Chr(1) "B" + name10 + amount as two
// digits) moves them when his credits cover it and is answered Chr(204) "1"
// (done), else Chr(204) "0" (not enough credits); the gifts made are kept
// for the members' gifts reports.
#include "PracticeTables.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

namespace kv::practice {

class PracticeHistory {
public:
    struct Hooks {
        // Sends a message to a member; false when he is not on line.
        std::function<bool(const QString& name, const QString& message)> sendTo;
        std::function<void(const QString& line)> log;
        // Whether an account of this name exists.
        std::function<bool(const QString& name)> accountExists;
    };
    // Credits a member has before his first game for credit here.
    static constexpr int kStartCredits = 10;

    PracticeHistory(PracticeTables& tables, Hooks hooks);

    // A request of a logged-in member; true when it was answered here.
    bool handle(const QString& from, const QString& message);

    // The records of a member's last ten finished games, as "X" carries them.
    QString lastTenGames(const QString& member) const;
    // A member's rating, credits and supa balance as the server keeps them.
    int rating(const QString& member) const;
    int credits(const QString& member) const { return credits_.value(member, kStartCredits); }
    int supe(const QString& member) const { return supe_.value(member, 0); }
    // The gifts a member made and the gifts he received here, in the order
    // made: each a 12-character record (the other member's name10 and the
    // credits as two digits), as the gifts report carries them.
    QString giftsMade(const QString& member) const;
    QString giftsReceived(const QString& member) const;

private:
    void gift(const QString& from, const QString& body);
    // The gifts the member made (`made`) or received, each as the other
    // member's record.
    QString giftRecords(const QString& member, bool made) const;
    void gameReported(int gameNumber, int seat, const QString& report);
    void tellAfterGame(const QString& player, int result, bool credit);
    void send(const QString& to, const QString& message);
    void log(const QString& line) const;

    PracticeTables& tables_;
    Hooks hooks_;
    // Member -> his finished games' records, the latest last.
    QMap<QString, QStringList> games_;
    QMap<QString, int> rating_, credits_, supe_;
    struct Gift {
        QString from;
        QString to;
        int amount = 0;
    };
    QList<Gift> gifts_;
};

}  // namespace kv::practice
