// The dispatcher: one table of 62 kinds, the session's own reactions, and
// robustness against malformed batches.
#include "SessionFakes.h"
#include "platform/Text.h"
#include "state/Globals.h"
#include "session/LoginDialogState.h"
#include "session/ServerDispatcher.h"
#include "session/SessionState.h"

#include <QSet>
#include <gtest/gtest.h>

using kv::Chr;
using kv::MsgEnd;

namespace {

class FakeControl final : public kv::ConnectionControl {
public:
    void CloseServerSocket() override { ++closes; }
    void StopConnectLoop() override { ++stops; }
    void EndFailedConnection() override { ++failedEnds; }
    int closes = 0;
    int stops = 0;
    int failedEnds = 0;
};

// Fixture that wires one dispatcher to recording fakes; each test sends a batch and then inspects
// the fakes and the shared state to see what the dispatcher did.
class DispatcherTest : public ::testing::Test {
protected:
    // Hands the whole batch over in one call, as the dispatcher receives it; the messages inside
    // are separated by MsgEnd().
    void dispatch(const QString& batch) { d.DispatchServerMessages(batch); }
    // One message with its Chr(255).
    static QString m(const QString& text) { return text + MsgEnd(); }

    kv::Globals g;
    kv::SessionState state;
    kv::LoginDialogState dialog;
    kvtest::RecordingSink sink;
    kvtest::RecordingHandlers handlers;
    kvtest::RecordingSessionView view;
    FakeControl control;
    // Declared last on purpose: members are constructed in declaration order, so every object the
    // dispatcher holds a reference to already exists when it is built. Moving this line above them
    // would hand it unconstructed objects.
    kv::ServerDispatcher d{g, state, dialog, sink, handlers, view, &control};
};

// Each case is one message made of its kind character followed by the payload. The expected string
// is the call as RecordingHandlers records it. Some pairs of kinds share a handler and differ only
// by the flag they pass, such as "E"/"K", "g"/"." and "h"/",". Both "3" and "7" go to ShowWelcome.
TEST_F(DispatcherTest, EveryHandedOverKindReachesItsHandlerWithItsPayload)
{
    g.session.IsSpectating = true;  // "f" is handed over only while spectating
    struct Case {
        QString message;
        QString call;
    };
    // The payload holds a blank so that the handlers which split off its first character show the
    // split. Chr(19) and "1" record "a,b c". The Chr(210) case records its two character codes 1
    // and 23 as the two-digit numbers "01" and "23".
    const QString p = QStringLiteral("ab c");
    const QList<Case> cases = {
        {Chr(223) + p, "HandleTableRelayMessage(ab c)"},
        {"G" + p, "HandleTableScoreUpdate(ab c)"},
        {"E" + p, "HandlePlayerOnline(ab c,0)"},
        {"F" + p, "HandlePlayerOffline(ab c)"},
        {"s" + p, "HandlePlayerConnectionLost(ab c)"},
        {"t" + p, "HandlePlayerTableState(ab c)"},
        {"8" + p, "ShowServerNotice(ab c)"},
        {"H" + p, "HandleGameFinished(ab c)"},
        {"I" + p, "HandleLobbySnapshot(ab c)"},
        {"J" + p, "HandleGameInterrupted(ab c)"},
        {"O" + p, "HandleConnectionInterruption(ab c)"},
        {Chr(20) + p, "HandlePlayerDisconnectedAtTable(ab c)"},
        {"K" + p, "HandlePlayerOnline(ab c,1)"},
        {"3" + p, "ShowWelcome(ab c)"},
        {"L" + p, "HandleSpectatorWait(ab c)"},
        {"B" + p, "ShowHandComplaint(ab c)"},
        {"0" + p, "HandleAccountReply(ab c)"},
        {"j" + p, "ShowComplaintForJudging(ab c,0)"},
        {"7" + p, "ShowWelcome(ab c)"},
        {"A" + p, "HandleClubMessage(ab c)"},
        {Chr(204) + p, "HandleMemberServiceMessage(ab c)"},
        {"d" + p, "HandleLeagueMessage(ab c)"},
        {"o" + p, "Podsetnik(ab c)"},
        {"U" + p, "HandleLobbyFlash(ab c)"},
        {"V" + p, "HandleTableReady(ab c)"},
        {Chr(19) + p, "ShowServerInfoAfterGame(a,b c)"},
        {"W" + p, "HandleSpectatedGameInterrupted(ab c)"},
        {"y" + p, "HandleGameReturnNotice(ab c)"},
        {Chr(205) + p, "AddTableToGrid(ab c)"},
        {Chr(207) + p, "ObrisiDvaIgraca(ab c)"},
        {"(" + p, "HandlePrivateTargetLeft(ab c)"},
        {QString(Chr(210)) + Chr(1) + Chr(23), "ObrisiGrid2(0123)"},
        {"c" + p, "HandlePasswordChangeReply(ab c)"},
        {"f" + p, "HandleTableSnapshot(ab c)"},
        {"g" + p, "HandleSpectatorJoined(ab c,0)"},
        {"." + p, "HandleSpectatorJoined(ab c,1)"},
        {"h" + p, "HandleSpectatorLeft(ab c,0)"},
        {"," + p, "HandleSpectatorLeft(ab c,1)"},
        {"i" + p, "HandleImportantTableLine(ab c)"},
        {"D" + p, "ShowFriendsTable(ab c)"},
        {"w" + p, "ShowFriendsGames(ab c)"},
        {"k" + p, "HandleLastLoggedOut(ab c)"},
        {"l" + p, "ShowCreditDebts(ab c)"},
        {"r" + p, "ShowNextGameStatus(ab c)"},
        {"q" + p, "ShowGameStatistics(ab c)"},
        {":" + p, "ShowBulaStatistics(ab c)"},
        {"1" + p, "SetLobbyPlayerIcon(a,b c)"},
        {Chr(7) + p, "HandleJudgeStatistics(ab c)"},
        {Chr(220) + p, "HandleJudgeReviewMessage(ab c)"},
    };
    // Calls are cleared before each case so every expectation sees only that message's calls. The
    // message is streamed into the failure output to name the failing case.
    for (const Case& c : cases) {
        handlers.calls.clear();
        dispatch(m(c.message));
        EXPECT_EQ(handlers.calls, QStringList{c.call}) << c.message.toStdString();
    }
    // None of these kinds answers the server.
    EXPECT_TRUE(sink.sent.isEmpty());
}

// A set of the same size as the table, 62, proves no kind appears twice. The pinned first, last
// and middle rows make any reordering of the table fail here.
TEST_F(DispatcherTest, TableHoldsTheSixtyTwoKindsOnceEachInTestOrder)
{
    const auto& t = kv::ServerDispatcher::table();
    ASSERT_EQ(t.size(), 62u);
    QSet<int> kinds;
    for (const auto& row : t)
        kinds.insert(row.kind);
    EXPECT_EQ(kinds.size(), 62);
    EXPECT_EQ(t[0].kind, 223);
    EXPECT_STREQ(t[19].message, "AccountReply");
    EXPECT_STREQ(t[34].message, "LoginDialogRequest");
    EXPECT_EQ(t[61].kind, 220);
    // Kinds compare by character code: "m" is nothing, "M" the ping.
    EXPECT_EQ(kv::ServerDispatcher::rowFor(QLatin1Char('m')), nullptr);
    EXPECT_STREQ(kv::ServerDispatcher::rowFor(QLatin1Char('M'))->message, "KeepAlivePing");
    EXPECT_STREQ(kv::ServerDispatcher::rowFor(Chr(223))->message, "TableRelay");
    EXPECT_EQ(kv::ServerDispatcher::rowFor(QChar(0x00DE)), nullptr);  // not Chr(222) nor any kind
}

// "Gone" reaches the score handler as "one". The extra MsgEnd() makes an empty piece, which is
// skipped, and "m" is an unknown kind. "Gtail without end" has no terminator and is dropped. The
// second half checks that an empty batch, a lone terminator and a message of kind Chr(0) call
// nothing.
TEST_F(DispatcherTest, BatchIsSplitInOrderSkippingEmptyUnknownAndUnterminatedPieces)
{
    dispatch(m("Gone") + MsgEnd() + m("m ignored") + m("Ftwo") + "Gtail without end");
    EXPECT_EQ(handlers.calls, (QStringList{"HandleTableScoreUpdate(one)", "HandlePlayerOffline(two)"}));
    handlers.calls.clear();
    dispatch(QString());
    dispatch(MsgEnd());
    dispatch(m(Chr(0)));
    EXPECT_TRUE(handlers.calls.isEmpty());
}

// The overriding handler sets the counter to 7 so the test can tell when the reset happens. The
// counter starts at 9, the batch resets it to 0 before its messages and "G1" sets it to 7. The
// ping that follows leaves it at 7, so the reset runs once, at the start of the batch.
TEST_F(DispatcherTest, ServerSilenceIsResetOncePerBatch)
{
    struct Ticking final : kvtest::RecordingHandlers {
        kv::Globals* g = nullptr;
        void HandleTableScoreUpdate(const QString&) override { g->lobby.ServerSilenceTicks = 7; }
    } ticking;
    ticking.g = &g;
    // A second dispatcher is needed to use the ticking handlers; it shares every other fake with
    // the fixture.
    kv::ServerDispatcher d2{g, state, dialog, sink, ticking, view, &control};
    g.lobby.ServerSilenceTicks = 9;
    d2.DispatchServerMessages(m("G1") + m("M") + m("F2"));
    EXPECT_EQ(g.lobby.ServerSilenceTicks, 7);  // not reset again by the ping after it
    d2.DispatchServerMessages(m("zz"));
    EXPECT_EQ(g.lobby.ServerSilenceTicks, 0);  // any batch, even one of unknown kinds
}

// Each ping gets its own "K" inside the same dispatch call, also while at a table.
TEST_F(DispatcherTest, KeepAlivePingIsAnsweredAtOnce)
{
    g.session.IsAtTable = true;
    dispatch(m("M") + m("M"));
    EXPECT_EQ(sink.sent, (QStringList{"K", "K"}));
}

// After "x" come one character of judge level, one character of tips flag and then the name. For
// "x01" plus a name, the level is "0", the flag "1" shows the tips item, and the rest becomes the
// name.
TEST_F(DispatcherTest, AccountInfoSetsJudgeLevelTipsAndName)
{
    dispatch(m("x01Pera Peric"));
    EXPECT_EQ(g.session.JudgeLevel, "0");
    EXPECT_TRUE(state.TipsEnabled);
    EXPECT_TRUE(view.tipsVisible);
    EXPECT_EQ(g.session.UserName, "Pera Peric");

    // Tips off: the item is hidden, TipsEnabled keeps its value.
    dispatch(m("x30Mika"));
    EXPECT_EQ(g.session.JudgeLevel, "3");
    EXPECT_FALSE(view.tipsVisible);
    EXPECT_TRUE(state.TipsEnabled);
    EXPECT_EQ(g.session.UserName, "Mika");

    // The check mark means the user does not want them.
    view.tipsChecked = true;
    // With the check mark set, the flag "1" shows the item but TipsEnabled turns false:
    // TipsEnabled follows the negation of the check mark, not the flag.
    dispatch(m("x11Mika"));
    EXPECT_TRUE(view.tipsVisible);
    EXPECT_FALSE(state.TipsEnabled);

    dispatch(m("x"));  // too short: empty fields, no failure
    EXPECT_EQ(g.session.JudgeLevel, "");
    EXPECT_EQ(g.session.UserName, "");
}

TEST_F(DispatcherTest, RefusalsWriteTheDialogAndForbidReconnectionAsEachSays)
{
    // The padded name inside the payload comes out trimmed in the status text. The dialog is
    // loaded but not shown, Check1 is disabled while the exit buttons stay enabled, and
    // reconnection is forbidden.
    dispatch(m("2  Pera    "));
    EXPECT_EQ(dialog.Status, QStringLiteral(
        "Sa Vašeg računara već postoji registrovan korisnik 'Pera'. Ne možete pristupiti Serveru..."));
    EXPECT_TRUE(dialog.Loaded);
    EXPECT_FALSE(dialog.Shown);
    EXPECT_FALSE(dialog.Check1.Enabled);
    EXPECT_TRUE(dialog.CmdSysInfo.Enabled && dialog.c2.Enabled);
    EXPECT_TRUE(state.NoReconnect);
    EXPECT_EQ(view.dialogShows, 0);

    // NoReconnect is cleared before each refusal so the check sees that refusal's own setting.
    state.NoReconnect = false;
    dispatch(m("a"));
    EXPECT_EQ(dialog.Status, QStringLiteral("Već imate dve prijave sa vašeg računara. Ne može nova prijava!"));
    EXPECT_TRUE(state.NoReconnect);
    EXPECT_EQ(view.dialogShows, 0);

    state.NoReconnect = false;
    // The buttons are disabled first so the test can prove that "5" enables them again.
    dialog.CmdOK.Enabled = dialog.c1.Enabled = false;
    dispatch(m("5"));
    EXPECT_EQ(dialog.Status, QStringLiteral("Pogrešno korisničko ime! Ukucajte Vaše Korisničko ime i Lozinku!"));
    EXPECT_TRUE(dialog.Shown);
    EXPECT_TRUE(dialog.CmdOK.Enabled && dialog.c1.Enabled);
    EXPECT_EQ(g.session.MyStatus, 4);
    EXPECT_FALSE(state.NoReconnect);
    EXPECT_EQ(view.dialogShows, 1);

    // "C" refills the name field from UserName and moves focus to field 1, the password.
    g.session.UserName = QStringLiteral("Zika");
    dialog.CmdOK.Enabled = false;
    dispatch(m("C"));
    EXPECT_EQ(dialog.Status, QStringLiteral("Pogrešna Lozinka! Ukucajte Vašu ispravnu lozinku!"));
    EXPECT_EQ(dialog.Text1[0].Text, "Zika");
    EXPECT_EQ(dialog.FocusedField, 1);
    EXPECT_TRUE(dialog.CmdOK.Enabled);
    EXPECT_FALSE(state.NoReconnect);

    // Only "6" touches the connection: one close and one stop of the connect loop, one message
    // box, then the program quits.
    EXPECT_EQ(control.closes, 0);
    dispatch(m("6"));
    EXPECT_TRUE(state.NoReconnect);
    EXPECT_EQ(control.closes, 1);
    EXPECT_EQ(control.stops, 1);
    EXPECT_EQ(view.messageBoxes, QStringList{QStringLiteral(
        "Druga prijava s istim korisničkim imenom! Pokušajte za 10-tak sekundi ponovo prijavu!")});
    EXPECT_EQ(view.quits, 1);
}

// "Ab" has two characters, so the name field stays empty and focus stays on field 0. "Abc" has
// three, so it is filled and focus moves to the password. Each "R" shows the dialog and leaves the
// table disabled, hence two shows in all.
TEST_F(DispatcherTest, LoginDialogRequestFillsTheNameOnlyWhenLongerThanTwo)
{
    g.session.UserName = QStringLiteral("Ab");
    dispatch(m("R"));
    EXPECT_EQ(view.tableEnabled, 0);
    EXPECT_TRUE(dialog.Shown);
    EXPECT_EQ(dialog.Text1[0].Text, "");
    EXPECT_EQ(dialog.FocusedField, 0);

    g.session.UserName = QStringLiteral("Abc");
    dispatch(m("R"));
    EXPECT_EQ(dialog.Text1[0].Text, "Abc");
    EXPECT_EQ(dialog.FocusedField, 1);
    EXPECT_EQ(view.dialogShows, 2);
}

// Both "4" messages go through the same kind. The state is not reset between them, so the second
// runs with the flags the first has set. That second one adds the installation panel and disables
// menu labels 0 to 4.
TEST_F(DispatcherTest, WelcomeWrappers)
{
    dispatch(m("4Instalirajte novu verziju"));
    EXPECT_TRUE(state.RestrictedWelcome);
    EXPECT_TRUE(state.NoReconnect);
    EXPECT_EQ(g.session.MyStatus, 4);
    EXPECT_EQ(handlers.calls, QStringList{"ShowWelcome(Instalirajte novu verziju)"});

    handlers.calls.clear();
    dispatch(m("4Dobrodošli"));
    EXPECT_EQ(handlers.calls, (QStringList{"ShowWelcome(Dobrodošli)", "ShowInstallationNoticePanel()",
                                           "SetLobbyMenuLabelEnabled(0,0)", "SetLobbyMenuLabelEnabled(1,0)",
                                           "SetLobbyMenuLabelEnabled(2,0)", "SetLobbyMenuLabelEnabled(3,0)",
                                           "SetLobbyMenuLabelEnabled(4,0)"}));

    // The state is reset to its defaults and MyStatus is cleared, so the 4 that "e" writes can be
    // seen. "e" disables labels 0, 1, 2 and 4 but not 3.
    state = {};
    g.session.MyStatus = 0;
    handlers.calls.clear();
    dispatch(m("eW"));
    EXPECT_TRUE(state.NoReconnect);
    EXPECT_FALSE(state.RestrictedWelcome);
    EXPECT_EQ(g.session.MyStatus, 4);
    EXPECT_EQ(handlers.calls, (QStringList{"ShowWelcome(W)", "SetLobbyMenuLabelEnabled(0,0)",
                                           "SetLobbyMenuLabelEnabled(1,0)", "SetLobbyMenuLabelEnabled(2,0)",
                                           "SetLobbyMenuLabelEnabled(4,0)"}));

    // "9" leaves reconnection allowed and adds one lobby line built from WebSiteAddress plus a
    // fixed page path, followed by pipe-separated fields.
    state = {};
    state.WebSiteAddress = QStringLiteral("http://klub.example");
    handlers.calls.clear();
    dispatch(m("9W"));
    EXPECT_FALSE(state.NoReconnect);
    EXPECT_EQ(handlers.calls, QStringList{"ShowWelcome(W)"});
    EXPECT_EQ(view.lobbyLines,
              QStringList{QStringLiteral("Pogledajte (ovde)http://klub.example/pref/UplataKredita.htm kako možete "
                                         "uplatiti kredite za igranje!|3|0|0|10|0")});
}

TEST_F(DispatcherTest, InlineRoutingOfPlayersLeftGameStartAndSnapshot)
{
    // The payload is fixed ten-character name slots. Each name is trimmed and handed on with "02"
    // in front of it, in slot order.
    dispatch(m("QAna       Bob       Cica      "));
    EXPECT_EQ(handlers.calls,
              (QStringList{"HandlePlayerOffline(02Ana)", "HandlePlayerOffline(02Bob)", "HandlePlayerOffline(02Cica)"}));

    handlers.calls.clear();
    dispatch(m("Y123"));
    // BeginGameStart always runs before HandleGameStart gets the payload.
    EXPECT_EQ(handlers.calls, (QStringList{"BeginGameStart()", "HandleGameStart(123)"}));

    handlers.calls.clear();
    // "f" is handed over only while spectating, so here it calls nothing.
    g.session.IsSpectating = false;
    dispatch(m("fsnapshot"));
    EXPECT_TRUE(handlers.calls.isEmpty());
}

// Sends every kind with no payload and with a two-character payload. The test passes as long as
// nothing crashes. Spectating is switched on so that "f" also reaches its handler.
TEST_F(DispatcherTest, ShortPayloadsOfEveryKindDoNotFail)
{
    g.session.IsSpectating = true;
    for (const auto& row : kv::ServerDispatcher::table()) {
        dispatch(m(Chr(row.kind)));
        dispatch(m(QString(Chr(row.kind)) + Chr(254) + Chr(0)));
    }
    SUCCEED();
}

}  // namespace
