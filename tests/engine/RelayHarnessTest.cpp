// Three clients deal the same hand through the relay and open the bidding.
#include "RelayHarness.h"

#include <gtest/gtest.h>

#include <set>

using namespace kvtest;

TEST(RelayHarness, ThreeClientsDealTheSameHandAndOpenTheBidding)
{
    for (int dealer = 1; dealer <= 3; ++dealer) {
        SCOPED_TRACE(dealer);
        RelayHarness h(20261214u + dealer, dealer, kv::Chr(7));
        h.startFirstHand();
        // Only the dealer shuffled and sent the first deal, scrambled.
        ASSERT_EQ(h.sent.size(), 1);
        EXPECT_EQ(h.sent[0].size(), 33);
        EXPECT_EQ(h.sent[0][0], kv::Chr(3));
        const kv::TableEngine& d = *h.clients[dealer].engine;
        EXPECT_NE(h.sent[0].mid(1), d.DealtDeck) << "the deck travels scrambled";
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(h.clients[s].engine->Phase, s == dealer ? 2 : 1);

        h.pump();

        const int firstBidder = dealer % 3 + 1;
        for (int s = 1; s <= 3; ++s) {
            SCOPED_TRACE(s);
            kv::TableEngine& e = *h.clients[s].engine;
            EXPECT_EQ(e.DealtDeck, d.DealtDeck);
            EXPECT_EQ(e.Talon, d.Talon);
            EXPECT_EQ(e.DealRecord, d.DealRecord);
            for (int seat = 1; seat <= 3; ++seat) {
                EXPECT_EQ(h.clients[s].g.table.Hands[seat], h.clients[dealer].g.table.Hands[seat]);
                EXPECT_EQ(e.Igrac[seat].Caption, "_");
            }
            EXPECT_EQ(e.Phase, 2);
            EXPECT_EQ(e.SeatToAct, firstBidder);
            EXPECT_EQ(e.PlayOrder, kv::TableEngine::PlayOrderFor(dealer));
            EXPECT_TRUE(e.frmMenu.Meni3.Enabled);
            EXPECT_TRUE(e.Igrac1[dealer].FontUnderline);
            // The level-2 offer; only the first bidder's buttons are live.
            EXPECT_EQ(e.L[0].Caption, "Dalje");
            EXPECT_EQ(e.L[1].Caption, "2");
            EXPECT_EQ(e.L[4].Caption, "Sans");
            for (int i = 0; i <= 4; ++i)
                EXPECT_EQ(e.L[i].Enabled, s == firstBidder) << i;
            EXPECT_EQ(e.Moze, s == firstBidder ? kv::TurnLight::MyTurn : kv::TurnLight::OtherTurn);
            // The own hand is shown: ten face-up cards of that seat.
            for (int i = 1; i <= 10; ++i) {
                EXPECT_TRUE(e.P[i].Visible);
                EXPECT_EQ(e.P[i].Face, kv::Asc(h.clients[s].g.table.Hands[s][i - 1]) - 48);
            }
        }
        // Each card exactly once: three hands of ten and the talon.
        const QString all = d.DealRecord;
        ASSERT_EQ(all.size(), 32);
        std::set<int> codes;
        for (QChar c : all)
            codes.insert(kv::Asc(c));
        EXPECT_EQ(codes.size(), 32u);
        EXPECT_EQ(*codes.begin(), 48);
        EXPECT_EQ(*codes.rbegin(), 79);
    }
}

TEST(RelayHarness, ShortOrEmptyDealMessagesDoNotFault)
{
    // A deck that is not the 32 cards is dropped and reported; the client
    // waits in phase 1 for a good one.
    for (const QString& payload : {QString(), QStringLiteral("0123"), QString(40, kv::Chr(255))}) {
        RelayHarness h(5, 1, kv::Chr(3));
        auto& e = *h.clients[2].engine;
        e.PlayOrder = QStringLiteral("231");
        e.Phase = 1;
        e.HandleTableRelayMessage(QString(kv::Chr(3)) + payload);
        EXPECT_EQ(e.Phase, 1);
        EXPECT_TRUE(e.DealtDeck.isEmpty());
        ASSERT_EQ(h.clients[2].link->errors.size(), 1);
        EXPECT_TRUE(h.clients[2].link->errors[0].startsWith("7 2 000042 3 deck"));
        e.HandleTableRelayMessage(QString());
    }
    // Not at the table: the relay is ignored.
    RelayHarness h(5, 1, kv::Chr(3));
    auto& e = *h.clients[2].engine;
    h.clients[2].g.session.IsAtTable = false;
    e.Phase = 1;
    e.HandleTableRelayMessage(QString(kv::Chr(3)) + QString(32, kv::Chr(60)));
    EXPECT_EQ(e.Phase, 1);
}
