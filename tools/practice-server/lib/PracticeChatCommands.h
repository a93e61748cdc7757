#pragma once
// The practice server's answers to the member requests the lobby's chat
// commands send and the club's side does not answer itself: the next-game
// status ("m"), the ignore list (add, remove, list; a private line to a
// member who ignores the sender is refused), comments on members, the
// complaint about an interrupted game ("a") and a sound sent to one member.
// It trusts nothing it receives.
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace kv::practice {

class PracticeChatCommands {
public:
    struct Hooks {
        // Sends a message to a member; false when he is not on line.
        std::function<bool(const QString& name, const QString& message)> sendTo;
        // Whether an account of this name exists.
        std::function<bool(const QString& name)> accountExists;
        std::function<void(const QString& line)> log;
    };
    explicit PracticeChatCommands(Hooks hooks) : hooks_(std::move(hooks)) {}

    // A message of a logged-in member; true when it was answered (or
    // refused) here, false to let the next handler have it.
    bool handle(const QString& from, const QString& message);

    // Whom `member` ignores, in the order added (tests).
    QStringList ignoredBy(const QString& member) const { return ignores_.value(member); }

private:
    void nextGameStatus(const QString& from, const QString& names);
    void ignoreAdd(const QString& from, const QString& name);
    void ignoreRemove(const QString& from, const QString& name);
    void ignoreList(const QString& from);
    void comment(const QString& from, const QString& rest);
    void complaint(const QString& from, const QString& number);
    void sound(const QString& from, const QString& rest);
    bool privateLineRefused(const QString& from, const QString& rest);
    bool exists(const QString& name) const;
    void send(const QString& to, const QString& message);

    Hooks hooks_;
    // Member -> the members he ignores.
    QMap<QString, QStringList> ignores_;
    // Comments kept, by "author|member".
    QMap<QString, QString> comments_;
    // Interrupted games complained about, by "member|game".
    QSet<QString> complaints_;
};

}  // namespace kv::practice
