// The end of a game and the leaving of the table: the final report, who
// reports and who leaves, the end command, the close and minimise buttons,
// the drag band, the function keys and the side panels.
#include "engine/EngineTestSupport.h"
#include "engine/TableEngine.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "state/Globals.h"
#include "table/GameEnd.h"

#include <gtest/gtest.h>

#include <map>

using namespace kvtest;
using kv::Chr;
using kv::GameEnd;
using kv::TableKey;

namespace {

// The engine's port counts its calls; the end of a game goes on to the
// GameEnd under test, as the client's does.
class EndEngine : public HoldsEnginePort, public kv::TableEngine {
public:
    // HoldsEnginePort is listed before TableEngine among the bases, so its `recorded` port is
    // constructed before TableEngine's constructor receives a reference to it; swapping the bases
    // would hand TableEngine an object not yet built.
    EndEngine(kv::Globals& g, kv::MessageSink& sink, kv::TableView& view, const kv::Clock& clock,
              kv::RandomSource& random)
        : kv::TableEngine(g, sink, view, recorded, clock, random)
    {
    }
    // Counts of the engine's port calls, keyed by the call's name and sometimes its argument (as
    // in "SaveP1 0"); these are kept apart from the rig's own `calls`, which count only
    // GameEndPort calls.
    std::map<QString, int>& calls = recorded.calls;
};

// Owns a whole table: globals, sink, view, clock, random source, engine and the GameEnd under
// test. It serves as that GameEnd's port itself, so each test reads both what went out (sink,
// view) and what was asked of the client (calls, log).
struct EndRig : kv::GameEndPort {
    explicit EndRig(int seat = 1)
    {
        g.session.MySeat = seat;
        g.session.IsAtTable = true;
        g.session.IsConnected = true;
        g.session.UserName = QStringLiteral("Boris");
        // Tests expect this id sent as the three codes 12, 34 and 56, one for each pair of digits
        // of "123456".
        g.session.CurrentGameId = QStringLiteral("123456");
        g.table.PlayerNames = {QString(), QStringLiteral("Ana"), QStringLiteral("Boris"), QStringLiteral("Ceca")};
        // A game of 150 bule: seat 1's bule at 18..20 of the heading record.
        g.table.ScoreSheet = QStringLiteral("0000000000000000-150000000000-15000000").leftJustified(36, '0');
        engine = std::make_unique<EndEngine>(g, sink, view, clock, random);
        // GameEnd needs the engine, so the engine is built first; both are made in the body
        // because `*this` is passed as the port.
        end = std::make_unique<GameEnd>(g, *engine, *this);
        RecordingEnginePort& p = engine->recorded;
        // The hooks capture `this` and read `end` only when called, so the engine's end-of-game
        // calls reach this rig's GameEnd, which by then exists.
        p.onKrajPartije1 = [this] { end->KrajPartije1(); };
        p.onReportGameEnd = [this] { end->ReportGameEnd(); };
        p.onEndDeletedGame = [this] { end->EndDeletedGame(); };
        for (int s = 1; s <= 3; ++s)
            e().Igrac1[s].Caption = g.table.PlayerNames[s];
    }

    // GameEndPort, recorded.
    bool TableWindowHidden() const override { return hidden; }
    // Each recorded port call adds one to its own name in `calls`; tests compare these counts to 0
    // or 1.
    void StartServerConnection() override { ++calls["StartServerConnection"]; }
    void EmptyLobbyGrids() override { ++calls["EmptyLobbyGrids"]; }
    void SaveAndQuit() override { ++calls["SaveAndQuit"]; }
    // When set, the end command titles its panel "Prekid suđenja:" instead of "Prekid partije: ".
    bool JudgingPanelVisible() const override { return judging; }
    void AppendTableLogLine(const QString& line) override { log << line; }
    void CloseReview() override { ++calls["CloseReview"]; }
    void OdvojPoruke() override { ++calls["OdvojPoruke"]; }
    void mnPrethodneRuke_Click() override { ++calls["mnPrethodneRuke_Click"]; }

