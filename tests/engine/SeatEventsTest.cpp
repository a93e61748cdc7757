// Seat events, smileys and sound smileys relayed from the other players.
#include "EngineFixture.h"

#include <gtest/gtest.h>

using namespace kvtest;
using kv::Chr;

namespace {
// Builds a seat event: Chr(15), then one character coding seat and event as 10*seat+event, then
// any text. For example seat 3, event 1 gives Chr(31), and seat 2, event 2 gives Chr(22) followed
// by the chat text.
QString seatEvent(int seat, int event, const QString& text = {})
{
    return QString(Chr(15)) + Chr(10 * seat + event) + text;
}
}  // namespace

TEST(SeatEvents, PauseReturnAndChatLines)
{
    struct Case {
        int seat, event;
        QString text, line, sound;
    };
    // Event 0 is a pause, 1 a return and 2 a chat line. The last case shows that an empty chat
    // text still writes "name: ". Pause and chat play s3.wav, and a return plays s2.wav.
    const Case cases[] = {
        {2, 0, {}, "Boris pauzira...", "s3.wav"},
        {3, 1, {}, "Ceca se vratio sa pauze!", "s2.wav"},
        {2, 2, "Dobar dan", "Boris: Dobar dan", "s3.wav"},
        {3, 2, {}, "Ceca: ", "s3.wav"},
    };
    for (const Case& c : cases) {
        // A fresh rig for each case, so the chat, sound and request lists hold only this one
        // event.
        EngineRig rig;
        rig.g.table.PauseCurrent[c.seat] = 40;
        rig.e().HandleTableRelayMessage(seatEvent(c.seat, c.event, c.text));
        ASSERT_EQ(rig.view.chat, QStringList{c.line});
        EXPECT_FALSE(rig.view.chatBold[0]);
        EXPECT_EQ(rig.view.sounds, QStringList{c.sound});
        EXPECT_EQ(rig.g.table.PauseCurrent[c.seat], c.event == 2 ? 0 : 40);
        // Every seat event flashes the chat pane and leaves it in its colour.
        EXPECT_EQ(rig.view.pausedMs, 100);
        EXPECT_EQ(rig.e().Text2.BackColor, kv::kChatBack);
        EXPECT_TRUE(rig.sink.requests.isEmpty());
    }
}

TEST(SeatEvents, ChatLineUsesTheSeatLabelCaption)
{
    EngineRig rig;
    // The chat line takes the name from the seat's label caption, so renaming the label to "Boki"
    // changes the line.
    rig.e().Igrac1[2].Caption = QStringLiteral("Boki");
    rig.e().HandleTableRelayMessage(seatEvent(2, 2, QStringLiteral("ćao")));
    EXPECT_EQ(rig.view.chat, QStringList{"Boki: ćao"});
}

// A pause in the last hand confirms the end through the pausing client's own
// Chr(21); the pause itself ends nothing, so seat 1 is still there to report.
TEST(SeatEvents, PausingInTheLastHandDoesNotEndTheGame)
{
    // Every seat is tried, including this client's own seat 2. Each writes its one chat line and
    // never calls KrajPartije1.
    for (int seat = 1; seat <= 3; ++seat) {
        EngineRig rig(2);
        rig.e().LastHandOfGame() = 1;
        rig.e().HandleTableRelayMessage(seatEvent(seat, 0));
        EXPECT_EQ(rig.e().calls["KrajPartije1"], 0) << seat;
        EXPECT_EQ(rig.view.chat.size(), 1) << seat;
    }
    // The control case: LastHandOfGame is left unset.
    EngineRig rig(2);
    rig.e().HandleTableRelayMessage(seatEvent(1, 0));  // not the last hand
    EXPECT_EQ(rig.e().calls["KrajPartije1"], 0);
}

TEST(SeatEvents, BreakOffReturnsASeatedPlayerToTheLobby)
{
    EngineRig rig(2);
    auto& e = rig.e();
    // Each piece of state set here is checked below as cleared by the break-off.
    e.timerOdbrojava.Enabled = true;
    e.Frame22.Visible = true;
    e.Text11.Text = QStringLiteral("čekamo");
    e.ListKon << QStringLiteral("Ana");
    rig.g.session.AwaitingReconnect = true;

    // Event 3 from seat 1 is the break-off.
    e.HandleTableRelayMessage(seatEvent(1, 3));
    EXPECT_FALSE(rig.g.session.IsAtTable);
    EXPECT_FALSE(e.timerOdbrojava.Enabled);
    EXPECT_FALSE(e.Frame22.Visible);
    EXPECT_TRUE(e.Text11.Text.isEmpty());
    EXPECT_TRUE(e.ListKon.isEmpty());
    EXPECT_FALSE(rig.g.session.AwaitingReconnect);
    EXPECT_EQ(rig.view.chat, QStringList{"Ana prekida partiju!!!"});
    EXPECT_TRUE(rig.view.chatBold[0]);
    // A break-off holds the chat pane for 2100 ms, against 100 ms for the other events. Its line
    // is bold.
    EXPECT_EQ(rig.view.pausedMs, 2100);
    // Only a seated player shown at the table sends the single "A" request and calls
    // Form1uF9Igrac.
    EXPECT_EQ(rig.sink.requests, QStringList{"A"});
    EXPECT_EQ(e.calls["Form1uF9Igrac"], 1);
}

