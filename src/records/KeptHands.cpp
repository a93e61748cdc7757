/*
 * Holds the hands the disk refused in memory, per game file, until WriteHandRecord takes them, and
 * answers reads as if they were already written. Save stores or replaces a hand, then calls
 * WriteAll, which writes each game's kept hands in ascending order. Within one game the first
 * failed write stops the rest. Places between the file's end and a kept hand get the NotKept
 * record and are listed once in newlyLost for TakeNewlyLost. Read, NotKept and HandCount merge the
 * in-memory map with the file, and the text functions build the notices that name such hands.
 */
#include "records/KeptHands.h"

#include "engine/GameFileName.h"
#include "records/HandRecordFile.h"

#include <algorithm>
#include <utility>

namespace kv {

void KeptHands::write(const QString& path, Game& game)
{
    // The map's order makes the first entry the smallest kept hand, so none of the places
    // whole+1..hand-1 is kept in this run. Writing in ascending order keeps each write at most one
    // past the file's end, as WriteHandRecord requires. Example: five records and kept hand 8 give
    // NotKept at 6 and 7, then hand 8 at its own offset.
    while (!game.kept.empty()) {
        const auto first = game.kept.begin();
        const int hand = first->first;
        // The file ends before the hand: the hands between went with an
        // earlier run of the program, lost whatever the disk does now. Each
        // place gets the record that holds no hand, so that the hand is
        // written at its own number.
        const int whole = HandRecordCount(path);
        // Naming comes before the writes, and `named` stops repeats, so a game retried after a
        // refused write names hands 6 and 7 only once.
        for (int lost = whole + 1; lost < hand; ++lost)
            if (game.named.insert(lost).second)
                game.newlyLost.append(lost);
        for (int lost = whole + 1; lost < hand; ++lost)
            if (!WriteHandRecord(path, lost, HandRecord::NotKept()))
                return;
        // A hand at or below whole is a rewrite in place; the two loops above then do nothing.
        if (!WriteHandRecord(path, hand, first->second))
            return;
        // The hand is erased only after its write succeeded. A failure leaves it and the game's
        // later hands kept for the next WriteAll.
        game.kept.erase(first);
    }
}

void KeptHands::Save(const QString& path, int hand, const HandRecord& record)
{
    if (hand < 1)
        return;
    // A second Save of the same hand replaces the kept record.
    games_[path].kept[hand] = record;
    // Another game's hands kept when it ended would otherwise wait for the
    // program's end, and a client killed meanwhile would lose them untold:
    // a write the disk takes is the first chance to put them in their places.
    WriteAll();
}

void KeptHands::WriteAll()
{
    for (auto& [path, game] : games_)
        write(path, game);
}

std::optional<HandRecord> KeptHands::Read(const QString& path, int hand) const
{
    // The kept copy wins over the file, so a rewritten hand still waiting reads as rewritten.
    if (const auto g = games_.find(path); g != games_.end())
        if (const auto k = g->second.kept.find(hand); k != g->second.kept.end())
            return k->second;
    std::optional<HandRecord> record = ReadHandRecord(path, hand);
    if (record && record->IsNotKept())
        return std::nullopt;
    return record;
}

bool KeptHands::NotKept(const QString& path, int hand) const
{
    if (hand < 1)
        return false;
    if (const auto g = games_.find(path); g != games_.end() && g->second.kept.count(hand))
        return false;
    // Past the file's end and not kept counts as lost, whatever number is asked.
    if (hand > HandRecordCount(path))
        return true;
    const std::optional<HandRecord> record = ReadHandRecord(path, hand);
    return record && record->IsNotKept();
}

int KeptHands::HandCount(const QString& path) const
{
    int hands = HandRecordCount(path);
    // The max covers kept hands past the file's end: a file of 5 records with hand 8 kept gives 8.
    if (const auto g = games_.find(path); g != games_.end() && !g->second.kept.empty())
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
    // exchange hands back the list and leaves it empty, so each lost hand is reported once while
    // `named` still remembers it.
    return std::exchange(g->second.newlyLost, {});
}

QString NamedHands(const QList<int>& hands)
{
    if (hands.isEmpty())
        return {};
    if (hands.size() == 1)
        return QStringLiteral("Ruka %1").arg(hands.first());
    QStringList first;
    // All hands but the last are joined by commas, and the last follows " i ": 6, 7, 8 give "Ruke
    // 6, 7 i 8".
    for (int i = 0; i + 1 < hands.size(); ++i)
        first.append(QString::number(hands[i]));
    return QStringLiteral("Ruke ") + first.join(QStringLiteral(", ")) + QStringLiteral(" i ")
           + QString::number(hands.last());
}

QString KeptHandsText(const QList<int>& hands, const QString& gameNumber, bool stillKept)
{
    if (hands.isEmpty())
        return {};
    // One hand takes the singular wording in both sentences; two or more take the plural.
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
    // "00042" gives "42". Digits that do not parse, the empty string among them, come back
    // unchanged.
    return ok ? QString::number(n) : digits;
}

}  // namespace kv
