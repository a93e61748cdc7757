/*
 * Tests the engine's six action buttons: their captions and enabled faces for each call mode, the
 * guard that drops presses that may not act, the press-and-release handling with its debounce, and
 * what a click sends to the table and changes in the engine. Each case builds a fresh EngineRig,
 * sets the engine fields the path reads, calls ShowCallButtons or UpdateCallControls to lay the
 * buttons out, then clicks. Outgoing messages are read back from rig.sink, and engine steps that
 * are only counted are read back from e.calls.
 */
#include "EngineFixture.h"

#include <gtest/gtest.h>

using namespace kvtest;

namespace {
// The six captions of L[0] to L[5] in order, empty ones included, so a row's layout compares as
// one list.
QStringList captions(const kv::TableEngine& e)
{
    QStringList out;
    for (int i = 0; i <= 5; ++i)
        out << e.L[i].Caption;
    return out;
}
// One character per button, 'x' enabled and '.' disabled, as in "xx....". Each label's Enabled
// must match its picture's, and a mismatch fails the test with the button's index.
QString enabledMask(const kv::TableEngine& e)
{
    QString out;
    for (int i = 0; i <= 5; ++i) {
        EXPECT_EQ(e.L[i].Enabled, e.PicL[i].Enabled) << i;
        out += e.L[i].Enabled ? QLatin1Char('x') : QLatin1Char('.');
    }
    return out;
}
// A press and release of button i, 1 s after the previous one.
void click(EngineRig& rig, int i)
{
    // Moving the clock a whole second past the last press keeps each click clear of the 70 ms
    // debounce.
    rig.clock.setTimer(rig.clock.Timer() + 1.0);
    rig.e().L_MouseDown(i);
    rig.e().L_MouseUp(i);
}
}  // namespace

TEST(ShowCallButtons, ModeTable)
{
    // Each row gives ShowCallButtons' three arguments and the contract value and best game call
    // set beforehand. It also gives the expected captions, the enabled mask and the contract value
    // afterwards.
    const struct {
        int mode, level;
        bool flag;
        int contract, best;
        QStringList captions;
        const char* enabled;
        int contractAfter;
    } cases[] = {
        {0, 3, true, 0, 0, {"Dalje", "Moje 3", "Igra", "Betl", "Sans", ""}, "xxxxx.", 0},
        {0, 3, false, 0, 0, {"Dalje", "3", "Igra", "Betl", "Sans", ""}, "xxxxx.", 0},
        {0, 2, true, 0, 0, {"Dalje", "2", "Igra", "Betl", "Sans", ""}, "xxxxx.", 0},
        {4, 4, false, 0, 0, {"Dalje", "4", "", "", "", ""}, "xx....", 0},
        {4, 6, true, 0, 0, {"Dalje", "Moje 6", "", "", "", ""}, "xx....", 0},
        {1, 0, false, 0, 0, {"Dalje", "Igra", "Betl", "Sans", "", ""}, "x.....", 0},
        {2, 0, false, 0, 0, {"Dalje", "Igra", "Betl", "Sans", "", ""}, "x..x..", 0},
        {3, 0, false, 0, 0, {"Dalje", "Igra", "Betl", "Sans", "", ""}, "xxxx..", 0},
        {6, 7, false, 4, 0, {"Pik", "Karo", "Herc", "Tref", "Betl", "Sans"}, "..xxxx", 4},
        {6, 7, false, 0, 0, {"Pik", "Karo", "Herc", "Tref", "Betl", "Sans"}, "xxxxxx", 2},
        {6, 5, false, 3, 0, {"Pik", "Karo", "Herc", "Tref", "Betl", "Sans"}, ".xxx..", 3},
        {12, 7, false, 0, 3, {"Dalje", "Pik", "Karo", "Herc", "Tref", ""}, "x..xx.", 0},
        {12, 7, false, 0, 5, {"Dalje", "Pik", "Karo", "Herc", "Tref", ""}, "x.....", 0},
        {12, 1, false, 0, 3, {"Dalje", "Pik", "Karo", "Herc", "Tref", ""}, ".xxxx.", 0},
        {7, 0, false, 0, 0, {"Ne pratim", "Pratim", "", "", "", ""}, "xx....", 0},
        {8, 0, false, 0, 0, {"Dalje", "Zovem", "", "", "", ""}, "xx....", 0},
        {9, 0, false, 0, 0, {"Dalje", "Kontra", "", "", "", ""}, "xx....", 0},
        {10, 0, false, 0, 0, {"Dalje", "Rekontra", "", "", "", ""}, "xx....", 0},
        {15, 0, false, 0, 0, {"Dalje", "Mortkont.", "", "", "", ""}, "xx....", 0},
        {16, 0, false, 0, 0, {"OK", "", "", "", "", ""}, "......", 0},
        {20, 0, false, 0, 0, {"", "", "", "", "", ""}, "......", 0},
    };
    // Worked rows: mode 6 at level 7 with contract 4 enables only Herc to Sans and keeps 4, while
    // with contract 0 all six are enabled and the contract becomes 2. Mode 12 with best game 3
    // enables Dalje and the two suits at indexes 3 and 4, with best 5 only Dalje, and level 1
    // takes Dalje away.
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("mode %1 level %2").arg(c.mode).arg(c.level).toStdString());
        EngineRig rig(2);
        auto& e = rig.e();
        e.SeatToAct = 2;
        // Preset before the call, so a row can show how these shape the enabled buttons and
        // whether ShowCallButtons rewrites the contract value.
        e.ContractValue() = c.contract;
        e.BestGameCall() = c.best;
        e.ShowCallButtons(c.mode, c.level, c.flag);
        EXPECT_EQ(captions(e), c.captions);
        EXPECT_EQ(enabledMask(e), QString::fromLatin1(c.enabled));
        EXPECT_EQ(e.ContractValue(), c.contractAfter);
        // The mode and level are kept in CallButtonState[1] and [2] and the flag in
        // CallButtonFlags[1], for later code to rebuild the buttons from.
        EXPECT_EQ(e.CallButtonState[1], c.mode);
        EXPECT_EQ(e.CallButtonState[2], c.level);
        EXPECT_EQ(e.CallButtonFlags[1], c.flag);
        EXPECT_EQ(e.Moze, kv::TurnLight::MyTurn);
    }
}

