// The new-hand reset, the dealer's later deal, the think clocks and the
// open-hand grids.
#include "PlayFixture.h"

#include "protocol/Codecs.h"

#include <gtest/gtest.h>

using namespace kvtest;
using kv::Chr;

TEST(NewHand, ResetAdvancesTheDealerAndClearsTheHand)
{
    struct Case {
        int before, after;
    } cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 1}, {7, 1}};
    for (const Case& c : cases) {
        PlayRig rig(2);
        auto& e = rig.e();
        e.DealerSeat = c.before;
        // HandState 1 to 15 get non-zero values so their clearing shows, and slot 16 is checked to
        // survive.
        for (int i = 1; i <= 16; ++i)
            e.HandState[i] = i;
        e.TrickRecords[4] = QStringLiteral("1ABC2");
        e.TrickCards[2] = QStringLiteral("A");
        e.TrickCardBySeat[3] = QStringLiteral("B");
        e.FallTakenOver = QStringLiteral("1");
        e.HandScored = true;
        e.Grid2[2].cell(3, 0).Picture = 5;
        e.Odneto.Visible = true;
        e.Odneto.cell(2, 0).Text = QStringLiteral("3.");
        e.frmMenu.mnPreuzmiPad.Enabled = true;
        e.Picture1.Visible = false;
        // Run on seat 2, which must not send the score request.
        e.ResetTableForNewHand();
        EXPECT_EQ(e.DealerSeat, c.after);
        for (int i = 1; i <= 15; ++i)
            EXPECT_EQ(e.HandState[i], 0) << i;
        EXPECT_EQ(e.HandState[16], 16) << "the last trick's winner is kept";
        EXPECT_EQ(e.TrickRecords[4], "ccccc");
        EXPECT_TRUE(e.TrickCards[2].isEmpty());
        EXPECT_TRUE(e.TrickCardBySeat[3].isEmpty());
        EXPECT_EQ(e.FallTakenOver, "0");
        EXPECT_FALSE(e.HandScored);
        EXPECT_EQ(e.Grid2[2].cell(3, 0).Picture, -1);
        EXPECT_FALSE(e.Odneto.Visible);
        EXPECT_TRUE(e.Odneto.cell(2, 0).Text.isEmpty());
        EXPECT_FALSE(e.frmMenu.mnPreuzmiPad.Enabled);
        EXPECT_TRUE(e.Picture1.Visible);
        EXPECT_EQ(e.Izvestaj[6].Caption, "0");
        EXPECT_TRUE(rig.sink.requests.isEmpty()) << "only seat 1 reports the score";
    }
}

TEST(NewHand, UnderRefeNoticeForPlayersOnly)
{
    PlayRig player(2);
    // With this refe mark, a player's reset writes the notice into Izvestaj[0].
    player.g.table.RefeMarks = QStringLiteral("0100002");
    player.e().ResetTableForNewHand();
    EXPECT_EQ(player.e().Izvestaj[0].Caption, "Na refi ste!");

    PlayRig spectator(1);
    // Seat 5 is a spectator, so the same marks give no notice and no request.
    spectator.g.session.MySeat = 5;
    spectator.g.session.IsSpectating = true;
    spectator.g.table.RefeMarks = QStringLiteral("0100002");
    spectator.e().ResetTableForNewHand();
    EXPECT_TRUE(spectator.e().Izvestaj[0].Caption.isEmpty());
    EXPECT_TRUE(spectator.sink.requests.isEmpty());
}

TEST(NewHand, SeatOneReportsTheScoreWhenItChanged)
{
    PlayRig rig(1);
    auto& e = rig.e();
    // Seat 1 packs results 15, -5 and -10 and hand value 6 into a single request of 14 characters.
    e.SeatResults = {0, 15, -5, -10};
    e.HandValue = 6;
    e.ResetTableForNewHand();
    ASSERT_EQ(rig.sink.requests.size(), 1);
    // The request is B, a packed digit field, the three results as 16-bit encodings, then the hand
    // value as packed digit pairs.
    const QString expected = QStringLiteral("B") + kv::PackDigitPairs(QStringLiteral("0090")) + kv::EncodeInt16(15)
        + kv::EncodeInt16(-5) + kv::EncodeInt16(-10) + kv::PackDigitPairs(QStringLiteral("0006"));
    EXPECT_EQ(rig.sink.requests[0], expected);
    EXPECT_EQ(rig.sink.requests[0].size(), 14);
    // A second reset with nothing changed sends nothing.
    e.ResetTableForNewHand();
    EXPECT_EQ(rig.sink.requests.size(), 1) << "an unchanged score is not sent again";
    // A change in SeatBule alone is enough to count as a changed score and send again.
    rig.g.table.SeatBule[2] = -24;
    e.ResetTableForNewHand();
    EXPECT_EQ(rig.sink.requests.size(), 2);
}

TEST(NewHand, TipsForHandsTwoToNine)
{
    for (int handNumber : {1, 2, 7, 9, 10}) {
        for (bool tips : {false, true}) {
            PlayRig rig(2);
            rig.e().TipsEnabled = tips;
            rig.g.table.HandNumber = handNumber;
            rig.e().ResetTableForNewHand();
            // Tips appear, as one chat line, only when enabled and only for hands 2 to 9.
            const bool shown = tips && handNumber >= 2 && handNumber <= 9;
            ASSERT_EQ(rig.view.chat.size(), shown ? 1 : 0) << handNumber;
            if (handNumber == 7 && shown) {
                EXPECT_EQ(rig.view.chat[0], QString::fromUtf8("Server: probajte desni klik na  prozor za čat"));
            }
        }
    }
}

