#include "records/KeptHands.h"

#include "engine/GameFileName.h"
#include "records/HandRecordFile.h"

#include <algorithm>
#include <utility>

namespace kv {

int KeptHands::recordOf(const Game& game, int hand)
{
    int record = hand;
    for (const Lost& l : game.lost) {
        if (hand >= l.first && hand < l.first + l.count)
            return 0;
        if (hand >= l.first + l.count)
            record -= l.count;
    }
    return record;
}

void KeptHands::write(const QString& path, Game& game)
{
    while (!game.kept.empty()) {
        const auto first = game.kept.begin();
        const int hand = first->first;
        int record = recordOf(game, hand);
        if (record < 1) {
            // A lost hand met again (the table rewrote it): nothing to hold it.
            game.kept.erase(first);
            continue;
        }
        const int whole = HandRecordCount(path);
        if (record > whole + 1) {
            // The file lacks the hands between: they went with an earlier
            // run of the program. This hand takes the place after the last.
            const int missing = record - whole - 1;
            game.lost.append({hand - missing, missing});
            for (int h = hand - missing; h < hand; ++h)
                game.newlyLost.append(h);
            record = whole + 1;
        }
        if (!WriteHandRecord(path, record, first->second))
            return;
        game.kept.erase(first);
    }
}

void KeptHands::Save(const QString& path, int hand, const HandRecord& record)
{
    if (hand < 1)
        return;
    Game& game = games_[path];
    game.kept[hand] = record;
    write(path, game);
}

void KeptHands::WriteAll()
{
    for (auto& [path, game] : games_)
        write(path, game);
}

std::optional<HandRecord> KeptHands::Read(const QString& path, int hand) const
{
    const auto g = games_.find(path);
    if (g == games_.end())
        return ReadHandRecord(path, hand);
    if (const auto k = g->second.kept.find(hand); k != g->second.kept.end())
        return k->second;
    const int record = recordOf(g->second, hand);
    if (record < 1)
        return std::nullopt;
    return ReadHandRecord(path, record);
}

int KeptHands::HandCount(const QString& path) const
{
    const auto g = games_.find(path);
    int hands = HandRecordCount(path);
    if (g == games_.end())
        return hands;
    for (const Lost& l : g->second.lost)
        hands += l.count;
    if (!g->second.kept.empty())
        hands = std::max(hands, g->second.kept.rbegin()->first);
    return hands;
}

QList<int> KeptHands::Kept(const QString& path) const
{
    QList<int> hands;
    if (const auto g = games_.find(path); g != games_.end())
        for (const auto& k : g->second.kept)
            hands.append(k.first);
    return hands;
}

QStringList KeptHands::GamesWithKeptHands() const
{
    QStringList paths;
    for (const auto& [path, game] : games_)
        if (!game.kept.empty())
            paths.append(path);
    return paths;
}

QList<int> KeptHands::TakeNewlyLost(const QString& path)
{
    const auto g = games_.find(path);
    if (g == games_.end())
        return {};
    return std::exchange(g->second.newlyLost, {});
}

QString NamedHands(const QList<int>& hands)
{
    if (hands.isEmpty())
        return {};
    if (hands.size() == 1)
        return QStringLiteral("Ruka %1").arg(hands.first());
    QStringList first;
    for (int i = 0; i + 1 < hands.size(); ++i)
        first.append(QString::number(hands[i]));
    return QStringLiteral("Ruke ") + first.join(QStringLiteral(", ")) + QStringLiteral(" i ")
           + QString::number(hands.last());
}

QString KeptHandsText(const QList<int>& hands, const QString& gameNumber, bool stillKept)
{
    if (hands.isEmpty())
        return {};
    const bool one = hands.size() == 1;
    QString text = NamedHands(hands);
    if (!gameNumber.isEmpty())
        text += QStringLiteral(" partije ") + gameNumber;
    text += one ? QStringLiteral(" nije upisana: disk je ne prima.") : QStringLiteral(" nisu upisane: disk ih ne prima.");
    if (stillKept)
        text += one ? QStringLiteral(" Čuva se dok se na disku ne oslobodi mesto.")
                    : QStringLiteral(" Čuvaju se dok se na disku ne oslobodi mesto.");
    return text;
}

QString LostHandsText(const QList<int>& hands)
{
    if (hands.isEmpty())
        return {};
    return NamedHands(hands)
           + (hands.size() == 1 ? QStringLiteral(" ove partije nije sačuvana: program je zatvoren pre nego što je upisana.")
                                : QStringLiteral(" ove partije nisu sačuvane: program je zatvoren pre nego što su upisane."));
}

QString GameNumberOf(const QString& gameFileName)
{
    const QString digits = ParseGameFileName(gameFileName).GameNumber;
    bool ok = false;
    const qint64 n = digits.toLongLong(&ok);
    return ok ? QString::number(n) : digits;
}

}  // namespace kv
