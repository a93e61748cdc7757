/*
 * Checks RunPhase, the table engine's phase dispatcher, through its cases. Phase 20 starts a hand:
 * it sets the play order from the dealer, then shuffles and sends the deal on the dealer's own
 * client and waits on the others. Phases without a procedure only count a move and expire smileys.
 * Each procedure phase calls its one hook. SetTurn, UpdateCallControls and FlashCallButtons are
 * checked for the buttons, menu items, light and name colours they leave, including the league
 * rule for ending a game early.
 */
#include "EngineFixture.h"

#include <gtest/gtest.h>

using namespace kvtest;

TEST(PhaseMachine, PlayOrderAndFirstSeatFollowTheDealer)
{
    // PlayOrder is the three seats starting after the dealer: dealer 1 gives "231" with seat 2 to
    // act first, and dealer 3 gives "123".
    const struct { int dealer; const char* order; int first; } cases[] = {{1, "231", 2}, {2, "312", 3}, {3, "123", 1}};
    for (const auto& c : cases) {
        EngineRig rig(1);
        rig.makeSpectator(1);  // no shuffle: only the hand's start is seen
        rig.e().DealerSeat = c.dealer;
        rig.e().Phase = 20;
        rig.e().RunPhase();
        EXPECT_EQ(rig.e().PlayOrder, c.order);
        // GetSeatAtOrderPos reads one digit of PlayOrder by position, from 1.
        EXPECT_EQ(rig.e().GetSeatAtOrderPos(1), c.first);
        EXPECT_EQ(rig.e().Phase, 1);
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(rig.e().Igrac1[s].FontUnderline, s == c.dealer);
    }
    EngineRig rig;
    rig.e().PlayOrder = QStringLiteral("31");
    // With the two-character order "31", position 3 is past the end.
    EXPECT_EQ(rig.e().GetSeatAtOrderPos(3), 0) << "a position past the order reads as 0";
}

TEST(PhaseMachine, PhasesWithoutProcedureOnlyCountAndClearOldSmileys)
{
    // Phases with no procedure, including -1 and 23 outside the named ones.
    for (int phase : {0, 8, 9, 13, 15, 19, 23, -1}) {
        SCOPED_TRACE(phase);
        EngineRig rig;
        auto& e = rig.e();
        e.Phase = phase;
        e.MoveCounter = 10;
        e.Status.Caption = QStringLiteral("x");
        // All three smileys stamped at timer 100.
        e.FaceShownAt = {0, 100, 100, 100};
        for (int s = 1; s <= 3; ++s)
            e.Faca1[s].Picture = s;
        rig.clock.setTimer(120.0);  // exactly 20 s keeps the smiley
        e.RunPhase();
        EXPECT_EQ(e.MoveCounter, 11);
        EXPECT_EQ(e.FaceShownAt[1], 100);
        EXPECT_EQ(e.Faca1[1].Picture, 1);
        // At 120.5 the smileys are 20.5 s old, so every stamp returns to 0 and every picture to
        // -1; each RunPhase still adds one move.
        rig.clock.setTimer(120.5);
        e.RunPhase();
        EXPECT_EQ(e.MoveCounter, 12);
        for (int s = 1; s <= 3; ++s) {
            EXPECT_EQ(e.FaceShownAt[s], 0);
            EXPECT_EQ(e.Faca1[s].Picture, -1);
        }
        EXPECT_EQ(e.Phase, phase);
        EXPECT_EQ(e.Status.Caption, "x");
        // Beyond the count and the smileys nothing changes: no hook runs and nothing is sent.
        EXPECT_TRUE(e.calls.empty());
        EXPECT_TRUE(rig.sink.table.isEmpty());
    }
}

