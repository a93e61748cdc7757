#pragma once
// The countdown of a game with practice partners whose member lost his
// connection. At a table of members the players who wait count down for the
// one who left and report the break charged to him when it runs out; the
// partners count nothing, and take no resumed game. So the practice server
// stands in for the waiting clients at a game with partners:
// - when no member is left at it to count (every seat but those it waits for
//   is a partner's), it counts down itself and breaks the game off when the
//   time runs out, charged to the member lost last who is still away, as the
//   countdown charges the last player it waits for;
// - when a member it waits for logs in again, it breaks the game off at
//   once, before his welcome, charged to the member lost last who is still
//   away, or to him: the partners cannot go on with it, and he, like a
//   member whose game was broken off while he was away, finds it over.
// Every member on line hears "O", as for any game whose countdown ran out,
// and the game leaves every list.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace kv::practice {

class PracticeTables;
class PracticeResume;

class PracticeCountdowns final : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // Whether `name` is a practice partner of the server.
        std::function<bool(const QString& name)> isPartner;
        // How long a countdown runs, in milliseconds: the server's option,
        // which holds its default.
        std::function<int()> countdownMs;
        std::function<void(const QString& line)> log;
    };
    PracticeCountdowns(PracticeTables& tables, PracticeResume& resume, Hooks hooks, QObject* parent = nullptr);

    // A member's connection was lost: called after the resume learned it and
    // before the tables forget him.
    void connectionLost(const QString& name);
    // A member logs in: called before his welcome.
    void memberLogsIn(const QString& name);
    // Whether the server counts down for the game (a test's view).
    bool counting(int gameNumber) const;

private:
    struct Wait {
        bool withPartners = false;
        QStringList lost;  // the members it waits for, in the order they were lost
        int countdown = 0;  // the running countdown's id, 0 when none runs
    };

    void runOut(int gameNumber, int countdown);
    // The member lost last who is still away, `except` left out; empty when none.
    QString lastAway(int gameNumber, const QString& except) const;
    void breakOff(int gameNumber, const QString& charged, const QString& why);
    void log(const QString& line) const;

    PracticeTables& tables_;
    PracticeResume& resume_;
    Hooks hooks_;
    std::map<int, Wait> waits_;  // by game number
    int nextCountdown_ = 1;
    // The context of the countdowns' timers: they go with this object.
    QObject timers_;
};

}  // namespace kv::practice
