#pragma once
// The club's side of the practice server outside a table: who is on line
// (every member's arrival and departure to all, the own entry to the member
// himself; a member logged in invisibly is told his own entry with state 7
// and is not shown to the others until he asks to become visible, when his
// visible entry goes to him and to all), chat to all and to one, off-line
// messages, the answers the member services give on request, the daily
// reminder after each login, and uploads of game records accepted and
// logged. Proposals and their answers are the lobby's (PracticeLobby). It
// trusts nothing it receives.
#include "platform/Text.h"

#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace kv::practice {

class PracticeClub {
public:
    struct Hooks {
        // The members logged in, in order of arrival.
        std::function<QStringList()> members;
        // Sends a message to a member; false when he is not on line.
        std::function<bool(const QString& name, const QString& message)> sendTo;
        // Whether an account of this name exists.
        std::function<bool(const QString& name)> accountExists;
        std::function<void(const QString& line)> log;
        // The self-rating digit a member chose ("0" when none).
        std::function<QString(const QString& name)> selfRating;
    };
    explicit PracticeClub(Hooks hooks) : hooks_(std::move(hooks)) {}

    // The daily reminder sent after each login ("o": the day's most active and
    // most successful players, Chr(254), the reminder text); empty: none.
    QString reminder = QString(ListSeparator()) + QStringLiteral("Server za vežbu ne vodi statistiku.");
    // Game records and hand records received, in order, as they came.
    QStringList uploads;

    // A member was welcomed (the welcome lists the others): the own entry to
    // him, his arrival to the others (unless he came `invisible`), his stored
    // off-line messages and the reminder.
    void memberArrived(const QString& name, bool invisible);
    // A member's connection ended: his departure to the others ("<<" when he
    // closed it himself, "* Konekcija" otherwise).
    void memberLeft(const QString& name, bool closedByMember);
    // A message from a member; true when it belonged to the club.
    bool onMessage(const QString& from, const QString& message);
    // A member who logged in invisibly becomes visible: his own entry, with
    // the state of a visible member, to him and to every member. False (and
    // nothing sent) when he is not invisible.
    bool becomeVisible(const QString& name);

    // The presence entry "E"/"K" body of a member: state, category, his
    // self-rating, mark flag and name.
    QString presenceBody(const QString& name) const;
    // A member's state digit as one member sees it: an invisible member's
    // "7" is for himself (`own`); everybody else sees the "3" every member
    // has, as the tables lists show each player.
    static QString stateSeen(bool invisible, bool own);
    // Whether a member logged in invisibly (the others' lists leave him out).
    bool isInvisible(const QString& name) const { return invisible_.contains(name); }

private:
    void chat(const QString& from, const QString& message);
    void privateLine(const QString& from, const QString& to, const QString& text);
    void offlineMessage(const QString& from, const QString& line);
    bool online(const QString& name) const;
    void send(const QString& to, const QString& message);
    void toOthers(const QString& from, const QString& message);
    void log(const QString& line) const;

    struct StoredMessage {
        QString from;
        QString when;
        QString text;
    };
    Hooks hooks_;
    QMap<QString, QList<StoredMessage>> mailbox_;
    QSet<QString> invisible_;
};

}  // namespace kv::practice