TEST(PhaseMachine, SmileyShownBeforeMidnightIsClearedAfterIt)
{
    EngineRig rig;
    auto& e = rig.e();
    // Stamps 5 s and 10 s before the timer wraps at 86400.
    e.FaceShownAt = {0, 86395, 86390, 0};
    e.Faca1[1].Picture = 4;
    e.Faca1[2].Picture = 5;
    // At 10 s past midnight seat 1's smiley is only 15 s old (86395 to 86410), yet it is cleared:
    // once the timer is below a stamp, the smiley goes regardless of age.
    rig.clock.setTimer(86410 - 86400 + 0.0);  // 10 s past midnight
    e.RunPhase();
    EXPECT_EQ(e.FaceShownAt[1], 0);
    EXPECT_EQ(e.Faca1[1].Picture, -1);
    EXPECT_EQ(e.FaceShownAt[2], 0);
    // Just before midnight a fresh smiley stays.
    e.FaceShownAt[3] = 86390;
    e.Faca1[3].Picture = 6;
    // Before the wrap, the smiley stamped at 86390 is 9.9 s old, under 20 s, and stays.
    rig.clock.setTimer(86399.9);
    e.RunPhase();
    EXPECT_EQ(e.Faca1[3].Picture, 6);
}

TEST(PhaseMachine, EachPhaseRunsExactlyItsProcedureOnce)
{
    const struct { int phase; const char* proc; } cases[] = {
        {2, "ProcessBid"}, {3, "ResolveBidding"}, {4, "AnnounceContract"}, {6, "ProcessSecondFollow"},
        {14, "StartCardPlay"}, {18, "ScoreHand"}};
    for (const auto& c : cases) {
        EngineRig rig;
        rig.e().Phase = c.phase;
        rig.e().RunPhase();
        // Exactly one hook is called, and it is the phase's own procedure.
        EXPECT_EQ(rig.e().calls.size(), 1u) << c.phase;
        EXPECT_EQ(rig.e().calls[c.proc], 1) << c.phase;
    }
}

TEST(PhaseMachine, DealerShufflesSendsTheDealAndOpensTheBidding)
{
    // Seat 2 is the dealer here, so this client shuffles.
    EngineRig rig(2);
    auto& e = rig.e();
    e.DealerSeat = 2;
    e.frmMenu.Meni3.Enabled = true;
    e.Odneto.Visible = true;
    e.frmMenu.Meni1.Checked = true;
    e.Phase = 20;
    e.RunPhase();
    ASSERT_EQ(rig.sink.table.size(), 1);
    const QString msg = rig.sink.table[0];
    EXPECT_EQ(msg[0], kv::Chr(3));
    // The deal message is code 3 followed by the scrambled deck; unscrambling the body gives
    // DealtDeck back.
    EXPECT_EQ(e.UnscrambleText(msg.mid(1)), e.DealtDeck);
    EXPECT_EQ(e.MoveCounter, 2) << "the dealer's own deal runs the phase machine again";
    EXPECT_EQ(e.Phase, 2);
    EXPECT_TRUE(e.frmMenu.Meni3.Enabled) << "the deal opens the end item again";
    EXPECT_FALSE(e.Odneto.Visible);
    EXPECT_FALSE(e.frmMenu.Meni1.Checked);
    EXPECT_TRUE(e.Text1.Enabled);
    // The chat input receives focus at least once.
    EXPECT_GE(rig.view.chatFocus, 1);
}

TEST(PhaseMachine, PlayerWaitingForTheDealHasTheEndItemClosed)
{
    // Seat 1 waits for seat 3's deal: its twelve card controls are hidden and blanked, nothing is
    // sent, the phase rests at 1 and the light shows another seat's turn.
    EngineRig rig(1);
    auto& e = rig.e();
    e.DealerSeat = 3;
    for (int i = 1; i <= 12; ++i) {
        e.P[i].Visible = true;
        e.P[i].Face = 3;
    }
    e.Phase = 20;
    e.RunPhase();
    EXPECT_FALSE(e.frmMenu.Meni3.Enabled);
    EXPECT_TRUE(rig.sink.table.isEmpty());
    EXPECT_EQ(e.Phase, 1);
    EXPECT_EQ(e.Moze, kv::TurnLight::OtherTurn);
    for (int i = 1; i <= 12; ++i) {
        EXPECT_FALSE(e.P[i].Visible);
        EXPECT_EQ(e.P[i].Face, -1);
    }
}