TEST(SeatEvents, BreakOffSendsNothingFromTheLobbyOrToASpectator)
{
    EngineRig hidden(2);
    // With the table not in view, the break-off still hides Frame22 and writes its line, but sends
    // nothing.
    hidden.view.inView = false;
    hidden.e().Frame22.Visible = true;
    hidden.e().HandleTableRelayMessage(seatEvent(1, 3));
    EXPECT_FALSE(hidden.e().Frame22.Visible);
    EXPECT_EQ(hidden.view.chat.size(), 1);
    EXPECT_TRUE(hidden.sink.requests.isEmpty());

    EngineRig spectator;
    // A spectator of seat 2 sees seat 3 break off. He stays spectating and sends nothing.
    spectator.makeSpectator(2);
    spectator.e().HandleTableRelayMessage(seatEvent(3, 3));
    EXPECT_EQ(spectator.view.chat, QStringList{"Ceca prekida partiju!!!"});
    EXPECT_TRUE(spectator.g.session.IsSpectating);
    EXPECT_TRUE(spectator.sink.requests.isEmpty());
    EXPECT_EQ(spectator.e().calls["Form1uF9Igrac"], 0);
}

TEST(SeatEvents, UnknownEventOnlyFlashesAndABadSeatIsDropped)
{
    EngineRig rig;
    // Event 7 has no meaning here. It gives the 100 ms flash but no chat line and no sound.
    rig.e().HandleTableRelayMessage(seatEvent(2, 7));
    EXPECT_TRUE(rig.view.chat.isEmpty());
    EXPECT_TRUE(rig.view.sounds.isEmpty());
    EXPECT_EQ(rig.view.pausedMs, 100);

    EngineRig bad;
    // Seat 4 and seat 20 (Chr(200) = 10*20+0) are out of range, and a bare Chr(15) has no code.
    // All three are dropped before any flash.
    bad.e().HandleTableRelayMessage(seatEvent(4, 2, QStringLiteral("x")));
    bad.e().HandleTableRelayMessage(QString(Chr(15)) + Chr(200));
    bad.e().HandleTableRelayMessage(QString(Chr(15)));
    EXPECT_TRUE(bad.view.chat.isEmpty());
    EXPECT_EQ(bad.view.pausedMs, 0);
}

TEST(Smileys, NumberShowsItsPictureAndExpires)
{
    EngineRig rig;
    auto& e = rig.e();
    // FaceShownAt holds the clock rounded: 1000.6 gives 1001. In "205" the first digit is the seat
    // (2) and the next two are the picture (05).
    rig.clock.setTimer(1000.6);
    e.HandleTableRelayMessage(QString(Chr(14)) + QStringLiteral("205"));
    EXPECT_TRUE(e.Faca1[2].Visible);
    EXPECT_EQ(e.Faca1[2].Picture, 5);  // s5.gif
    EXPECT_EQ(e.FaceShownAt[2], 1001);
    EXPECT_EQ(rig.view.sounds, QStringList{"s5.wav"});

    // Picture 0 is valid.
    e.HandleTableRelayMessage(QString(Chr(14)) + QStringLiteral("300"));
    EXPECT_EQ(e.Faca1[3].Picture, 0);  // s0.gif

    // At 1022, 21 seconds later, RunPhase has hidden the picture (-1).
    rig.clock.setTimer(1022);
    e.RunPhase();
    EXPECT_EQ(e.Faca1[2].Picture, -1);
}

TEST(Smileys, NumbersOutsideTheTableAreIgnored)
{
    // 28 and 99 lie past the last picture, 27 (checked below). "25" is one digit short. The others
    // have a letter, a sign, seat 4, a space, or nothing at all.
    for (const char* p : {"228", "299", "25", "2a5", "2-1", "405", "0 5", ""}) {
        EngineRig rig;
        rig.e().HandleTableRelayMessage(QString(Chr(14)) + QLatin1String(p));
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(rig.e().Faca1[s].Picture, -1) << p;
        EXPECT_TRUE(rig.view.sounds.isEmpty()) << p;
    }
    EngineRig last;
    last.e().HandleTableRelayMessage(QString(Chr(14)) + QStringLiteral("127"));
    EXPECT_EQ(last.e().Faca1[1].Picture, 27);
}

TEST(SoundSmileys, PlaysOneToTwelveAndIgnoresTheRest)
{
    EngineRig rig;
    // "B" + seat + number: seat 2 plays Sn7.wav and writes "zs 7".
    rig.e().HandleTableRelayMessage(QStringLiteral("B27"));
    rig.e().HandleTableRelayMessage(QStringLiteral("B312"));
    EXPECT_EQ(rig.view.sounds, (QStringList{"Sn7.wav", "Sn12.wav"}));
    EXPECT_EQ(rig.view.chat, (QStringList{"Boris: zs 7", "Ceca: zs 12"}));

    // Rejected inputs: 13 and 0 are out of range, "07" has a leading zero, there is no number at
    // all, path characters, a sign, a trailing space, and seat 4.
    for (const char* p : {"213", "20", "207", "2", "2../s", "2-1", "27 ", "47"}) {
        EngineRig bad;
        bad.e().HandleTableRelayMessage(QLatin1String("B") + QLatin1String(p));
        EXPECT_TRUE(bad.view.sounds.isEmpty()) << p;
        EXPECT_TRUE(bad.view.chat.isEmpty()) << p;
    }

    EngineRig spectator;
    // A spectator neither hears sound smileys nor gets their chat line.
    spectator.makeSpectator(1);
    spectator.e().HandleTableRelayMessage(QStringLiteral("B27"));
    EXPECT_TRUE(spectator.view.sounds.isEmpty());
}
