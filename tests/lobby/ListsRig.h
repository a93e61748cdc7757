#pragma once
// The lobby's list updates on a club rig, and builders of the list records
// and messages the server sends.
#include "ClubRig.h"
#include "lobby/LobbyListUpdates.h"
#include "protocol/Codecs.h"

namespace kvtest {

// A players list record: state, category, name10, mark, rating, flag.
inline QString playerRecord(const QString& name, const QString& state = QStringLiteral("3"),
                            const QString& category = QStringLiteral("-"), const QString& mark = QStringLiteral(" "),
                            const QString& rating = QStringLiteral("0"), const QString& flag = QStringLiteral("0"))
{
    return state + category + kv::padRight(name, 10) + mark + rating + flag;
}

// An open table record.
inline QString tableRecord(const QString& first, const QString& second, const QString& seat, const QString& bule3,
                           const QString& refe, bool credit, const QString& key, const QString& states = QStringLiteral("33"),
                           const QString& categories = QStringLiteral("A-"))
{
    return kv::padRight(first, 10) + kv::padRight(second, 10) + states + categories
           + (credit ? QStringLiteral("1") : QStringLiteral("0")) + seat + bule3 + refe + key;
}

// A running game record: the game number (6 digits), bule (4), the three
// players' states and the kind, scores, categories, spectators.
inline QString gameRecord(const QStringList& names, int game, int bule, const QString& kind,
                          const QList<int>& scores = {0, 0, 0}, const QString& spectators = QStringLiteral("0"),
                          const QString& states = QStringLiteral("333"), const QString& categories = QStringLiteral("A-5"))
{
    QString r;
    for (const QString& n : names)
        r += kv::padRight(n, 10);
    for (int s : scores)
        r += kv::EncodeInt16(s);
    r += categories + spectators;
    r += kv::PackDigitPairs(QStringLiteral("%1%2").arg(game, 6, 10, QLatin1Char('0')).arg(bule, 4, 10, QLatin1Char('0'))
                            + states + kind);
    return r;
}

// The "AD" payload (after "AD").
inline QString gameAdd(const QStringList& names, int game, int bule, const QString& kind,
                       const QList<int>& scores = {0, 0, 0}, const QString& open = QStringLiteral("0"))
{
    QString r = kv::PackDigitPairs(QStringLiteral("%1").arg(game, 6, 10, QLatin1Char('0')));
    for (const QString& n : names)
        r += kv::padRight(n, 10);
    r += kv::PackDigitPairs(QStringLiteral("%1").arg(bule, 4, 10, QLatin1Char('0')));
    for (int s : scores)
        r += kv::EncodeInt16(s);
    r += kv::PackDigitPairs(kind + QStringLiteral("0"));
    r += QStringLiteral("3A3-35") + open;
    return r;
}

// The "G" payload.
inline QString scoreUpdate(int game, int bule, const QList<int>& scores, const QString& spectators)
{
    QString r = kv::PackDigitPairs(QStringLiteral("%1%2").arg(game, 6, 10, QLatin1Char('0')).arg(bule, 4, 10, QLatin1Char('0')));
    for (int s : scores)
        r += kv::EncodeInt16(s);
    return r + spectators;
}

// The lists' port: a member taken off goes through the club's presence
// handler, the periods are fixed.
struct ListsPort final : kv::LobbyListUpdatesPort {
    explicit ListsPort(kv::ClubDispatch& club) : club_(club) {}
    void RemoveMember(const QString& body) override { club_.HandlePlayerOffline(body); }
    QString LeagueCupPeriods() const override { return QStringLiteral("000000001126"); }
    QString WeeklyLeagueNumber() const override { return QStringLiteral("00000000" "0042"); }

private:
    kv::ClubDispatch& club_;
};

struct ListsRig : ClubRig {
    ListsPort listsPort{*club};
    kv::LobbyListUpdates lists{g, F9, club->s, view, listsPort};
};

}  // namespace kvtest