TEST(PhaseMachine, SpectatorNeverShufflesAndKeepsTheEndItem)
{
    EngineRig rig;
    rig.makeSpectator(1);
    auto& e = rig.e();
    // For every dealer, including the followed seat, a spectator leaves DealtDeck empty and the
    // end item as it was.
    for (int dealer = 1; dealer <= 3; ++dealer) {
        e.DealerSeat = dealer;
        e.frmMenu.Meni3.Enabled = true;
        e.Phase = 20;
        e.RunPhase();
        EXPECT_TRUE(e.frmMenu.Meni3.Enabled);
        EXPECT_TRUE(e.DealtDeck.isEmpty());
    }
    EXPECT_TRUE(rig.sink.table.isEmpty());
}

TEST(PhaseMachine, SetTurnOffersTheGameChoiceOrTheNaming)
{
    EngineRig rig(2);
    auto& e = rig.e();
    e.MoveCounter = 5;
    // With BestGameCall still 0, seat 2 acting gives status 36 and button states 6 and 7, and the
    // move count rises by one.
    e.SetTurn(2, 7);
    EXPECT_EQ(e.SeatToAct, 2);
    EXPECT_EQ(e.CallButtonState[0], 2);
    EXPECT_EQ(e.MoveCounter, 6);
    EXPECT_EQ(e.LastStatusCode, 36);
    EXPECT_EQ(e.CallButtonState[1], 6);
    EXPECT_EQ(e.CallButtonState[2], 7);
    // A BestGameCall of 2 switches SetTurn to status 37 and button 1 to state 12.
    e.BestGameCall() = 2;
    e.SetTurn(3, 2);
    EXPECT_EQ(e.LastStatusCode, 37);
    EXPECT_EQ(e.CallButtonState[1], 12);
}

// The "OK" step after a hand.
TEST(UpdateCallControls, OkForPlayersOnlyAndTheEndItems)
{
    EngineRig rig(1);
    auto& e = rig.e();
    // Unequal results, so the end-proposal step is reached.
    e.SeatResults = {0, 10, -5, -5};
    // Mode 4 for a player enables OK with its picture, lights the own turn, and enables delete and
    // end while disabling undo; all names turn white.
    e.UpdateCallControls(4);
    EXPECT_EQ(e.L[0].Caption, "OK");
    EXPECT_TRUE(e.L[0].Enabled);
    EXPECT_TRUE(e.PicL[0].Enabled);
    EXPECT_EQ(e.Moze, kv::TurnLight::MyTurn);
    EXPECT_EQ(e.ActionMode(), 4);
    EXPECT_TRUE(e.frmMenu.mnBrisanjePartije.Enabled);
    EXPECT_TRUE(e.frmMenu.mnZavPart.Enabled);
    EXPECT_FALSE(e.frmMenu.mnVratiPotez.Enabled);
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(e.Igrac1[s].ForeColor, kv::kWhite);

    // The talon modes stop after the "OK" and its mode.
    EngineRig talon(1);
    talon.e().frmMenu.mnZavPart.Enabled = false;
    // Mode 2 enables OK but leaves the end item off and the names yellow.
    talon.e().UpdateCallControls(2);
    EXPECT_EQ(talon.e().ActionMode(), 2);
    EXPECT_TRUE(talon.e().L[0].Enabled);
    EXPECT_FALSE(talon.e().frmMenu.mnZavPart.Enabled);
    EXPECT_EQ(talon.e().Igrac1[1].ForeColor, kv::kYellow);
}

