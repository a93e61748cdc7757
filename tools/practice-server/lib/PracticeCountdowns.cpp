/*
 * Stands in for the waiting clients at a game with practice partners. connectionLost records each
 * awaited member as he is lost, and once only partners and awaited players sit at the table it
 * starts one timer. runOut or memberLogsIn then breaks the game off through the resume, charged to
 * the member lastAway picks. The resume's broken and resumed signals drop a game's wait, so waits_
 * keeps only games still waiting. Timer ids let a timer that outlived its wait see that it no
 * longer applies.
 */
#include "PracticeCountdowns.h"

#include "PracticeProtocol.h"
#include "PracticeResume.h"
#include "PracticeTables.h"

#include <QTimer>
#include <algorithm>

namespace kv::practice {

PracticeCountdowns::PracticeCountdowns(PracticeTables& tables, PracticeResume& resume, Hooks hooks, QObject* parent)
    : QObject(parent), tables_(tables), resume_(resume), hooks_(std::move(hooks))
{
    // However the game ends (a member's report too), nothing is left to count.
    connect(&resume_, &PracticeResume::gameBroken, this, [this](int number) { waits_.erase(number); });
    connect(&resume_, &PracticeResume::gameResumed, this, [this](int number) { waits_.erase(number); });
}

void PracticeCountdowns::log(const QString& line) const
{
    if (hooks_.log)
        hooks_.log(QStringLiteral("countdown: ") + line);
}

bool PracticeCountdowns::counting(int gameNumber) const
{
    const auto it = waits_.find(gameNumber);
    // A wait can exist with no countdown: it records lost members while a member still at the
    // table counts down in his client.
    return it != waits_.end() && it->second.countdown != 0;
}

void PracticeCountdowns::connectionLost(const QString& name)
{
    const int number = tables_.tableOf(name);
    // tableOf gives 0 when the name sits at no table.
    if (!number || !resume_.waitsForPlayer(number))
        return;
    const QStringList awaited = resume_.awaited(number);
    if (!awaited.contains(name))
        return;
    // His seat still holds him here: the tables forget him after this.
    const QStringList players = tables_.tableState(number).players;
    const auto isPartner = [&](const QString& p) { return !p.isEmpty() && hooks_.isPartner && hooks_.isPartner(p); };
    Wait& w = waits_[number];
    // Once a partner has been seen at the game the flag stays set, so later losses there are
    // handled here too.
    w.withPartners = w.withPartners || std::any_of(players.begin(), players.end(), isPartner);
    if (!w.withPartners) {
        waits_.erase(number);  // its members count, and resume it
        return;
    }
    // Moving the name to the end keeps lost ordered by latest loss with no duplicates, e.g. lost
    // A, B, then A again gives B, A.
    w.lost.removeAll(name);
    w.lost << name;
    // A member still at the table counts down in his client.
    for (const QString& p : players)
        if (!p.isEmpty() && !awaited.contains(p) && !isPartner(p))
            return;
    // Only one countdown runs per game, and a later loss does not restart it.
    if (w.countdown != 0)
        return;
    const int ms = std::max(0, hooks_.countdownMs ? hooks_.countdownMs() : 0);
    // Ids only grow, so a timer left from an erased wait never matches a newer wait's id in
    // runOut.
    w.countdown = nextCountdown_++;
    // The timer's context is timers_, so the timer goes when this object goes.
    QTimer::singleShot(ms, &timers_, [this, number, id = w.countdown] { runOut(number, id); });
    log(QStringLiteral("game %1 waits for %2 with only partners at it: broken off in %3 ms unless it ends before")
            .arg(sixDigits(number), awaited.join(QStringLiteral(", ")))
            .arg(ms));
}

void PracticeCountdowns::runOut(int gameNumber, int countdown)
{
    const auto it = waits_.find(gameNumber);
    // A missing wait or another id means the game ended, or its wait was replaced, after this
    // timer started.
    if (it == waits_.end() || it->second.countdown != countdown)
        return;
    it->second.countdown = 0;
    // Charged to the latest lost member who is still awaited, or to nobody (empty) when none is.
    breakOff(gameNumber, lastAway(gameNumber, QString()), QStringLiteral("its countdown ran out"));
}

void PracticeCountdowns::memberLogsIn(const QString& name)
{
    QList<int> games;
    // Games are collected first because breakOff erases from waits_, which this loop walks.
    for (const auto& [number, w] : waits_)
        if (w.lost.contains(name) && resume_.awaited(number).contains(name))
            games << number;
    for (const int number : games) {
        const QString away = lastAway(number, name);
        // With no other awaited member lost, the one logging in is charged.
        breakOff(number, away.isEmpty() ? name : away, name + QStringLiteral(" logs in again, the partners resume nothing"));
    }
}

QString PracticeCountdowns::lastAway(int gameNumber, const QString& except) const
{
    const auto it = waits_.find(gameNumber);
    if (it == waits_.end())
        return {};
    const QStringList awaited = resume_.awaited(gameNumber);
    // Walks back from the latest loss, skipping members the resume no longer awaits.
    for (auto n = it->second.lost.crbegin(); n != it->second.lost.crend(); ++n)
        if (*n != except && awaited.contains(*n))
            return *n;
    return {};
}

void PracticeCountdowns::breakOff(int gameNumber, const QString& charged, const QString& why)
{
    log(QStringLiteral("game %1: %2").arg(sixDigits(gameNumber), why));
    // Erased before the resume is told, so nothing here still counts for the game while it is
    // broken off.
    waits_.erase(gameNumber);
    resume_.breakOff(gameNumber, charged);
}

}  // namespace kv::practice
