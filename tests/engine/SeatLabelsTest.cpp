/*
 * Checks the other players' seat labels as the local seat sees them. A call caption clicks only
 * when another seat acts during bidding. Hovering marks only the other named seats. A right-click
 * opens the seat menu, shows one of its two photo items, and records the clicked seat and player.
 */
#include "EngineFixture.h"

#include <gtest/gtest.h>

using namespace kvtest;

TEST(SeatLabels, AnotherPlayersCallClicksDuringBiddingOnly)
{
    // Clicks need phase 2 or 13 and a seat other than this client's seat 1. Phases 1, 14 and 16
    // stay silent.
    const struct { int phase, seatToAct; bool clicks; } cases[] = {
        {2, 2, true}, {13, 3, true}, {2, 1, false}, {1, 2, false}, {14, 2, false}, {16, 3, false}};
    for (const auto& c : cases) {
        EngineRig rig(1);
        auto& e = rig.e();
        e.Phase = c.phase;
        e.SeatToAct = c.seatToAct;
        e.SetCallCaption(c.seatToAct, QStringLiteral("Dalje"));
        EXPECT_EQ(e.Igrac[c.seatToAct].Caption, "Dalje");
        EXPECT_EQ(rig.view.sounds.count("s1.wav"), c.clicks ? 1 : 0) << c.phase;
        // Setting the same caption again makes no second click.
        e.SetCallCaption(c.seatToAct, QStringLiteral("Dalje"));
        EXPECT_EQ(rig.view.sounds.count("s1.wav"), c.clicks ? 1 : 0) << "no change, no click";
    }
}

TEST(SeatLabels, NameHoverMarksOtherPlayersOnly)
{
    EngineRig rig(2);
    auto& e = rig.e();
    // Seat 2 is this client's own seat, so it is not marked. Seat 3 is marked, seat 1 is not once
    // its caption is empty, and a spectator marks no seat.
    e.Igrac1_MouseMove(2);
    EXPECT_EQ(e.Igrac1[2].BackStyle, 0);
    e.Igrac1_MouseMove(3);
    EXPECT_EQ(e.Igrac1[3].BackStyle, 1);
    e.Igrac1[1].Caption.clear();
    e.Igrac1_MouseMove(1);
    EXPECT_EQ(e.Igrac1[1].BackStyle, 0);

    EngineRig spectator;
    spectator.makeSpectator(1);
    spectator.e().Igrac1_MouseMove(2);
    EXPECT_EQ(spectator.e().Igrac1[2].BackStyle, 0);
}

TEST(SeatLabels, RightClickMenusAndPhotoItems)
{
    // In these cases photo item 2 shows when the clicked seat is the lower-numbered of the other
    // two seats, and item 3 otherwise. Button 2 is the right click.
    const struct { int me, clicked; bool item2; } cases[] = {{3, 2, false}, {1, 2, true}, {2, 1, true}, {2, 3, false}, {1, 3, false}};
    for (const auto& c : cases) {
        EngineRig rig(c.me);
        auto& e = rig.e();
        e.Igrac1_MouseDown(c.clicked, 2);
        ASSERT_EQ(rig.view.menus.size(), 1u);
        EXPECT_EQ(rig.view.menus[0], kv::SeatMenu::PrefOn);
        EXPECT_EQ(e.frmMenu.mnSlikaIgraca2.Visible, c.item2) << c.me << c.clicked;
        EXPECT_EQ(e.frmMenu.mnSlikaIgraca3.Visible, !c.item2);
        EXPECT_EQ(rig.g.lobby.SelectedPlayer, rig.g.table.PlayerNames[c.clicked]);
        EXPECT_EQ(rig.g.table.ClickedSeat, c.clicked);
    }
    // A right-click on this client's own seat opens PrefJa and selects no player.
    EngineRig rig(1);
    rig.e().Igrac1_MouseDown(1, 2);
    rig.e().Igrac1_MouseDown(2, 1);  // a left click
    EXPECT_EQ(rig.view.menus, std::vector<kv::SeatMenu>{kv::SeatMenu::PrefJa});
    EXPECT_TRUE(rig.g.lobby.SelectedPlayer.isEmpty());

    EngineRig spectator;
    spectator.makeSpectator(1);
    // A spectator gets no menu.
    spectator.e().Igrac1_MouseDown(2, 2);
    EXPECT_TRUE(spectator.view.menus.empty());
}
