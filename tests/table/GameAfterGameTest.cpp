// The same four tables, a second game after the first: three players and a
// spectator play seeded pairs of games, the first ended in every way a game
// ends, the second played whole. No move of the second game is refused, the
// four tables hold one score sheet after each of its hands, and while the
// spectator follows a hand his table shows the hand as the watched player's
// does after every move.
#include "NextGameRig.h"

#include <gtest/gtest.h>

#include <iostream>

using namespace kvtest;

namespace {

// What a spectator following a hand shows as the watched player does.
QString HandDifference(const kv::TableEngine& spectator, const kv::TableEngine& player)
{
    if (spectator.DealerSeat != player.DealerSeat)
        return QStringLiteral("DealerSeat");
    if (spectator.PlayOrder != player.PlayOrder)
        return QStringLiteral("PlayOrder");
    if (spectator.Phase != player.Phase)
        return QStringLiteral("Phase");
    if (spectator.SeatToAct != player.SeatToAct)
        return QStringLiteral("SeatToAct");
    if (spectator.DealRecord != player.DealRecord)
        return QStringLiteral("DealRecord");
    if (spectator.TrickRecords != player.TrickRecords)
        return QStringLiteral("TrickRecords");
    for (int s = 1; s <= 3; ++s)
        if (spectator.Igrac[s].Caption != player.Igrac[s].Caption)
            return QStringLiteral("Igrac(%1)").arg(s);
    return {};
}

struct PairResult {
    int hands = 0;
    int followedMoves = 0;
    int spectatorSheets = 0;
    QString failure;
};

PairResult PlayPair(std::uint32_t seed, GameEndWay way)
{
    PairResult r;
    const int watched = 1 + int(seed % 3);
    GameAfterGame t(seed, watched);
    t.stageHand = 1 + int(seed / 9 % 2);
    t.startGame(1, FirstGameBule(way), 2);
    if (!t.endGame(way)) {
        r.failure = QStringLiteral("the first game: ") + t.failure;
        return r;
    }
    QStringList errorsBefore[4];
    for (int s = 1; s <= 3; ++s)
        errorsBefore[s] = t.h.clients[s].link->errors;
    const qsizetype spectatorErrors = t.spectator->sink.errors.size();

    t.startGame(2, 20, 2);
    Watcher& w = *t.spectator;
    const RelayHarness::Client& player = t.h.clients[watched];
    int checkedHand = 0;
    // The deal from which the spectator followed the table (-1: not yet).
    int followedFrom = -1;
    for (int i = 0; i < 20000 && r.failure.isEmpty(); ++i) {
        kv::TableEngine& e1 = t.p(1);
        if (e1.Kraj.Visible)
            break;
        if (HandIsOver(e1) && checkedHand < t.hand()) {
            checkedHand = t.hand();
            ++r.hands;
            for (int s = 2; s <= 3 && r.failure.isEmpty(); ++s) {
                const QString d = SheetDifference(t.p(s), t.h.clients[s].g, e1, t.h.clients[1].g);
                if (!d.isEmpty())
                    r.failure = QStringLiteral("seat %1's %2 after hand %3").arg(s).arg(d).arg(t.hand());
            }
            if (w.following() && followedFrom >= 0 && followedFrom <= t.hand()) {
                ++r.spectatorSheets;
                const QString d = SheetDifference(*w.engine, w.g, e1, t.h.clients[1].g);
                if (!d.isEmpty())
                    r.failure = QStringLiteral("the spectator's %1 after hand %2").arg(d).arg(t.hand());
            }
        }
        const bool move = !HandIsOver(e1);
        if (!t.step()) {
            r.failure = t.failure;
            break;
        }
        if (followedFrom < 0 && w.following())
            followedFrom = t.hand() + (HandIsOver(t.p(1)) ? 1 : 0);
        if (move && w.following() && followedFrom >= 0 && followedFrom <= t.hand()) {
            ++r.followedMoves;
            const QString d = HandDifference(*w.engine, *player.engine);
            if (!d.isEmpty())
                r.failure = QStringLiteral("the spectator's %1 in hand %2, move %3").arg(d).arg(t.hand()).arg(t.moves);
        }
    }
    if (r.failure.isEmpty() && !t.p(1).Kraj.Visible)
        r.failure = QStringLiteral("the second game did not end");
    // Every relay of the second game was taken: a refused one is reported
    // to the server, and named here whatever else went wrong.
    for (int s = 1; s <= 3; ++s)
        if (t.h.clients[s].link->errors != errorsBefore[s])
            r.failure += QStringLiteral("; seat %1 refused: ").arg(s)
                         + t.h.clients[s].link->errors.mid(errorsBefore[s].size()).join(QStringLiteral(" | "));
    if (w.sink.errors.size() != spectatorErrors)
        r.failure += QStringLiteral("; the spectator refused: ")
                     + w.sink.errors.mid(spectatorErrors).join(QStringLiteral(" | "));
    return r;
}

}  // namespace

TEST(GameAfterGame, TheSecondGameIsPlayedWholeAlikeAtEveryTableAfterAnyEndOfTheFirst)
{
    int hands = 0, followedMoves = 0, spectatorSheets = 0;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        const GameEndWay way = kEveryGameEnd[seed % std::size(kEveryGameEnd)];
        const PairResult r = PlayPair(seed, way);
        ASSERT_TRUE(r.failure.isEmpty()) << "seed " << seed << ", " << GameEndName(way) << ": "
                                         << r.failure.toStdString();
        hands += r.hands;
        followedMoves += r.followedMoves;
        spectatorSheets += r.spectatorSheets;
    }
    std::cout << "second games' hands " << hands << ", moves followed by the spectator " << followedMoves
              << ", his sheets compared " << spectatorSheets << "\n";
    EXPECT_GT(followedMoves, 1000);
    EXPECT_GT(spectatorSheets, 200);
}