    void spectate(int seat)
    {
        // Spectators are numbered past the three seats, so watching seat 1 gives MySeat 4; a
        // spectator is also marked as not at the table.
        g.session.MySeat = 3 + seat;
        g.session.IsSpectating = true;
        g.session.IsAtTable = false;
    }
    EndEngine& e() { return *engine; }

    kv::Globals g;
    RecordingSink sink;
    RecordingTableView view;
    kv::ManualClock clock;
    kv::SeededRandom random{3};
    std::unique_ptr<EndEngine> engine;
    std::unique_ptr<GameEnd> end;
    std::map<QString, int> calls;
    QStringList log;
    // Stands for a table window hidden behind the lobby; a deleted game then sends its record but
    // no "A".
    bool hidden = false;
    bool judging = false;
};

// Builds the expected control characters from their codes, e.g. chars({15, 20}) is Chr(15)
// followed by Chr(20).
QString chars(std::initializer_list<int> codes)
{
    QString s;
    for (int c : codes)
        s += Chr(c);
    return s;
}

}  // namespace

TEST(FinalReport, LayoutOfTheTwentyTwoCharacters)
{
    EndRig rig;
    auto& e = rig.e();
    e.SeatResults = {0, 12, -30, 18};
    e.HandValue = 6;
    // The report is 'B', two characters for the third argument, three values of three characters
    // each, two for HandValue, and eight at the end: 3 + 9 + 2 + 8 = 22.
    const QString played = kv::FinalScoreReport(e, rig.g, 0);
    ASSERT_EQ(played.size(), 22);
    EXPECT_EQ(played.left(3), QString("B") + chars({0, 0}));
    EXPECT_EQ(played.mid(3, 9), kv::EncodeInt16(12) + kv::EncodeInt16(-30) + kv::EncodeInt16(18));
    EXPECT_EQ(played.mid(12, 2), chars({0, 6}));
    // No pauses in a game of 150 bule.
    EXPECT_EQ(played.right(8), chars({0, 0, 0, 0, 0, 0, 1, 50}));
    EXPECT_EQ(kv::FinalScoreReport(e, rig.g, 40).mid(1, 2), chars({0, 40}));

    // 125 becomes 1, 25 and 9999 becomes 99, 99 under the same pairing.
    rig.g.table.PauseTotal = {0, 125, 0, 9999};
    EXPECT_EQ(kv::FinalScoreReport(e, rig.g, 0).right(8), chars({1, 25, 0, 0, 99, 99, 1, 50}));
}

TEST(GameEnd, TheThirdConfirmationEndsAndOnlySeatOneReports)
{
    // Every seat sends its own confirmation, Chr(21) and its number, but only seat 1 sends the
    // report and "A"; seats 2 and 3 start TimerKraj instead.
    for (int seat = 1; seat <= 3; ++seat) {
        EndRig rig(seat);
        auto& e = rig.e();
        e.Kraj.Visible = true;
        e.L[0].Enabled = true;
        // The other two confirm first (relayed), then the user closes.
        for (int other = 1; other <= 3; ++other)
            if (other != seat)
                e.HandleTableRelayMessage(QString(Chr(21)) + QString::number(other));
        rig.end->FKraj_MouseUp();
        EXPECT_EQ(rig.sink.table, QStringList{QString(Chr(21)) + QString::number(seat)}) << seat;
        EXPECT_FALSE(e.L[0].Enabled);
        EXPECT_EQ(e.Status.Caption, QString::fromUtf8("Sačekajte povratak u Klub..."));
        if (seat == 1) {
            ASSERT_EQ(rig.sink.requests.size(), 2);
            EXPECT_EQ(rig.sink.requests[0].left(3), QString("B") + chars({0, 0}));
            EXPECT_EQ(rig.sink.requests[1], "A");
            EXPECT_EQ(e.calls["Form1uF9Igrac"], 1);
            EXPECT_FALSE(e.TimerKraj.Enabled);
        } else {
            EXPECT_TRUE(rig.sink.requests.isEmpty()) << seat;
            EXPECT_TRUE(e.TimerKraj.Enabled) << seat;
        }
        // A second close after confirming does nothing.
        rig.end->Meni3_Click();
        // The sink still holds the single confirmation, so the second close sent nothing.
        EXPECT_EQ(rig.sink.table.size(), 1);
    }
}