TEST(UpdateCallControls, SpectatorGetsNoButtonButTheEndProposalRule)
{
    EngineRig rig;
    rig.makeSpectator(2);
    auto& e = rig.e();
    e.SeatToAct = 2;  // the followed seat acts: still nothing for the spectator
    e.frmMenu.mnZavPart.Enabled = false;
    e.frmMenu.mnBrisanjePartije.Enabled = false;
    e.SeatResults = {0, 3, 2, -5};
    // None of buttons 0 to 5 is enabled, there is no light and the window is not raised; delete
    // stays off.
    e.UpdateCallControls(4);
    for (int i = 0; i <= 5; ++i)
        EXPECT_FALSE(e.L[i].Enabled);
    EXPECT_EQ(e.Moze, kv::TurnLight::None);
    EXPECT_EQ(rig.view.broughtToFront, 0);
    EXPECT_FALSE(e.frmMenu.mnBrisanjePartije.Enabled);
    EXPECT_TRUE(e.frmMenu.mnZavPart.Enabled) << "step 7 enables it in a friendly game";
}

TEST(UpdateCallControls, LeagueGameMayEndOnceThirtyPercentArePlayedOff)
{
    // One block with a starting bule of 150.
    const QString block = QStringLiteral("00001150") + QStringLiteral("0000");
    // The start totals 3 × 150 = 450 bule, and the item opens once the seats' total is at least
    // -315, that is 135 (30 percent) played off; -316 is one short.
    const struct { int sum; bool enabled; } cases[] = {{-450, false}, {-316, false}, {-315, true}, {-100, true}, {20, true}};
    for (const auto& c : cases) {
        EngineRig rig(1);
        auto& e = rig.e();
        // Competition kind "2" is the league.
        e.CompetitionKind = QStringLiteral("2");
        rig.g.table.ScoreSheet = block + block + block + block + block + block;
        rig.g.table.SeatBule = {0, c.sum, 0, 0};
        e.SeatResults = {0, 1, 2, 3};
        e.UpdateCallControls(4);
        EXPECT_EQ(e.frmMenu.mnZavPart.Enabled, c.enabled) << c.sum;
    }
}

TEST(UpdateCallControls, ZeroOrMissingStartingBuleLeavesTheItemAlone)
{
    // No sheet, or 72 zeros (six blocks starting at 0 bule), gives no starting bule, so the item
    // stays off.
    for (const QString& sheet : {QString(), QString(72, QLatin1Char('0'))}) {
        EngineRig rig;
        rig.makeSpectator(1);
        auto& e = rig.e();
        e.CompetitionKind = QStringLiteral("1");
        rig.g.table.ScoreSheet = sheet;
        rig.g.table.SeatBule = {0, -10, -10, -10};
        e.SeatResults = {0, 1, 2, 3};
        e.frmMenu.mnZavPart.Enabled = false;
        e.UpdateCallControls(4);
        EXPECT_FALSE(e.frmMenu.mnZavPart.Enabled);
    }
}

TEST(UpdateCallControls, EqualResultsOrGameOverStopBeforeTheRule)
{
    EngineRig rig;
    rig.makeSpectator(1);
    auto& e = rig.e();
    // All results equal stops before the end rule.
    e.SeatResults = {0, 0, 0, 0};
    e.frmMenu.mnZavPart.Enabled = false;
    e.UpdateCallControls(4);
    EXPECT_FALSE(e.frmMenu.mnZavPart.Enabled);

    EngineRig over(1);
    // A visible Kraj, the game over, also stops it.
    over.e().Kraj.Visible = true;
    over.e().frmMenu.mnZavPart.Enabled = false;
    over.e().SeatResults = {0, 1, 2, 3};
    over.e().UpdateCallControls(4);
    EXPECT_FALSE(over.e().frmMenu.mnZavPart.Enabled);
    EXPECT_EQ(over.e().Igrac1[1].ForeColor, kv::kYellow) << "names stay yellow once the game is over";
}

TEST(PhaseMachine, FlashLeavesExclamationsOnEveryButton)
{
    EngineRig rig;
    // After six buttons are shown, the flash leaves each showing "!!!!", plays s2.wav once and
    // pauses 5 × 6 × 5 = 150 ms in all.
    rig.e().ShowCallButtons(0, 2, false);
    rig.e().FlashCallButtons();
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(rig.e().L[i].Caption, "!!!!");
    EXPECT_EQ(rig.view.sounds, QStringList{"s2.wav"});
    EXPECT_EQ(rig.view.pausedMs, 5 * 6 * 5);
}
