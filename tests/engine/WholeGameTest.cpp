// Three clients play whole games through the relay, hand after hand: random
// calls on the buttons, random legal cards, "OK" after each hand and the
// dealer's next deal. After every step the three tables agree; after every
// hand the score sheets are identical and the bule accounts moved as the
// scoring rules say; every game is played until its last hand is scored.
#include "RelayHarness.h"
#include "SeededGame.h"

#include "engine/ScoreRow.h"

#include <gtest/gtest.h>

#include <random>

using namespace kvtest;

namespace {

// The state that must be the same on every client at every step.
QString playDisagreement(const RelayHarness& h)
{
    const kv::TableEngine& a = *h.clients[1].engine;
    const kv::Globals& ga = h.clients[1].g;
    for (int s = 2; s <= 3; ++s) {
        const kv::TableEngine& b = *h.clients[s].engine;
        const kv::Globals& gb = h.clients[s].g;
        auto differs = [&](const char* what) { return QStringLiteral("client %1 differs in %2").arg(s).arg(what); };
        if (a.Phase != b.Phase)
            return differs("Phase");
        if (a.SeatToAct != b.SeatToAct)
            return differs("SeatToAct");
        if (a.PlayOrder != b.PlayOrder)
            return differs("PlayOrder");
        if (a.DealerSeat != b.DealerSeat)
            return differs("DealerSeat");
        for (int i : {1, 3, 4, 5, 9, 10, 12, 15, 16})
            if (a.HandState[i] != b.HandState[i])
                return differs(qPrintable(QStringLiteral("HandState(%1)").arg(i)));
        if (a.TricksPlayed != b.TricksPlayed)
            return differs("TricksPlayed");
        if (a.TrickRecords != b.TrickRecords)
            return differs("TrickRecords");
        if (a.FollowState != b.FollowState)
            return differs("FollowState");
        for (int i = 1; i <= 3; ++i) {
            if (a.Igrac[i].Caption != b.Igrac[i].Caption)
                return differs("Igrac");
            if (ga.table.Hands[i].size() == 10 && gb.table.Hands[i].size() == 10 && ga.table.Hands[i] != gb.table.Hands[i])
                return differs("Hands");
        }
        if (ga.table.ScoreSheet != gb.table.ScoreSheet)
            return differs("ScoreSheet");
        if (ga.table.SeatBule != gb.table.SeatBule)
            return differs("SeatBule");
        if (ga.table.RefeMarks != gb.table.RefeMarks)
            return differs("RefeMarks");
        if (a.HandValue != b.HandValue)
            return differs("HandValue");
        if (a.Kraj.Visible != b.Kraj.Visible)
            return differs("Kraj");
    }
    return {};
}

// Starts a game of `bule` per player and `refe` refe on every client.
void newGame(RelayHarness& h, int bule, int refe)
{
    for (int s = 1; s <= 3; ++s) {
        auto& c = h.clients[s];
        const QString block = QStringLiteral("00001") + QString::number(bule).rightJustified(3, QLatin1Char('0'))
            + QStringLiteral("0000");
        c.g.table.ScoreSheet = block.repeated(3).repeated(2);
        c.g.table.SeatBule = {0, -bule, -bule, -bule};
        c.g.table.RefeMarks = QStringLiteral("000000") + QString::number(refe);
        c.engine->RefeLeft = refe;
    }
}

struct GameStats {
    int hands = 0;
    int played = 0;      // hands with card play
    int claims = 0;
    int allPassed = 0;
    int unplayed = 0;    // scored without card play
    int fallsOfDeclarer = 0;
    bool finished = false;
};

// What the accounts must do in one scored hand, from the engine's flags.
void checkBuleMoves(const kv::TableEngine& e, const std::array<int, 4>& before, const std::array<int, 4>& after)
{
    std::array<int, 4> expected = before;
    const int declarer = e.HandState[5];
    expected[declarer] += e.ScoreRowSeatFlags[3] ? e.HandValue : -e.HandValue;
    for (int k = 1; k <= 2; ++k) {
        const int d = e.DefenderOrder.mid(k - 1, 1).toInt();
        if (!e.ScoreRowSeatFlags[k])
            expected[d] -= e.HandValue;
    }
    EXPECT_EQ(after, expected);
}

// Plays one game to its end (or `maxHands`); true when nothing went wrong.
bool playGame(RelayHarness& h, std::mt19937& rng, int maxHands, GameStats& stats)
{
    h.startFirstHand();
    h.pump();
    std::array<int, 4> buleAtStart = h.clients[1].g.table.SeatBule;
    int lastDealer = h.clients[1].engine->DealerSeat;
    bool playedThisHand = false;

    for (int step = 0; step < maxHands * 400; ++step) {
        const QString d = playDisagreement(h);
        if (!d.isEmpty()) {
            ADD_FAILURE() << d.toStdString() << " in hand " << stats.hands + 1;
            return false;
        }
        kv::TableEngine& e1 = *h.clients[1].engine;

        // The hand is over: scored (18) or all passed (the "OK" offer).
        if (HandIsOver(e1)) {
            ++stats.hands;
            const auto& bule = h.clients[1].g.table.SeatBule;
            if (e1.Phase == 18) {
                const bool refeInstead = e1.HandState[4] == 2 && e1.FollowState[1] != 3 && e1.FollowState[2] != 3
                    && e1.HandState[9] == 0 && !e1.UnderRefe && bule == buleAtStart;
                if (!refeInstead)
                    checkBuleMoves(e1, buleAtStart, bule);
                if (!playedThisHand)
                    ++stats.unplayed;
                if (!e1.ScoreRowSeatFlags[3])
                    ++stats.fallsOfDeclarer;
                if (e1.HandState[15] == 1)
                    ++stats.claims;
            } else {
                EXPECT_EQ(bule, buleAtStart) << "an all-pass moves no account";
                ++stats.allPassed;
            }
            // The accounts are what the sheet's totals say, and the bule in
            // play only reach zero with the last hand.
            const QString& sheet = h.clients[1].g.table.ScoreSheet;
            const QString totals = sheet.right(36);
            const std::vector<int> values = kv::score::RowValues(totals);
            EXPECT_EQ(values[4], bule[1]);
            EXPECT_EQ(values[7], bule[2]);
            EXPECT_EQ(values[1], bule[3]);
            const int sum = bule[1] + bule[2] + bule[3];
            EXPECT_LE(sum, 0);
            EXPECT_EQ(sum == 0, e1.HandState[12] == 1);
            if (e1.Kraj.Visible) {
                EXPECT_EQ(sum, 0);
                stats.finished = true;
                return !::testing::Test::HasFailure();
            }
            if (stats.hands >= maxHands)
                return !::testing::Test::HasFailure();

            // Every player confirms; the dealer of this hand deals the next.
            for (int s = 1; s <= 3; ++s) {
                h.pump();
                h.press(s, 0);
                h.pump();
            }
            kv::TableEngine& n = *h.clients[1].engine;
            if (n.Phase != 2 || n.DealerSeat != lastDealer % 3 + 1) {
                ADD_FAILURE() << "no next deal after hand " << stats.hands << " (phase " << n.Phase << ")";
                return false;
            }
            lastDealer = n.DealerSeat;
            buleAtStart = h.clients[1].g.table.SeatBule;
            playedThisHand = false;
            continue;
        }

        if (e1.Phase == 16) {
            playedThisHand = true;
            if (e1.TricksPlayed == 0 && e1.HandStep() == 1)
                ++stats.played;
        }
        const QString error = PlaySeededMove(h, rng);
        if (!error.isEmpty()) {
            ADD_FAILURE() << error.toStdString();
            return false;
        }
    }
    ADD_FAILURE() << "the game did not end";
    return false;
}

}  // namespace