TEST(GameEnd, KrajPartije1WithoutAConnectionOrAsSpectator)
{
    EndRig player(2);
    player.g.session.IsConnected = false;
    // Offline, a player only empties the lobby grids: no request and no timer.
    player.end->KrajPartije1();
    EXPECT_EQ(player.calls["EmptyLobbyGrids"], 1);
    EXPECT_TRUE(player.sink.requests.isEmpty());
    EXPECT_FALSE(player.e().TimerKraj.Enabled);

    EndRig watcher;
    watcher.spectate(1);
    watcher.end->KrajPartije1();
    // A spectator pauses 1000 ms and sends "F"; offline, it reconnects instead and sends nothing
    // more.
    EXPECT_EQ(watcher.view.pausedMs, 1000);
    EXPECT_EQ(watcher.sink.requests, QStringList{"F"});
    watcher.g.session.IsConnected = false;
    watcher.end->KrajPartije1();
    EXPECT_EQ(watcher.calls["StartServerConnection"], 1);
    EXPECT_EQ(watcher.sink.requests, QStringList{"F"});
}

TEST(GameEnd, AnAcceptedEndIsReportedWithTheOpenBuleAndTheProposerNamesHimself)
{
    // Seat 2 proposed; seats 1 and 3 accept.
    EndRig proposer(2);
    proposer.g.table.SeatBule = {0, -10, -20, -10};
    // The proposer, after both other seats accept with Chr(18), sends "/" and its own user name
    // and waits.
    proposer.e().mnZavPart_Click();
    proposer.e().HandleTableRelayMessage(QString(Chr(18)) + "1");
    proposer.e().HandleTableRelayMessage(QString(Chr(18)) + "3");
    EXPECT_EQ(proposer.sink.requests, QStringList{"/Boris"});
    EXPECT_EQ(proposer.e().Status.Caption, QString::fromUtf8("Sačekajte..."));
    EXPECT_TRUE(proposer.e().TimerKraj.Enabled);

    EndRig first(1);
    first.g.table.SeatBule = {0, -10, -20, -10};
    // Seat 1 hears seat 2's proposal (Chr(17)), seat 3's acceptance and then accepts itself, which
    // completes the agreement and sends the report and "A".
    first.e().HandleTableRelayMessage(QString(Chr(17)) + "2");
    first.e().HandleTableRelayMessage(QString(Chr(18)) + "3");
    first.e().cmdDa_MouseUp();
    ASSERT_EQ(first.sink.requests.size(), 2);
    // The 40 matches the size of the seats' open bule, -10 - 20 - 10 = -40.
    EXPECT_EQ(first.sink.requests[0].mid(1, 2), chars({0, 40}));
    EXPECT_EQ(first.sink.requests[1], "A");
    EXPECT_EQ(first.e().calls["Form1uF9Igrac"], 1);
}

