// Three clients seat themselves with their announcements, deal, and bid
// random hands through the relay to a contract (up to the start of play or the
// declarer's win without play) or to all-pass, acting through their own
// buttons; after every step the three tables hold the same game.
#include "RelayHarness.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

using namespace kvtest;

namespace {

enum class Outcome { AllPassed, Play, NoFollower, Stuck };

// Acts for whoever is to act until the hand reaches play, the declarer's win
// without play, or all-pass; checks agreement after every step.
Outcome driveHand(RelayHarness& h, std::mt19937& rng, QStringList& trail)
{
    for (int step = 0; step < 200; ++step) {
        const QString d = h.disagreement();
        if (!d.isEmpty()) {
            ADD_FAILURE() << d.toStdString() << " after " << trail.join(QStringLiteral(", ")).toStdString();
            return Outcome::Stuck;
        }
        bool allOk = true, allPlay = true, allNoFollower = true;
        for (int s = 1; s <= 3; ++s) {
            const kv::TableEngine& e = *h.clients[s].engine;
            // Card play starts at once (16) and a hand without play is scored
            // at once (18, which also offers "OK").
            allOk = allOk && e.HandState[6] == 4 && e.Phase != 18;
            allPlay = allPlay && (e.Phase == 14 || e.Phase == 16);
            allNoFollower = allNoFollower && e.Phase == 18;
        }
        if (allOk)
            return Outcome::AllPassed;
        if (allPlay)
            return Outcome::Play;
        if (allNoFollower)
            return Outcome::NoFollower;

        const int seat = h.actingSeat();
        if (seat == 0) {
            // The declarer who confirmed the talon picks two cards to put away.
            for (int s = 1; s <= 3; ++s) {
                kv::TableEngine& e = *h.clients[s].engine;
                if (e.HandState[6] == 3 && e.L[0].Caption == QLatin1String("OK") && s == e.DeclarerSeat()) {
                    h.liftTwo(s, rng);
                    trail << QStringLiteral("%1:lift").arg(s);
                    break;
                }
            }
            if (h.actingSeat() == 0) {
                ADD_FAILURE() << "nobody can act after " << trail.join(QStringLiteral(", ")).toStdString();
                return Outcome::Stuck;
            }
            continue;
        }
        kv::TableEngine& e = *h.clients[seat].engine;
        std::vector<int> live;
        for (int i = 0; i <= 5; ++i)
            if (e.L[i].Enabled)
                live.push_back(i);
        // Passing more often than not keeps the auctions short and varied.
        int index = live[std::uniform_int_distribution<size_t>(0, live.size() - 1)(rng)];
        if (live.size() > 1 && live[0] == 0 && std::uniform_int_distribution<int>(0, 2)(rng) == 0)
            index = 0;
        trail << QStringLiteral("%1:%2").arg(seat).arg(e.L[index].Caption);
        h.press(seat, index);
        h.pump();
    }
    ADD_FAILURE() << "no end after " << trail.join(QStringLiteral(", ")).toStdString();
    return Outcome::Stuck;
}

}  // namespace

TEST(ThreeClientBidding, AnnouncementsCompleteTheTableAndTheFirstDealerDeals)
{
    for (int dealer = 1; dealer <= 3; ++dealer) {
        SCOPED_TRACE(dealer);
        RelayHarness h(90 + dealer, dealer, kv::Chr(11), RelayHarness::Seating::Announced);
        h.announce();
        h.pump();
        EXPECT_EQ(h.disagreement(), QString());
        for (int s = 1; s <= 3; ++s) {
            const auto& c = h.clients[s];
            EXPECT_EQ(c.g.table.ScrambleKey, QString(kv::Chr(11))) << "seat 1's key holds for all";
            EXPECT_EQ(c.engine->DealerSeat, dealer);
            EXPECT_EQ(c.engine->Phase, 2);
            EXPECT_EQ(c.engine->Igrac1[2].Caption, "Boris");
            EXPECT_TRUE(c.engine->TimerV.Enabled);
            EXPECT_TRUE(c.link->errors.isEmpty()) << c.link->errors.join('|').toStdString();
            // Only seat 1 reports the new table.
            EXPECT_EQ(c.link->requests.size(), s == 1 ? 1 : 0);
        }
        // Three announcements and one deal went through the relay.
        ASSERT_EQ(h.sent.size(), 4);
        EXPECT_EQ(h.sent[3][0], kv::Chr(3));
    }
}

TEST(ThreeClientBidding, TwoHundredRandomDealsAgreeAtEveryStep)
{
    std::map<Outcome, int> outcomes;
    std::map<QString, int> games;
    int talonTaken = 0, kontra = 0, rekontra = 0, naming = 0, calledIn = 0;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        const int dealer = int(seed % 3) + 1;
        RelayHarness h(seed * 7919u, dealer, kv::Chr(1 + seed % 20), RelayHarness::Seating::Announced);
        h.announce();
        h.pump();
        std::mt19937 rng(seed);
        QStringList trail;
        const Outcome o = driveHand(h, rng, trail);
        ++outcomes[o];
        if (o == Outcome::Stuck)
            break;
        for (int s = 1; s <= 3; ++s)
            ASSERT_TRUE(h.clients[s].link->errors.isEmpty()) << h.clients[s].link->errors.join('|').toStdString();
        const kv::TableEngine& e = *h.clients[1].engine;
        if (o == Outcome::AllPassed)
            continue;
        games[e.Izvestaj[1].Caption.section(' ', 0, 2)]++;
        talonTaken += e.DiscardedCards.size() == 2;
        naming += e.Izvestaj[1].Caption.startsWith(QStringLiteral("Igra se: igra ")) && e.HandState[4] <= 5;
        for (const auto& line : e.Izvestaj) {
            kontra += line.Caption.endsWith(QStringLiteral(": kontra"));
            rekontra += line.Caption.endsWith(QStringLiteral(": rekontra"));
            calledIn += line.Caption.endsWith(QStringLiteral(": zove"));
        }
        // The declarer's hand is ten cards again on every client.
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(h.clients[s].g.table.Hands[e.HandState[5]].size(), 10);
    }
    EXPECT_EQ(outcomes[Outcome::Stuck], 0);
    // The random bidding reaches every way the hand can go.
    EXPECT_GT(outcomes[Outcome::AllPassed], 0);
    EXPECT_GT(outcomes[Outcome::Play], 0);
    EXPECT_GT(outcomes[Outcome::NoFollower], 0);
    EXPECT_GT(talonTaken, 0);
    EXPECT_GT(naming, 0);
    EXPECT_GT(kontra, 0);
    EXPECT_GT(rekontra, 0);
    EXPECT_GT(calledIn, 0);
    EXPECT_GT(games[QStringLiteral("Igra se: igra")], 0);
}
