#pragma once
// The practice club's groups of friends: a member belongs to one group at
// most, of at most six members. A friendship proposal (Chr(1) "M1" + name)
// reaches the member proposed to (Chr(204) "D1" + proposer) unless the two
// are friends already ("D3"), each has a group of his own ("D4"), or the
// group the other would join is full ("D5" the proposer's, "D6" the other's);
// his acceptance ("M2" + proposer) puts both in one group, his refusal
// ("M3" + proposer) is told back ("D2"). Removing a friend ("M4" + name)
// takes him out of the member's group and tells nobody; the club answers
// neither it nor the look at a member's friends ("M5"). It trusts nothing it
// receives.
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace kv::practice {

class PracticeFriends {
public:
    struct Hooks {
        // Sends a message to a member; false when he is not on line.
        std::function<bool(const QString& name, const QString& message)> sendTo;
        // Whether a member is on line.
        std::function<bool(const QString& name)> online;
        std::function<void(const QString& line)> log;
    };
    static constexpr int kGroupLimit = 6;

    explicit PracticeFriends(Hooks hooks) : hooks_(std::move(hooks)) {}

    // A request of a logged-in member; true when it was a friendship request.
    bool handle(const QString& from, const QString& message);

    // The members of `member`'s group, himself included, in the order they
    // joined; empty when he has none.
    QStringList groupOf(const QString& member) const;
    // Puts the members in one new group (tests, and a club that starts with
    // friends).
    void makeGroup(const QStringList& members);

private:
    void propose(const QString& from, const QString& to);
    void accept(const QString& from, const QString& proposer);
    void refuse(const QString& from, const QString& proposer);
    void remove(const QString& from, const QString& name);
    // Why the two cannot become friends, as the answer's sub-code ("3".."6");
    // empty when they can.
    QString refusal(const QString& proposer, const QString& other) const;
    void send(const QString& to, const QString& message);
    void log(const QString& line) const;

    Hooks hooks_;
    // Group number -> its members.
    QMap<int, QStringList> groups_;
    // Member -> his group's number.
    QMap<QString, int> groupOf_;
    int nextGroup_ = 1;
    // Proposals waiting for their answer, "proposer|member".
    QSet<QString> pending_;
};

}  // namespace kv::practice