TEST(GameEnd, ADeletedGame)
{
    EndRig player(2);
    player.end->EndDeletedGame();
    // At the table the deleted game sends Chr(15) Chr(23) to the others, saves with 0, then sends
    // "1" with the game id and leaves with "A".
    EXPECT_EQ(player.sink.table, QStringList{chars({15, 23})});
    EXPECT_EQ(player.e().calls["SaveP1 0"], 1);
    EXPECT_EQ(player.sink.requests, (QStringList{QString("1") + chars({12, 34, 56}), "A"}));
    EXPECT_EQ(player.e().calls["Form1uF9Igrac"], 1);

    // From the lobby: the record and the deletion, no leaving.
    EndRig away(3);
    away.hidden = true;
    away.end->EndDeletedGame();
    EXPECT_EQ(away.sink.requests, QStringList{QString("1") + chars({12, 34, 56})});

    // A spectator sends no record and no deletion.
    EndRig watcher;
    watcher.spectate(2);
    watcher.end->EndDeletedGame();
    EXPECT_EQ(watcher.e().calls["SaveP1 0"], 0);
    EXPECT_EQ(watcher.sink.requests, QStringList{"F"});
}

TEST(GameEnd, LeavingThroughJ6)
{
    EndRig gathering(2);
    gathering.e().Status.Caption = QString::fromUtf8("Prijavljivanje igrača...");
    // While players are still gathering, j6 neither opens the panel nor sends anything.
    gathering.end->j6_Click();
    EXPECT_FALSE(gathering.e().PKrajP.Visible);
    EXPECT_TRUE(gathering.sink.requests.isEmpty());

    EndRig player(2);
    player.end->j6_Click();
    EXPECT_TRUE(player.e().PKrajP.Visible);
    EXPECT_EQ(player.e().Frame1.Caption, "Prekid partije: ");

    EndRig watcher;
    watcher.spectate(1);
    watcher.e().AskQuestion(QStringLiteral("Prihvatate predlog:"));
    // A spectator leaves at once, even with a question shown, and the question panel stays hidden.
    watcher.end->j6_Click();
    EXPECT_FALSE(watcher.e().PKrajP.Visible);
    EXPECT_EQ(watcher.sink.requests, QStringList{"F"});
    EXPECT_EQ(watcher.e().Status.Caption, QString::fromUtf8("Sačekajte povratak u Klub..."));
}

TEST(GameEnd, EndCommandCases)
{
    {  // The talon flip holds everything.
        EndRig rig(2);
        rig.e().TimerFlip.Enabled = true;
        // A running talon flip makes the end command do nothing.
        rig.end->Meni3_Click();
        EXPECT_FALSE(rig.e().PKrajP.Visible);
    }
    for (bool connected : {true, false}) {  // a spectator leaves, asked nothing
        EndRig rig;
        rig.spectate(1);
        rig.g.session.IsConnected = connected;
        rig.end->Meni3_Click();
        EXPECT_FALSE(rig.e().PKrajP.Visible);
        EXPECT_EQ(rig.sink.requests, QStringList{"F"});  // the sink drops it off line
        EXPECT_EQ(rig.e().Status.Caption, QString::fromUtf8("Sačekajte povratak u Klub..."));
        EXPECT_EQ(rig.calls["SaveAndQuit"], 0);
    }
    {  // Waiting for a lost player: the warning, then the question.
        EndRig rig(2);
        rig.e().timerOdbrojava.Enabled = true;
        rig.end->Meni3_Click();
        // While the countdown for a lost player runs, the command first warns in the table log
        // with a sound, then opens the panel.
        EXPECT_EQ(rig.log, QStringList{QString::fromUtf8(
                               "Server: ako prekinete partiju dok čekate igrača prekid će se voditi na Vas!")});
        EXPECT_EQ(rig.view.sounds, QStringList{"s3.wav"});
        EXPECT_EQ(rig.e().Frame1.Caption, "Prekid partije: ");
    }
    {
        EndRig rig(2);
        rig.judging = true;
        rig.end->Meni3_Click();
        EXPECT_EQ(rig.e().Frame1.Caption, QString::fromUtf8("Prekid suđenja:"));
    }
    {
        EndRig rig(2);
        rig.g.session.IsConnected = false;
        // Offline, the command saves and quits without asking.
        rig.end->Meni3_Click();
        EXPECT_EQ(rig.calls["SaveAndQuit"], 1);
        EXPECT_FALSE(rig.e().PKrajP.Visible);
    }
}