TEST(ShowCallButtons, AnotherSeatsTurnShowsCaptionsOnly)
{
    EngineRig rig(1);
    auto& e = rig.e();
    // The card-set offset of 33 swaps the suit captions for the other set's names.
    rig.g.settings.CardSetOffset = 33;
    e.SeatToAct = 3;
    e.Moze = kv::TurnLight::OtherTurn;
    e.ShowCallButtons(6, 7, false);
    EXPECT_EQ(captions(e), (QStringList{"List", "Tikva", "Srce", "Žir", "Betl", "Sans"}));
    EXPECT_EQ(enabledMask(e), "......");
    EXPECT_EQ(e.Moze, kv::TurnLight::OtherTurn);
    // When another seat acts, the buttons show captions only: none is enabled, the turn light
    // stays OtherTurn, and the view is not brought to the front.
    EXPECT_EQ(rig.view.broughtToFront, 0);
}

TEST(ActionButtons, GuardIgnoresPressesThatMayNotAct)
{
    // Each entry alone must make the guard drop the press. Each is a state the rig does not start
    // in (it is not the state the rig starts with).
    const std::function<void(EngineRig&)> breakers[] = {
        [](EngineRig& r) { r.g.session.IsSpectating = true; },
        [](EngineRig& r) { r.g.table.PlayerNames[3].clear(); },
        [](EngineRig& r) { r.e().TalonShowMode = 1; },
        [](EngineRig& r) { r.g.session.IsAtTable = false; },
        [](EngineRig& r) { r.e().PKrajP.Visible = true; },
        [](EngineRig& r) { r.e().timerOdbrojava.Enabled = true; },
        [](EngineRig& r) { r.e().UndoRequestSeat = 2; },
        [](EngineRig& r) { r.g.session.ReviewMode = 1; },
    };
    for (size_t k = 0; k < std::size(breakers); ++k) {
        SCOPED_TRACE(k);
        EngineRig rig(1);
        rig.e().SeatToAct = 1;
        rig.e().Phase = 2;
        // Without a breaker, this layout would let the click on button 0 send a call.
        rig.e().ShowCallButtons(0, 2, false);
        breakers[k](rig);
        click(rig, 0);
        rig.e().L_MouseMove(1);
        // A dropped press sends nothing to the table, and the move after it lights no hover and
        // writes no seat label.
        EXPECT_TRUE(rig.sink.table.isEmpty());
        EXPECT_FALSE(rig.e().HoverFlags[1]);
        EXPECT_EQ(rig.e().Igrac[1].Caption, "");
    }
}

