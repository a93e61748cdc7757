#pragma once
// The practice server's answers to the statistics and report requests, from
// one small made-up data set: a daily count of games and of bule since the
// club opened (5 April 2014), fifteen rated members with statistics cards,
// duels, interrupted and complained games, credits, gifts and friends. The
// same figures feed the charts, the top-15 lists and the club's statistics,
// so the reports agree with each other. The friends table of a member with
// friends on the practice server lists them (a new friend with no games and
// no supe), the gifts report the gifts made here and the interrupted games
// report the games broken off here; the made-up rows of these reports are
// only the made-up members'. It trusts nothing it receives.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace kv::practice {

class PracticeStatistics {
public:
    using SendTo = std::function<bool(const QString& name, const QString& message)>;
    explicit PracticeStatistics(SendTo sendTo) : sendTo_(std::move(sendTo)) {}

    // Today's date (tests fix it).
    std::function<QDate()> today = [] { return QDate::currentDate(); };
    // The members of a member's group of friends, himself included; empty
    // when he has none.
    std::function<QStringList(const QString& member)> friendsOf = [](const QString&) { return QStringList(); };
    // The gifts of credits a member made and received here: two runs of
    // 12-character records (the other member's name10, two digits).
    std::function<QStringList(const QString& member)> giftsOf = [](const QString&) { return QStringList(); };
    // The games a member played that were broken off here: 53-character
    // records of the interrupted games report, back to back.
    std::function<QString(const QString& member)> brokenOffOf = [](const QString&) { return QString(); };

    // A request of a logged-in member; true when it was answered here.
    bool handle(const QString& from, const QString& message);

    // The made-up figures, for tests.
    static int gamesOn(const QDate& day);
    static int bulaOn(const QDate& day);
    static QDate opening() { return QDate(2014, 4, 5); }
    // The current rating a member's statistics card shows.
    static int cardRating(const QString& name);
    // Whether the name is one of the made-up club's members.
    static bool isMadeUpMember(const QString& name);

private:
    QString dayChart(bool games, int days) const;
    QString yearChart(bool games, const QString& yy) const;
    QString topDays(bool games) const;
    QString topRating(bool lastMonth) const;
    QString card(const QString& name) const;
    QString interrupted(const QString& name) const;
    QString duel(const QString& first, const QString& second) const;
    QString club() const;
    QString debts(const QString& name) const;
    QString gifts(const QString& name) const;
    QString friends(const QString& member, bool current) const;
    QString friendsGames() const;
    QString lastLoggedOut() const;

    SendTo sendTo_;
};

}  // namespace kv::practice