TEST(GameEnd, CloseButtonByReviewModeAndPendingProposal)
{
    // Both review modes close the review and open no panel.
    for (int mode : {1, 2}) {
        EndRig rig(2);
        rig.g.session.ReviewMode = mode;
        rig.end->FKraj_MouseUp();
        EXPECT_EQ(rig.calls["CloseReview"], 1);
        EXPECT_FALSE(rig.e().PKrajP.Visible);
    }
    // A pending end or deletion proposal makes the close button do nothing.
    for (bool deleting : {false, true}) {
        EndRig rig(2);
        (deleting ? rig.g.table.DeleteGameProposed : rig.g.table.EndGameProposed) = true;
        rig.end->FKraj_MouseUp();
        EXPECT_FALSE(rig.e().PKrajP.Visible);
        EXPECT_EQ(rig.calls["SaveAndQuit"], 0);
    }
    EndRig rig(2);
    rig.end->FKraj_MouseUp();
    EXPECT_EQ(rig.e().Frame1.Caption, "Prekid partije: ");
}

TEST(WindowChrome, TheDragBand)
{
    // A left press starts a drag for a second argument from 0 to 540 inclusive, and 541 does not;
    // a right press at 100 does not.
    EXPECT_TRUE(GameEnd::StartsDrag(Qt::LeftButton, 540));
    EXPECT_TRUE(GameEnd::StartsDrag(Qt::LeftButton, 0));
    EXPECT_FALSE(GameEnd::StartsDrag(Qt::LeftButton, 541));
    EXPECT_FALSE(GameEnd::StartsDrag(Qt::RightButton, 100));
}

TEST(WindowChrome, MinimiseAndRestoreReports)
{
    EndRig rig(2);
    rig.end->Form_Resize(true);
    rig.end->Form_Resize(true);  // reported every time
    rig.end->Form_Resize(false);
    rig.end->Form_Resize(false);  // once
    // Each minimise sends Chr(15) Chr(20), but a restore sends Chr(15) Chr(21) only once after a
    // minimise.
    EXPECT_EQ(rig.sink.table, (QStringList{chars({15, 20}), chars({15, 20}), chars({15, 21})}));

    EndRig away(2);
    away.g.session.IsAtTable = false;
    away.end->Form_Resize(true);
    EXPECT_TRUE(away.sink.table.isEmpty());

    // Left while minimised: the next restore at a table reports the return.
    rig.end->Form_Resize(true);
    rig.g.session.IsAtTable = false;
    // A restore away from the table sends nothing but keeps the return pending, so the next
    // restore at the table sends it.
    rig.end->Form_Resize(false);
    rig.g.session.IsAtTable = true;
    rig.end->Form_Resize(false);
    EXPECT_EQ(rig.sink.table.last(), chars({15, 21}));
}

TEST(WindowChrome, MinimisingInTheLastHandOnlyConfirms)
{
    for (int seat = 1; seat <= 3; ++seat) {
        EndRig rig(seat);
        auto& e = rig.e();
        e.LastHandOfGame() = 1;
        e.Kraj.Visible = true;
        e.ActionMode() = 4;
        e.L[0].Caption = QStringLiteral("OK");
        e.L[0].Enabled = true;
        e.PicL[0].Enabled = true;
        rig.clock.setTimer(10);
        rig.end->Form_Resize(true);
        // The first code sent is 10 times the seat (10, 20, 30), followed by the seat's end
        // confirmation; one agreement is counted and nothing is reported yet.
        EXPECT_EQ(rig.sink.table, (QStringList{chars({15, 10 * seat}), QString(Chr(21)) + QString::number(seat)}));
        EXPECT_TRUE(rig.sink.requests.isEmpty()) << seat;  // no report before three confirmations
        EXPECT_EQ(e.EndGameAgreements, 1);
    }
    EndRig watcher;
    watcher.spectate(1);
    watcher.e().LastHandOfGame() = 1;
    watcher.g.session.IsAtTable = true;
    watcher.end->Form_Resize(true);
    // A spectator in the last hand sends only one table message on minimise.
    EXPECT_EQ(watcher.sink.table.size(), 1);
}