TEST(WholeGame, ThousandRandomHandsAgreeAndEveryGameEnds)
{
    GameStats total;
    int games = 0;
    for (std::uint32_t seed = 1; total.hands < 1000; ++seed) {
        SCOPED_TRACE(seed);
        RelayHarness h(seed * 7919u, int(seed % 3) + 1, kv::Chr(int(seed % 20) + 1));
        newGame(h, 20, 2);
        std::mt19937 rng(seed);
        GameStats stats;
        ASSERT_TRUE(playGame(h, rng, 400, stats));
        EXPECT_TRUE(stats.finished) << "the game's bule were not played off in " << stats.hands << " hands";
        for (int s = 1; s <= 3; ++s)
            EXPECT_TRUE(h.clients[s].link->errors.isEmpty()) << h.clients[s].link->errors.join(" | ").toStdString();
        total.hands += stats.hands;
        total.played += stats.played;
        total.claims += stats.claims;
        total.allPassed += stats.allPassed;
        total.unplayed += stats.unplayed;
        total.fallsOfDeclarer += stats.fallsOfDeclarer;
        ++games;
    }
    // The random games reach every way a hand can end.
    EXPECT_GT(total.played, 100);
    EXPECT_GT(total.claims, 0);
    EXPECT_GT(total.allPassed, 0);
    EXPECT_GT(total.unplayed, 0);
    EXPECT_GT(total.fallsOfDeclarer, 0);
    std::printf("%d games, %d hands: %d played, %d claims, %d all passed, %d without play, %d declarer falls\n",
                games, total.hands, total.played, total.claims, total.allPassed, total.unplayed,
                total.fallsOfDeclarer);
}