TEST(NewHand, TheDealerDealsTheNextHand)
{
    PlayRig rig(2);
    auto& e = rig.e();
    // The scramble key becomes the first character of the deal message.
    rig.g.table.ScrambleKey = QString(Chr(9));
    e.DealerSeat = 1;  // dealer of the finished hand
    // The dealer moves from 1 to 2, and the underline on the player names moves with it.
    e.DealNextHand();
    EXPECT_EQ(e.DealerSeat, 2);
    EXPECT_TRUE(e.Igrac1[2].FontUnderline);
    EXPECT_FALSE(e.Igrac1[1].FontUnderline);
    ASSERT_EQ(rig.sink.table.size(), 1);
    const QString& msg = rig.sink.table[0];
    EXPECT_EQ(msg[0], Chr(9));
    // One key character plus the 32 scrambled card codes.
    EXPECT_EQ(msg.size(), 33);
    EXPECT_EQ(e.UnscrambleText(msg.mid(1)), e.DealtDeck);
    // Dealt on this client: bidding opens with the seat after the dealer.
    EXPECT_EQ(e.Phase, 2);
    // With dealer 2, the order starts at seat 3, so seat 3 acts first.
    EXPECT_EQ(e.PlayOrder, "312");
    EXPECT_EQ(e.SeatToAct, 3);
}

TEST(ThinkTimers, RestartAndStop)
{
    PlayRig rig(1);
    auto& e = rig.e();
    // Non-zero pause counters must be reset to zero by the restart.
    rig.g.table.PauseCurrent = {0, 5, 6, 7};
    e.Vreme[2].Visible = true;
    e.RestartThinkTimers();
    EXPECT_TRUE(e.TimerV.Enabled);
    EXPECT_EQ(rig.g.table.PauseCurrent, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_FALSE(e.Vreme[2].Visible);
    e.HideThinkTimers();
    EXPECT_FALSE(e.TimerV.Enabled);

    // No clock among friends, at a table that is not full, for a spectator.
    for (int variant = 0; variant < 3; ++variant) {
        PlayRig r(1);
        if (variant == 0)
            r.g.table.FriendsGame = QStringLiteral("1");
        if (variant == 1)
            r.g.table.PlayerNames[3].clear();
        if (variant == 2)
            r.g.session.IsSpectating = true;
        r.g.table.PauseCurrent[1] = 4;
        r.e().RestartThinkTimers();
        EXPECT_FALSE(r.e().TimerV.Enabled) << variant;
        EXPECT_EQ(r.g.table.PauseCurrent[1], 4);
    }
    EXPECT_EQ(kv::TableEngine::FormatMinutesSeconds(75), "01:15");
    EXPECT_EQ(kv::TableEngine::FormatMinutesSeconds(3599), "59:59");
    // Minutes are not capped at 59, so 3600 seconds read 60:00.
    EXPECT_EQ(kv::TableEngine::FormatMinutesSeconds(3600), "60:00");
}

TEST(OpenHands, GridsBySeatAndSortOrder)
{
    // For each own seat, the grid each seat's hand goes to: 0 for the own seat, grids 2 and 3 for
    // the other two seats in seat order. Seats 4 to 6 match seats 1 to 3, and seat 0 gets no grid.
    struct Case {
        int mySeat;
        int grid[4];
    } cases[] = {
        {1, {0, 0, 2, 3}}, {2, {0, 2, 0, 3}}, {3, {0, 2, 3, 0}},
        {4, {0, 0, 2, 3}}, {5, {0, 2, 0, 3}}, {6, {0, 2, 3, 0}}, {0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        PlayRig rig(1);
        rig.g.session.MySeat = c.mySeat;
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(rig.e().OpenHandGridOf(s), c.grid[s]) << c.mySeat << " " << s;
    }

    PlayRig rig(1);
    auto& e = rig.e();
    rig.g.table.Hands[2] = hand("t7 t8 t9 t0 tJ tQ tK tA k7 k8");
    // Seat 2's hand goes into grid 2, where row r shows the face of card r, 0 to 9 for t7 through
    // k8.
    e.DrawHandCards(2, 2);
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(e.Grid2[2].cell(row, 0).Picture, row);
    // Adding 40 to the code marks the fourth card as played.
    rig.g.table.Hands[2][3] = Chr(kv::Asc(rig.g.table.Hands[2][3]) + 40);  // the ten is played
    rig.g.settings.CardSortOrder = 1;
    // High-to-low order reverses the rows, so card k goes to row 9 − k; the played fourth card
    // leaves row 6 at -1.
    e.DrawHandCards(2, 2);
    EXPECT_EQ(e.Grid2[2].cell(9, 0).Picture, 0) << "the first card in the bottom row";
    EXPECT_EQ(e.Grid2[2].cell(6, 0).Picture, -1);
    EXPECT_EQ(e.Grid2[2].cell(0, 0).Picture, 9);
    // Clearing empties the cells rather than setting a picture in them.
    e.ClearHandCardGrids();
    EXPECT_TRUE(e.Grid2[2].cell(0, 0).empty());
}