TEST(WindowChrome, FunctionKeys)
{
    EndRig rig(2);
    auto& e = rig.e();
    auto& m = e.frmMenu;
    m.mnVratiPotez.Visible = true;
    m.mnVratiPotez.Enabled = true;
    e.Image4.Enabled = true;

    // F1: blocked by the open panel, then by the countdown.
    e.AskQuestion(QStringLiteral("Dozvoljavate:"));
    EXPECT_FALSE(rig.end->Form_KeyDown(TableKey::F1));
    e.HideQuestionPanel();
    e.timerOdbrojava.Enabled = true;
    // The countdown blocks F1 and F8 but not F9 or F7.
    EXPECT_FALSE(rig.end->Form_KeyDown(TableKey::F1));
    EXPECT_FALSE(rig.end->Form_KeyDown(TableKey::F8));
    EXPECT_TRUE(rig.end->Form_KeyDown(TableKey::F9));  // never blocked
    EXPECT_TRUE(rig.end->Form_KeyDown(TableKey::F7));
    e.timerOdbrojava.Enabled = false;
    EXPECT_TRUE(rig.end->Form_KeyDown(TableKey::F8));
    // One call each to these, from the F9, F7 and F8 presses above.
    EXPECT_EQ(rig.calls["mnPrethodneRuke_Click"], 1);
    EXPECT_EQ(rig.calls["OdvojPoruke"], 1);
    EXPECT_TRUE(rig.end->Form_KeyDown(TableKey::F1));
    // F1 asks the others for a take-back in the user's own seat, 2.
    EXPECT_EQ(e.UndoRequestSeat, 2);  // the take-back was asked

    // F4 and F5 follow their menu items.
    m.mnIstorija.Enabled = false;
    // F4 follows mnIstorija: refused while it is disabled, and once it is enabled, each press
    // toggles Frame2 and the item's check together.
    EXPECT_FALSE(rig.end->Form_KeyDown(TableKey::F4));
    m.mnIstorija.Enabled = true;
    EXPECT_TRUE(rig.end->Form_KeyDown(TableKey::F4));
    EXPECT_TRUE(e.Frame2.Visible);
    EXPECT_TRUE(m.mnIstorija.Checked);
    EXPECT_TRUE(rig.end->Form_KeyDown(TableKey::F4));
    EXPECT_FALSE(e.Frame2.Visible);
    EXPECT_FALSE(m.mnIstorija.Checked);
    m.Meni1.Visible = false;
    // F5 is refused while Meni1 is hidden.
    EXPECT_FALSE(rig.end->Form_KeyDown(TableKey::F5));
}

TEST(SidePanels, MyTricksOpensOnlyWithATrick)
{
    EndRig rig(2);
    auto& e = rig.e();
    auto& m = e.frmMenu;
    e.Odneto.Visible = false;
    // The panel opens only when the first cell of the tricks grid holds text.
    rig.end->Meni1_Click();
    EXPECT_FALSE(e.Odneto.Visible);
    e.Odneto.cell(0, 0).Text = QStringLiteral("1");
    rig.end->Meni1_Click();
    EXPECT_TRUE(e.Odneto.Visible);
    EXPECT_TRUE(m.Meni1.Checked);
    // A new hand empties the grid while it is open: the next toggle closes.
    e.Odneto.Clear();
    // Once open, the toggle closes the panel even though the grid is now empty, and it will not
    // reopen while the grid stays empty.
    rig.end->Meni1_Click();
    EXPECT_FALSE(e.Odneto.Visible);
    EXPECT_FALSE(m.Meni1.Checked);
    rig.end->Meni1_Click();
    EXPECT_FALSE(e.Odneto.Visible);
}
