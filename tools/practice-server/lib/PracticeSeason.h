#pragma once
// A small made-up club season on the practice server: the competition
// periods ("Ah") after each login, and answers to the competitions menu's
// requests (sign-ups, lists, tables, results) from one consistent set of
// members, games and rounds, so every league and cup report can be seen.
// It trusts nothing it receives: an unknown request is simply not handled.
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace kv::practice {

class PracticeSeason {
public:
    using Send = std::function<bool(const QString& name, const QString& message)>;
    explicit PracticeSeason(Send send) : send_(std::move(send)) {}

    // The periods of the season, as "Ah" carries them unpacked.
    QString leagueCupPeriods = QStringLiteral("01271126122610");  // offered, previous, current MMYY; 10 rounds
    QString weeklyLeagueNumber = QStringLiteral("00120010001170"); // weekly leagues 12, 10, 11; 7 rounds
    QString cupRound = QStringLiteral("3152");                    // round 3 until the 15th
    QString menuFlag = QStringLiteral("7");                       // all three competitions

    // A member was welcomed: he is told the periods.
    void memberArrived(const QString& name);
    // A request of a logged-in member; true when it was answered here.
    bool handle(const QString& name, const QString& message);

    // The "Ah" full message of the season.
    QString periodsMessage() const;

private:
    bool send(const QString& name, const QString& body) const { return send_(name, QStringLiteral("d") + body); }
    QString names(const QStringList& list, const QString& self, bool withSelf) const;
    QString playerTable() const;
    QString mainTable() const;
    QString cupTable() const;
    QString leagueResults(const QString& name, bool monthly) const;
    QString cupResults(const QString& name) const;
    QString points(const QString& name) const;
    bool chosenPeriodTable(const QString& name, const QString& kind, const QString& period) const;

    Send send_;
    // Sign-ups made here, by request code and member.
    QSet<QString> signedUp_;
    // Members who forbade league games, by league ("LI" / "LK").
    QSet<QString> forbidden_;
};

}  // namespace kv::practice