TEST(ActionButtons, ReleaseNeedsAPressAndAnEnabledButton)
{
    EngineRig rig(1);
    auto& e = rig.e();
    e.SeatToAct = 1;
    e.Phase = 2;
    e.ShowCallButtons(4, 3, false);
    rig.clock.setTimer(50);
    // A release with no press before it does nothing.
    e.L_MouseUp(0);
    EXPECT_TRUE(rig.sink.table.isEmpty()) << "a release without a press";
    // Mode 4 shows only two buttons, so button 3 is empty and disabled.
    click(rig, 3);  // an empty, disabled button
    EXPECT_TRUE(rig.sink.table.isEmpty());
    // Indexes outside 0 to 5 send nothing and leave no press behind, since the click after them is
    // handled once.
    e.L_MouseUp(9);
    e.L_MouseDown(-1);
    click(rig, 1);
    EXPECT_EQ(rig.sink.table.size(), 1);
    // A handled release clears the pressed state.
    EXPECT_FALSE(e.ButtonPressed);
}

TEST(ActionButtons, DebounceOfSeventyMillisecondsAlsoAcrossMidnight)
{
    // The 70 ms window: 100.05 after 100.0 is 50 ms and is dropped, and 100.0701 is 70.1 ms and is
    // handled. Across midnight, 0.5 after 86399.99 counts 0.5 + 86400 − 86399.99 = 0.51 s, and
    // 0.05 counts 0.06 s and is dropped. A press at 0 after 0 is dropped.
    const struct { double last, now; bool handled; } cases[] = {
        {100.0, 100.05, false}, {100.0, 100.0701, true}, {86399.99, 0.5, true}, {86399.99, 0.05, false}, {0, 0.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        EngineRig rig(1);
        auto& e = rig.e();
        e.SeatToAct = 1;
        e.Phase = 2;
        e.ShowCallButtons(4, 3, false);
        e.ButtonPressTime = c.last;
        rig.clock.setTimer(c.now);
        e.L_MouseDown(0);
        e.L_MouseUp(0);
        EXPECT_EQ(rig.sink.table.size(), c.handled ? 1 : 0);
        // Only a handled press records its time, so a dropped one does not restart the window.
        if (c.handled) {
            EXPECT_DOUBLE_EQ(e.ButtonPressTime, c.now);
        }
    }
}

TEST(ActionButtons, PressAndHoverFaces)
{
    EngineRig rig(1);
    auto& e = rig.e();
    e.SeatToAct = 1;
    e.ShowCallButtons(0, 2, false);
    e.L_MouseMove(2);
    EXPECT_EQ(e.PicL[2].Face, kv::ButtonFace::Hover);
    EXPECT_TRUE(e.L[2].FontBold);
    e.L_MouseMove(3);
    EXPECT_EQ(e.PicL[2].Face, kv::ButtonFace::Normal);
    EXPECT_FALSE(e.HoverFlags[2]);
    EXPECT_FALSE(e.L[2].FontBold);
    EXPECT_TRUE(e.HoverFlags[3]);
    // The clock starts at 0 with the last press time, which the debounce drops, so it moves ahead
    // first.
    rig.clock.setTimer(10);
    e.L_MouseDown(3);
    EXPECT_EQ(e.PicL[3].Face, kv::ButtonFace::Pressed);
    // A pressed button's label drops from Top 80 to 110 and comes back on release.
    EXPECT_EQ(e.L[3].Top, 110);
    e.L_MouseUp(3);
    EXPECT_EQ(e.PicL[3].Face, kv::ButtonFace::Normal);
    EXPECT_EQ(e.L[3].Top, 80);
}

TEST(ActionButtons, CallWritesTheSeatLabelFinalCallAndBidRelay)
{
    // The before and after values are FinalCalls for the seat. A pass in the hold mode (mode 4)
    // keeps the earlier "3". A suit named after "Igra" is appended to it, a Dalje there keeps
    // "Igra", and "Sans" replaces "2".
    const struct { QString before; int mode, level, index; QString after; } cases[] = {
        {"", 0, 2, 0, "Dalje"},
        {"3", 4, 4, 0, "3"},
        {"", 0, 2, 1, "2"},
        {"Igra", 12, 2, 1, "Igra Pik"},
        {"Igra", 12, 2, 0, "Igra"},
        {"2", 0, 3, 4, "Sans"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after.toStdString());
        EngineRig rig(2);
        auto& e = rig.e();
        e.SeatToAct = 2;
        e.Phase = 2;
        e.FinalCalls[2] = c.before;
        // In mode 12 a best game of 1 leaves Pik, at index 1, enabled. In the table above, best 3
        // leaves only the two suits above it enabled.
        e.BestGameCall() = c.mode == 12 ? 1 : 0;
        e.ShowCallButtons(c.mode, c.level, false);
        const QString call = e.L[c.index].Caption;
        click(rig, c.index);
        EXPECT_EQ(e.Igrac[2].Caption, call);
        EXPECT_EQ(e.FinalCalls[2], c.after);
        ASSERT_EQ(rig.sink.table.size(), 1);
        // A call goes out as Chr(4), then Chr(20 + the button's index), then the caption as
        // EncodeCall writes it.
        EXPECT_EQ(rig.sink.table[0], QString(kv::Chr(4)) + kv::Chr(20 + c.index) + e.EncodeCall(call));
        EXPECT_EQ(e.Moze, kv::TurnLight::OtherTurn);
        EXPECT_EQ(e.calls["SaveUndoSnapshot0"], 1);
        EXPECT_EQ(enabledMask(e), "......");
        EXPECT_EQ(rig.view.sounds.count("s1.wav"), 1) << "one click, from the button";
    }
}

TEST(ActionButtons, GameChoiceSetsTheContractValue)
{
    EngineRig rig(3);
    auto& e = rig.e();
    e.SeatToAct = 3;
    e.Phase = 4;
    e.FinalCalls[3] = QStringLiteral("3");
    e.ShowCallButtons(6, 7, false);
    click(rig, 4);
    // Betl chosen in mode 6 sets the contract value to 6 and leaves the seat's bidding call as it
    // was.
    EXPECT_EQ(e.ContractValue(), 6);
    EXPECT_EQ(e.Igrac[3].Caption, "Betl");
    EXPECT_EQ(e.FinalCalls[3], "3") << "the choice of game is no bidding call";
}

TEST(ActionButtons, CallRunsThePhaseChainInItsOrder)
{
    EngineRig rig(1);
    auto& e = rig.e();
    e.SeatToAct = 1;
    e.Phase = 2;
    // The bid ends the bidding; settling it names a game, whose contract
    // starts play, as the later steps will.
    e.onProcessBid = [&] { e.Phase = 3; };
    e.onResolveBidding = [&] { e.Phase = 4; e.BestGameCall() = 2; };
    e.ShowCallButtons(0, 2, false);
    click(rig, 0);
    EXPECT_EQ(e.calls["ProcessBid"], 1);
    EXPECT_EQ(e.calls["ResolveBidding"], 1);
    EXPECT_EQ(e.calls["AnnounceContract"], 1);
    EXPECT_EQ(e.MoveCounter, 3);
}

TEST(ActionButtons, TalonOkStartsTheDiscard)
{
    for (int mode : {1, 2}) {
        EngineRig rig(2);
        auto& e = rig.e();
        e.DeclarerSeat() = 2;
        e.SeatToAct = 2;
        // The twelve cards come unsorted, and the OK sorts them by card number, from 79 first to
        // 48 first.
        rig.g.table.Hands[2] = cards({79, 48, 60, 50, 51, 52, 53, 54, 55, 56, 70, 49});
        e.UpdateCallControls(mode);
        click(rig, 0);
        EXPECT_EQ(rig.g.table.Hands[2], cards({48, 49, 50, 51, 52, 53, 54, 55, 56, 60, 70, 79}));
        EXPECT_EQ(e.ActionMode(), 3);
        EXPECT_EQ(e.DiscardSelected(), 0);
        EXPECT_EQ(e.L[0].Caption, "OK");
        EXPECT_FALSE(e.L[0].Enabled);
        EXPECT_EQ(e.LastStatusCode, 3);
        // The confirmation carried by the message depends on the mode: Chr(28) for mode 1 and
        // Chr(25) for mode 2.
        const QChar confirm = mode == 1 ? kv::Chr(28) : kv::Chr(25);
        EXPECT_EQ(e.ConfirmCode, QString(confirm));
        EXPECT_EQ(rig.sink.table, QStringList{QString(kv::Chr(5)) + "2" + kv::Chr(27) + confirm});
        EXPECT_EQ(e.calls["SaveUndoSnapshot0"], 0) << "an OK saves no take-back";
        // The discard starts with the twelfth card's picture shown.
        EXPECT_TRUE(e.P[12].Visible);
    }
}

TEST(ActionButtons, DiscardOfPositionsThreeAndSeven)
{
    EngineRig rig(1);
    auto& e = rig.e();
    rig.g.table.Hands[1] = cards({48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59});
    // The first ten characters of the deal record are the hand, and the 22 'x' after them must
    // come through untouched.
    e.DealRecord = cards({48, 49, 50, 51, 52, 53, 54, 55, 56, 57}) + QString(22, QLatin1Char('x'));
    e.DeclarerSeat() = 1;
    e.SeatToAct = 1;
    e.ConfirmCode = QString(kv::Chr(28));
    e.HandCardTop = 8000;
    for (int i = 1; i <= 12; ++i)
        e.P[i].Top = 8000;
    // Positions 3 and 7 stand 400 above the row, which marks them lifted for the discard. In the
    // hand 48 to 59, they hold cards 50 and 54.
    e.P[3].Top = 7600;
    e.P[7].Top = 7600;
    e.P[11].Visible = e.P[12].Visible = true;
    e.StartDiscard();
    // Enabled here directly, as lifting two cards would enable it.
    e.L[0].Enabled = e.PicL[0].Enabled = true;  // two cards lifted
    click(rig, 0);

    EXPECT_EQ(e.DiscardedCards, cards({50, 54}));
    const QString kept = cards({48, 49, 51, 52, 53, 55, 56, 57, 58, 59});
    EXPECT_EQ(rig.g.table.Hands[1], kept);
    EXPECT_EQ(e.DealRecord.left(10), kept);
    EXPECT_EQ(e.DealRecord.mid(10), QString(22, QLatin1Char('x')));
    EXPECT_FALSE(e.P[11].Visible);
    EXPECT_EQ(e.P[3].Top, 8000) << "the redraw lowers the row";
    EXPECT_EQ(e.Phase, 4);
    EXPECT_EQ(e.SeatToAct, 1);
    EXPECT_EQ(e.CallButtonState[1], 6) << "the declarer chooses the game";
    EXPECT_EQ(e.UndoRequestData, "2");
    EXPECT_TRUE(e.frmMenu.mnVratiPotez.Enabled);
    ASSERT_EQ(rig.sink.table.size(), 1);
    const QString msg = rig.sink.table[0];
    // The message starts with Chr(5), the seat, Chr(28) and "17". The rest is the discarded cards
    // in scrambled form, which UnscrambleText turns back.
    EXPECT_EQ(msg.left(5), QString(kv::Chr(5)) + "1" + kv::Chr(28) + "17");
    EXPECT_EQ(e.UnscrambleText(msg.mid(5)), e.DiscardedCards);
}

TEST(ActionButtons, EndOfHandOkReportsReadyAndTheDealerDeals)
{
    EngineRig rig(3);
    auto& e = rig.e();
    e.DealerSeat = 3;
    // Preset so that the ready report from this seat makes three.
    e.ReadyReportsReceived = 2;
    rig.g.table.PauseTotal[3] = 125;
    e.PicF[3].Visible = true;
    e.Grid2[2].Visible = true;
    e.Igrac1[3].ForeColor = kv::kWhite;
    e.UpdateCallControls(4);
    click(rig, 0);
    // The ready report is Chr(8), the seat "3", then the seat's pause total, 125.
    EXPECT_EQ(rig.sink.table, QStringList{QString(kv::Chr(8)) + "3125"});
    EXPECT_EQ(e.ActionMode(), 0);
    EXPECT_EQ(e.calls["DealNextHand"], 1);
    EXPECT_FALSE(e.PicF[3].Visible);
    EXPECT_FALSE(e.Grid2[2].Visible);
    EXPECT_EQ(e.Igrac1[3].ForeColor, kv::kYellow);
    EXPECT_FALSE(e.frmMenu.mnZavPart.Enabled);
    EXPECT_EQ(e.L[0].Caption, "");

    // A seat that is not the dealer reports ready but does not deal.
    EngineRig other(2);
    other.e().DealerSeat = 3;
    other.e().ReadyReportsReceived = 2;
    other.e().UpdateCallControls(4);
    click(other, 0);
    EXPECT_EQ(other.e().calls["DealNextHand"], 0) << "only the dealer deals";
}

TEST(ActionButtons, EndOfHandOkServesWaitingSpectatorsFirst)
{
    EngineRig rig(1);
    auto& e = rig.e();
    e.PendingSpectators[1] = QStringLiteral("Kibic1");
    e.PendingSpectators[4] = QStringLiteral("Kibic2");
    e.SpectatorWaitTicks = 9;
    // SaveP1 writes the game record that each waiting spectator is sent.
    e.onSaveP1 = [&] { e.SavedGameRecord = QStringLiteral("REC"); };
    e.UpdateCallControls(4);
    click(rig, 0);
    // One request for each pending spectator, slots 1 and 4, each ending in the saved record.
    EXPECT_EQ(rig.sink.requests, (QStringList{"e1000042REC", "e1000042REC"}));
    EXPECT_EQ(e.calls["SaveP1"], 1);
    EXPECT_TRUE(e.TimerKibic.Enabled);
    EXPECT_EQ(e.SpectatorWaitTicks, 0);
    EXPECT_TRUE(rig.sink.table.isEmpty()) << "the spectator timer reports ready later";
    // With spectators waiting, the OK leaves the ready report to TimerKibic, which starts with its
    // tick count reset, and the mode stays 4.
    EXPECT_EQ(e.ActionMode(), 4);
}

TEST(ActionButtons, EndOfGameOkCountsConfirmations)
{
    EngineRig rig(2);
    auto& e = rig.e();
    e.Kraj.Visible = true;
    e.EndGameAgreements = 2;
    e.UpdateCallControls(4);
    click(rig, 0);
    EXPECT_EQ(rig.sink.table, QStringList{QString(kv::Chr(21)) + "2"});
    // Agreements count 2 to 3, and only this third one runs KrajPartije1. The first seat's OK, in
    // the second part of this test, counts 0 to 1 and runs nothing.
    EXPECT_EQ(e.EndGameAgreements, 3);
    EXPECT_EQ(e.calls["KrajPartije1"], 1);
    EXPECT_EQ(e.LastStatusCode, 8);
    EXPECT_EQ(e.Igrac1[2].ForeColor, kv::kYellow);

    EngineRig first(1);
    first.e().Kraj.Visible = true;
    first.e().UpdateCallControls(4);
    click(first, 0);
    EXPECT_EQ(first.e().EndGameAgreements, 1);
    EXPECT_EQ(first.e().calls["KrajPartije1"], 0);
}

TEST(ActionButtons, OkWithoutPendingConfirmationIsACall)
{
    EngineRig rig(1);
    auto& e = rig.e();
    e.UpdateCallControls(4);
    // With the mode reset to 0, the OK caption left from mode 4 is no longer a confirmation, so
    // the click goes out as a call starting with Chr(4).
    e.ActionMode() = 0;
    e.SeatToAct = 1;
    e.Phase = 18;
    click(rig, 0);
    ASSERT_EQ(rig.sink.table.size(), 1);
    EXPECT_EQ(rig.sink.table[0][0], kv::Chr(4));
}
