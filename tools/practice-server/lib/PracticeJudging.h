#pragma once
// The judging side of the practice server: a player's complaint about the
// last hand ("b") is kept and announced to his table ("B"); members with a
// judge level ask how many complaints wait ("."), take the next one (","
// answered "j"), store a verdict or hand it back ("X"), read their
// statistics (Chr(2) answered Chr(7)) and look up judged hands (Chr(220)).
// A verdict reaches the three players of the judged game as the outcome
// messages "A,". It trusts nothing it receives.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace kv::practice {

class PracticeJudging {
public:
    struct Hooks {
        std::function<bool(const QString& name, const QString& message)> sendTo;
        // A member's judge level digit ("0" none).
        std::function<QString(const QString& name)> judgeLevel;
        // The game a member plays (0 none) and its players, seats 1..3.
        std::function<int(const QString& name)> gameOf;
        std::function<QStringList(int game)> playersOf;
        std::function<void(const QString& line)> log;
        // The date text of the outcome's header.
        std::function<QString()> now;
    };
    explicit PracticeJudging(Hooks hooks) : hooks_(std::move(hooks)) {}

    // A message of a logged-in member; true when it belonged to judging.
    bool handle(const QString& from, const QString& message);
    // The member's connection ended: a complaint he was judging waits again.
    void memberLeft(const QString& name);

    struct Complaint {
        QString id;         // six digits
        int game = 0;
        int hand = 0;
        QStringList players;  // seats 1..3
        int seat = 0;       // the complainant
        int accused = 0;
        QString reason;     // "0" bidding, "1" card play
        QString hand124;    // the hand text after its five-character key
        QString judge;      // who has it now, or who judged it
        bool judged = false;
        QString verdict;    // "X" body after the id, as stored
    };
    const QList<Complaint>& complaints() const { return complaints_; }

private:
    void fileComplaint(const QString& from, const QString& body);
    void verdict(const QString& from, const QString& body);
    void review(const QString& from, const QString& body);
    void sendOutcome(const Complaint& c);
    int waiting() const;
    bool isJudge(const QString& name) const;
    void send(const QString& to, const QString& message);
    void log(const QString& line) const;

    Hooks hooks_;
    QList<Complaint> complaints_;
    int nextId_ = 1;
};

}  // namespace kv::practice
