// A second game in the same three clients over loopback: the first game's
// last hand had a discard and the game was ended by agreement before the
// hand's "OK"; seated again from the lobby, the three play the next game's
// first hand, with a discard, to its end and hold one score sheet.
#include "TableE2E.h"
#include "table/ui/QuestionPanel.h"
#include "shell/ui/PictureButton.h"

#include <QMenu>

namespace {

using namespace kvtest::e2e;

class NextGameE2E : public TableE2EBase {
public:
    const QStringList names{QStringLiteral("Ana"), QStringLiteral("Bora"), QStringLiteral("Ceca")};

    // The server seats the three, who are in the lobby, at a new game; the
    // first hand is dealt at every table.
    int seat(int bule)
    {
        // The server has let the three leave their last table.
        EXPECT_TRUE(kvtest::waitUntil([&] {
            for (const QString& n : names)
                if (server->tables().tableOf(n) != 0)
                    return false;
            return true;
        }, 10000)) << trace();
        const int game = server->seatTable(names, bule, 0);
        EXPECT_GT(game, 0);
        EXPECT_TRUE(kvtest::waitUntil([&] {
            for (int s = 1; s <= 3; ++s)
                if (players[s].g().session.CurrentGameId.toInt() != game || !firstHandDealt())
                    return false;
            return true;
        }, 15000)) << trace();
        return game;
    }

    bool allInLobby() const
    {
        for (int s = 1; s <= 3; ++s) {
            const Member& m = players[s];
            QWidget* lobby = m.client->accountView.existingLobbyWindow();
            if (m.g().session.IsAtTable || !lobby || !lobby->isVisible() || m.table()->isVisible())
                return false;
        }
        return true;
    }

    // Plays the hand being dealt to its end with a bid won with the talon:
    // the first to call bids, the others pass, the declarer takes the talon
    // and puts two cards away; the rest as the fixture plays. False when the
    // table stops; `discarded` tells whether the discard was made.
    bool playHandWithADiscard(std::mt19937& rng, HandLog& hand)
    {
        QElapsedTimer clock;
        clock.start();
        while (!allOfferHandEnd()) {
            if (clock.elapsed() > playLimitMs())
                return false;
            if (hand.discarded && !discardTaken())
                return false;
            if (!bidOrPass() && !act(rng, hand))
                kvtest::spinEventsFor(10);
            kvtest::spinEventsFor(2);
        }
        return true;
    }

    // After the declarer's discard every table takes it: all three hold the
    // two cards he put away within a while.
    bool discardTaken()
    {
        return kvtest::waitUntil([&] {
            const QString& cards = players[1].engine().DiscardedCards;
            for (int s = 1; s <= 3; ++s)
                if (players[s].engine().DiscardedCards.size() != 2 || players[s].engine().DiscardedCards != cards)
                    return false;
            return true;
        }, 20000);
    }

    // In the bidding, the first call of the hand is the lowest bid; every
    // later one passes.
    bool bidOrPass()
    {
        for (int s = 1; s <= 3; ++s) {
            Member& m = players[s];
            const kv::TableEngine& e = m.engine();
            QWidget* pass = m.table()->callButton(0);
            if (e.Phase != 2 || e.L[0].Caption != QLatin1String("Dalje") || !pass->isVisible() || !pass->isEnabled())
                continue;
            bool bid = false;
            for (int i = 1; i <= 3; ++i)
                bid = bid || (!e.Igrac[i].Caption.isEmpty() && e.Igrac[i].Caption[0].isDigit());
            m.press(bid ? pass : m.table()->callButton(1));
            return true;
        }
        return false;
    }
};

TEST_F(NextGameE2E, AfterAGameEndedByAgreementWithADiscardInItsLastHandTheNextGamesFirstHandIsPlayedToItsEnd)
{
    for (int s = 1; s <= 3; ++s) {
        join(players[s], names[s - 1], 4100 + s);
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_GT(seat(30), 0);
    std::mt19937 rng(7);
    HandLog first;
    ASSERT_TRUE(playHandWithADiscard(rng, first)) << trace();
    ASSERT_TRUE(first.discarded);

    // Before anyone's "OK", Bora proposes the end; Ceca and Ana accept.
    ASSERT_TRUE(chooseFromTableMenu(players[2], QStringLiteral("Predloži ZAVRŠETAK partije"))) << trace();
    ASSERT_TRUE(answer(players[3], QStringLiteral("Prihvatate završetak:"), true)) << trace();
    ASSERT_TRUE(answer(players[1], QStringLiteral("Prihvatate završetak:"), true)) << trace();
    ASSERT_TRUE(kvtest::waitUntil([&] { return allInLobby(); }, 10000)) << trace();

    const int second = seat(30);
    ASSERT_GT(second, 0);
    HandLog next;
    ASSERT_TRUE(playHandWithADiscard(rng, next)) << "the next game's first hand stopped" << trace();
    EXPECT_TRUE(next.discarded);
    for (int s = 2; s <= 3; ++s)
        EXPECT_EQ(settledDifference(players[1], players[s], false), QString()) << trace();
    // The hand was scored: the sheet holds more than the game's opening rows.
    EXPECT_GT(players[1].engine().ScoreRowsWritten, 0);
}

}  // namespace
