// The table session's start: the game start "Y" and the table-ready "V",
// the spectators, the table preparation, the seat view rotation and the
// table options.
#include "RecordingStartPort.h"
#include "TableRig.h"

#include "protocol/Codecs.h"
#include "table/TableLayout.h"
#include "table/TableStart.h"

#include <gtest/gtest.h>

using kv::Chr;
using kv::TableStart;
using kvtest::TableRig;

namespace {

// The rig is its own start port: TableStart gets `*this` as the port, so the counters and stub
// answers the tests read (timerRestarts, tableViews, docks, leagueCupPeriods, weeklyLeagueNumber)
// live on the same object that TableStart calls. The default seat is 1.
struct StartRig : TableRig, kvtest::RecordingStartPort {
    explicit StartRig(int mySeat = 1) : TableRig(mySeat)
    {
        // load() runs before TableStart is built, so the start works over a session and engine
        // that have already been through the start-up.
        load();
        // The user name must be set before any "Y" or "V": the test later expects it at the
        // player's seat in PlayerNames and at the end of the "J" announcement.
        g.session.UserName = QStringLiteral("Ana");
        start = std::make_unique<TableStart>(g, *engine, *session, *settings, sink, random, *this);
    }
    std::unique_ptr<TableStart> start;
};

// The body of a "Y": seat, the 14 digits packed, then `tail` packed.
QString gameStart(int seat, const QString& digits14, const QString& tailDigits)
{
    // Each pair of digits packs to one character, so a seat and 14 digits with no tail give 1 + 7
    // = 8 characters. The tail's digits count must be even for the packing to come out whole.
    return QString::number(seat) + kv::PackDigitPairs(digits14) + kv::PackDigitPairs(tailDigits);
}

// Every place of the thirteen rotated arrays and of the two card grids.
QList<int> places(StartRig& r)
{
    // Collects Left and Top of 13 arrays for seats 1 to 3, which is 13 × 2 × 3 = 78 values in a
    // fixed order. Two calls compare equal only if every place matches, so a rotation that moves
    // any one control is caught.
    QList<int> out;
    auto& t = *r.engine;
    auto& s = *r.session;
    auto& ts = *r.start;
    for (int i = 1; i <= 3; ++i) {
        out << t.P1[i].Left << t.P1[i].Top << t.Igrac[i].Left << t.Igrac[i].Top << t.Igrac1[i].Left
            << t.Igrac1[i].Top << s.Faca1Box[i].Left << s.Faca1Box[i].Top << s.Igrac2[i].Left << s.Igrac2[i].Top
            << t.Konrez[i].Left << t.Konrez[i].Top << s.Grid1Box[i].Left << s.Grid1Box[i].Top << ts.GridR1[i].Left
            << ts.GridR1[i].Top << ts.Grid4[i].Left << ts.Grid4[i].Top << ts.LicDo[i].Left << ts.LicDo[i].Top
            << t.Igrac3[i].Left << t.Igrac3[i].Top << ts.OdnRuke[i].Left << ts.OdnRuke[i].Top << t.Vreme[i].Left
            << t.Vreme[i].Top;
    }
    return out;
}

// Only the left edges of open-hand grids 2 and 3 are taken. Rotation exchanges these two grids
// instead of rotating them with the seats, so a swapped pair shows that an exchange happened.
QPair<int, int> cardGrids(StartRig& r) { return {r.session->Grid2Box[2].Left, r.session->Grid2Box[3].Left}; }

}  // namespace

// ---------------------------------------------------------------------------
// "Y"

TEST(GameStart, NewAndResumedBodies)
{
    {
        // The first digit 0 marks a new game. The second block below uses 2 there for a resumed
        // one.
        StartRig r;
        // New game, seat 2, credit, no competition, game 123456, friends,
        // genders 0/1/0; 100 bule and 3 refe.
        r.g.lobby.JoinWaitTicks = 2;  // the lobby's session timer counts the wait afresh
        // BeginGameStart must come before the "Y" body. It is the step that zeroes the lobby's
        // wait count.
        r.start->BeginGameStart();
        EXPECT_EQ(r.g.lobby.JoinWaitTicks, 0);
        // The tail "1003" gives the bule 100 and the refe 3 named in the comment above.
        r.start->HandleGameStart(gameStart(2, QStringLiteral("01012345610100"), QStringLiteral("1003")));
        EXPECT_TRUE(r.engine->JoiningTable);
        // The start port's timer is restarted exactly once for one "Y".
        EXPECT_EQ(r.timerRestarts, 1);
        EXPECT_EQ(r.g.session.MySeat, 2);
        EXPECT_TRUE(r.g.session.IsAtTable);
        EXPECT_EQ(r.g.session.CurrentGameId, "123456");
        EXPECT_EQ(r.engine->CreditGame, "1");
        EXPECT_EQ(r.engine->CompetitionKind, "0");
        EXPECT_EQ(r.g.table.FriendsGame, "1");
        // The arrays are indexed by seat from 1, so slot 0 stays 0.
        EXPECT_EQ(r.g.table.SeatGender, (std::array<int, 4>{0, 0, 1, 0}));
        // The new game's restore makes the game's bule owed by every seat.
        EXPECT_EQ(r.g.table.SeatBule, (std::array<int, 4>{0, -100, -100, -100}));
        EXPECT_EQ(r.engine->RefeLeft, 3);
        EXPECT_FALSE(r.start->ResumingGame);
        EXPECT_TRUE(r.engine->SnapshotText.isEmpty());
        EXPECT_EQ(r.g.table.PlayerNames[2], "Ana");
        // For seat 2 the rotation string is "123". For seat 3 in the resumed case below it is
        // "231".
        EXPECT_EQ(r.engine->SeatRotation, "123");
        EXPECT_EQ(r.engine->GameRecordFlag, 2);
        EXPECT_EQ(r.engine->Status.Caption, "Prijavljivanje igrača...");
        EXPECT_FALSE(r.start->menu.mnDozPauza.Enabled);  // no pause permissions among friends
        // The new game's starting score sheet: the heading and the game's bule.
        EXPECT_EQ(kv::Mid(r.g.table.ScoreSheet, 18, 3), QStringLiteral("100"));
        EXPECT_EQ(r.tableViews, 1);
        // A new game sends a single "T" followed by the seat, here "T2", to confirm the seat.
        EXPECT_EQ(r.sink.requests, QStringList{"T2"});
    }
    {
        StartRig r;
        // A resumed game must keep this 50 instead of writing the owed bule of a new game over it.
        r.g.table.SeatBule[1] = 50;
        r.g.session.AwaitingReconnect = true;  // the table waited for a player
        // Resumed (D1 = 2): pause totals 60, 30, 0 and the resume record.
        const QString record = QStringLiteral("x") + Chr(238) + QStringLiteral("rest");
        // The 12-digit tail "006000300000" splits into the pause totals 0060, 0030 and 0000 for
        // seats 1 to 3.
        r.start->HandleGameStart(gameStart(3, QStringLiteral("20012345600000"), QStringLiteral("006000300000")) + record);
        EXPECT_TRUE(r.start->ResumingGame);
        EXPECT_EQ(r.g.table.PauseTotal, (std::array<int, 4>{0, 60, 30, 0}));
        EXPECT_EQ(r.engine->SnapshotText, record);
        EXPECT_EQ(r.g.table.SeatBule[1], 50);
        EXPECT_EQ(r.engine->SeatRotation, "231");
        EXPECT_TRUE(r.start->menu.mnDozPauza.Enabled);
        // The record has no score sheet to rebuild the game from: it is
        // reported, no "T" confirms the seat, and the table is left.
        ASSERT_EQ(r.sink.errors.size(), 1);
        // The reported error carries the seat 3 and the game id 123456 before the "Y".
        EXPECT_TRUE(r.sink.errors[0].startsWith(QStringLiteral("8 3 123456 Y "))) << r.sink.errors[0].toStdString();
        EXPECT_EQ(r.sink.requests, QStringList{"A"});
        // The leave of the table goes through the engine port's Form1uF9Igrac, called once.
        EXPECT_EQ(r.enginePort.calls["Form1uF9Igrac"], 1);
        // Leaving the table also clears the reconnect wait that was set before the "Y".
        EXPECT_FALSE(r.g.session.AwaitingReconnect);
    }
}

TEST(GameStart, ShortBodyKeepsPendingBuleAndBadSeatsAreIgnored)
{
    StartRig r;
    r.start->PendingBule = 70;
    r.start->PendingRefe = 2;
    // With no tail the body has only 8 characters, so the bule and refe come from PendingBule and
    // PendingRefe instead of the body.
    r.start->HandleGameStart(gameStart(1, QStringLiteral("00012345600000"), QString()));  // 8 characters
    // The 70 pending bule become -70 at seat 1, owed like the 100 of a normal new game.
    EXPECT_EQ(r.g.table.SeatBule[1], -70);  // owed, once the new game is set up
    EXPECT_EQ(r.engine->RefeLeft, 2);
    // The pending bule are used up, so a later short "Y" would not apply them again.
    EXPECT_EQ(r.start->PendingBule, 0);

    // Seats 0 and 4 lie outside 1 to 3, "x" is not a digit, and the empty string leaves the packed
    // digits as the body's first character. Each case gets a fresh rig so nothing carries over.
    for (const QString& seat : {QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("x"), QString()}) {
        StartRig bad;
        bad.start->HandleGameStart(seat + kv::PackDigitPairs(QStringLiteral("00012345600000")));
        // A rejected "Y" changes nothing: the seat stays at the rig's 1, no request goes out and
        // the player is not put at the table.
        EXPECT_EQ(bad.g.session.MySeat, 1) << seat.toStdString();
        EXPECT_TRUE(bad.sink.requests.isEmpty());
        EXPECT_FALSE(bad.g.session.IsAtTable);
    }
}

TEST(GameStart, SpectatorGivenASeatLeavesTheWatchedTableFirst)
{
    StartRig r;
    r.g.session.IsSpectating = true;
    r.g.session.CurrentGameId = QStringLiteral("654321");
    r.start->HandleGameStart(gameStart(1, QStringLiteral("00012345600000"), QStringLiteral("1003")));
    // "F" (leave the watched table) must go out before "T1" confirms the new seat. The game id is
    // then replaced by the new one.
    EXPECT_EQ(r.sink.requests, (QStringList{"F", "T1"}));
    EXPECT_FALSE(r.g.session.IsSpectating);
    EXPECT_EQ(r.g.session.CurrentGameId, "123456");
}

TEST(GameStart, GameKindNoticesOncePerStay)
{
    StartRig r;
    r.g.window.MonthNames[3] = QStringLiteral("Mart");
    // The stub's cup answer, together with month name 3, makes up the cup's title in the first
    // notice.
    r.leagueCupPeriods = QStringLiteral("000000000323");
    // Cup, friends, in credit.
    const QString body = gameStart(1, QStringLiteral("01112345610000"), QStringLiteral("1003"));
    r.start->HandleGameStart(body);
    EXPECT_EQ(r.view.chat, (QStringList{"Igrate Kup 'Mart 2023' !!", "Partija se igra sa prijateljima u kredit !!"}));
    EXPECT_EQ(r.view.chatBold, (QList<bool>{true, true}));
    // The lamps follow the game kind: 0, 2 and 3 are lit and 1 stays dark. All four are made
    // visible.
    EXPECT_TRUE(r.start->LkKr[0].Lit && r.start->LkKr[2].Lit && r.start->LkKr[3].Lit);
    EXPECT_FALSE(r.start->LkKr[1].Lit);
    for (const auto& k : r.start->LkKr)
        EXPECT_TRUE(k.Visible);

    r.view.chat.clear();
    r.g.session.AwaitingReconnect = true;  // keeps the chat through the second preparation
    // A second "Y" in the same stay repeats no notice and leaves the lamps as they were, so the
    // notices come once per stay.
    r.start->HandleGameStart(gameStart(1, QStringLiteral("00212345600000"), QStringLiteral("1003")));
    EXPECT_TRUE(r.view.chat.isEmpty());
    EXPECT_TRUE(r.start->LkKr[0].Lit);  // not reset either

    StartRig weekly;
    // The weekly league's number shows in the notice without its leading zeros, as '12'.
    weekly.weeklyLeagueNumber = QStringLiteral("000000000012");
    weekly.start->HandleGameStart(gameStart(1, QStringLiteral("00212345600000"), QStringLiteral("1003")));
    EXPECT_EQ(weekly.view.chat, QStringList{"Igrate Nedeljnu ligu '12' !!"});
}

// ---------------------------------------------------------------------------
// "V"

TEST(TableReady, KeyDealerAndAnnouncement)
{
    // Over 200 seeded draws, every key's first character must fall in 1 to 20 and every dealer in
    // 1 to 3. All 20 key values must occur at least once.
    QSet<int> keys;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        StartRig r(1);
        // A seeded source makes each of the 200 runs repeatable.
        r.random = kv::SeededRandom(seed);
        r.g.session.MySeat = 1;
        r.engine->DealerSeat = 1;
        r.start->HandleTableReady();
        const int key = kv::Asc(r.g.table.ScrambleKey.at(0));
        ASSERT_GE(key, 1);
        ASSERT_LE(key, 20);
        keys << key;
        ASSERT_GE(r.engine->DealerSeat, 1);
        ASSERT_LE(r.engine->DealerSeat, 3);
        // The announcement is "J", the seat, the dealer, the whole scramble key and then the user
        // name. There is one such table message and one dock call per "V".
        EXPECT_EQ(r.sink.table, QStringList{QStringLiteral("J1") + QString::number(r.engine->DealerSeat)
                                            + r.g.table.ScrambleKey + QStringLiteral("Ana")});
        EXPECT_EQ(r.docks, 1);
    }
    EXPECT_EQ(keys.size(), 20);

    // Seat 2 draws no dealer; nor does seat 1 of a resumed game.
    for (int seat : {2, 1}) {
        StartRig r(seat);
        r.engine->DealerSeat = 3;
        if (seat == 1)
            r.engine->SnapshotText = QStringLiteral("resume");
        for (int i = 0; i < 20; ++i)
            r.start->HandleTableReady();
        EXPECT_EQ(r.engine->DealerSeat, 3);
        // Each call appends an announcement. The last one still carries the seat and the kept
        // dealer 3.
        EXPECT_TRUE(r.sink.table.last().startsWith(QStringLiteral("J") + QString::number(seat) + QStringLiteral("3")));
    }
}

// ---------------------------------------------------------------------------
// Rotation

TEST(SeatRotation, ForwardThenBackwardIsIdentityAndThreeStepsRestore)
{
    StartRig r(2);
    const QList<int> design = places(r);
    const auto grids = cardGrids(r);
    // For seat 2, one forward step moves the places and exchanges the two open-hand grids. A
    // backward step must undo both.
    r.start->RotateSeatsForward();
    EXPECT_NE(places(r), design);
    EXPECT_EQ(cardGrids(r), qMakePair(grids.second, grids.first));
    r.start->RotateSeatsBackward();
    EXPECT_EQ(places(r), design);
    EXPECT_EQ(cardGrids(r), grids);

    // Three forward steps: the arrays are back; the grids exchanged thrice.
    for (int i = 0; i < 3; ++i)
        r.start->RotateSeatsForward();
    EXPECT_EQ(places(r), design);
    EXPECT_EQ(cardGrids(r), qMakePair(grids.second, grids.first));

    // Seat 1 rotates the places the same way but never exchanges the grids.
    StartRig one(1);
    one.start->RotateSeatsForward();
    EXPECT_NE(places(one), design);
    EXPECT_EQ(cardGrids(one), grids);  // only seat 2 (or 5) exchanges the grids
    one.start->RotateSeatsForward();
    one.start->RotateSeatsForward();
    EXPECT_EQ(places(one), design);
}

TEST(SeatRotation, ViewerSeatShownAtTheBottom)
{
    using namespace kv::layout;
    // Seat s stands at the design place of seat ((s - v) mod 3) + 1.
    for (int viewer : {1, 2, 3, 4, 5, 6}) {
        StartRig r(viewer);
        // Viewers 4 to 6 are spectators (PrepareTable(false)) who see seats 1 to 3. v maps them
        // back to the seat they watch.
        r.start->PrepareTable(viewer <= 3);
        const int v = viewer > 3 ? viewer - 3 : viewer;
        for (int s = 1; s <= 3; ++s) {
            // Place 1 is where the viewer's own seat stands. For example, with v = 2, seat 2 goes
            // to ((2−2+3) mod 3)+1 = 1, seat 3 to 2 and seat 1 to 3.
            const int place = ((s - v + 3) % 3) + 1;
            EXPECT_EQ(r.engine->Igrac1[s].Left, kIgrac1[place].Left) << viewer << " seat " << s;
            EXPECT_EQ(r.engine->Igrac1[s].Top, kIgrac1[place].Top) << viewer << " seat " << s;
            EXPECT_EQ(r.session->Grid1Box[s].Left, kGrid1[place].Left) << viewer << " seat " << s;
        }
        // The grids are exchanged only when the watched seat is 2, that is for viewers 2 and 5.
        const bool exchanged = v == 2;
        EXPECT_EQ(r.session->Grid2Box[2].Left, exchanged ? kGrid2[3].Left : kGrid2[2].Left) << viewer;
    }
}

// ---------------------------------------------------------------------------
// Preparation

TEST(PrepareTable, PlayingAndSpectatingStates)
{
    // Every value set below is something PrepareTable(true) must reset for a seated player.
    StartRig r(2);
    auto& t = *r.engine;
    r.g.session.MyStatus = 3;
    t.HandState[4] = 7;
    t.MoveCounter = 12;
    r.g.table.HandNumber = 4;
    r.g.table.PlayerNames = {QString(), "A", "B", "C"};
    // All five spectator slots are filled so the test can check that each one is emptied.
    t.PendingSpectators = {"a", "b", "c", "d", "e"};
    t.L[2].Caption = QStringLiteral("Igra");
    t.L[2].Enabled = true;
    t.Text2.Text = QStringLiteral("old chat");
    t.SnapshotText = QStringLiteral("snapshot");
    t.Grid1[1].cell(31, 1).Text = QStringLiteral("100");
    t.timerOdbrojava.Enabled = true;
    // After preparation this five-character record must read "ccccc".
    t.TrickRecords[3] = QStringLiteral("12345");
    r.start->PrepareTable(true);
    EXPECT_TRUE(r.g.session.IsAtTable);
    EXPECT_FALSE(r.g.session.IsSpectating);
    EXPECT_EQ(t.HandState, (std::array<int, 17>{}));
    EXPECT_EQ(t.MoveCounter, 0);
    EXPECT_EQ(r.g.table.HandNumber, 0);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(r.g.table.PlayerNames[i].isEmpty());
    for (const QString& p : t.PendingSpectators)
        EXPECT_TRUE(p.isEmpty());
    EXPECT_TRUE(t.L[2].Caption.isEmpty());
    EXPECT_FALSE(t.L[2].Enabled);
    EXPECT_TRUE(t.Text2.Text.isEmpty());
    EXPECT_TRUE(t.SnapshotText.isEmpty());
    EXPECT_TRUE(t.Grid1[1].cell(31, 1).Text.isEmpty());
    EXPECT_EQ(t.TrickRecords[3], "ccccc");
    EXPECT_EQ(t.Izvestaj[6].Caption, "0");
    EXPECT_EQ(t.frmMenu.Meni3.Caption, "Prekid partije");
    // The menu's mnZabKibic item is enabled for a seated player and disabled for a spectator, as
    // checked further down.
    EXPECT_TRUE(r.start->menu.mnZabKibic.Enabled);
    EXPECT_TRUE(t.frmMenu.mnVratiPotez.Visible);
    // The take-back item is shown but stays disabled until there is a move to take back.
    EXPECT_FALSE(t.frmMenu.mnVratiPotez.Enabled);
    EXPECT_FALSE(t.Picture4.Enabled);  // DisSmajli
    // The return countdown stops; the reconnect flag is left for later steps.
    EXPECT_FALSE(t.timerOdbrojava.Enabled);

    // A spectator: the end command leaves the watched table; the seated
    // player's items and the tool buttons stay as they were, but for the
    // complaint key, which a hand of his own earlier game may have left up.
    StartRig s(5);
    // Seat 5 with IsSpectating: the checks below also show that PrepareTable(false) does not set
    // IsAtTable.
    s.g.session.IsSpectating = true;
    s.g.session.MyStatus = 3;
    s.engine->frmMenu.mnIstorija.Enabled = true;
    // Switches on the whole complaint-key group. f5IsOn checks all of it except PicF[3].Visible,
    // which is checked on its own because both kinds of preparation hide it.
    const auto f5On = [](kv::TableEngine& e) {
        e.frmMenu.Meni1.Enabled = true;
        e.PicF[1].Enabled = true;
        e.lblF[1].Enabled = true;
        e.lblF[1].FontBold = true;
        e.PicF[3].Visible = true;
    };
    const auto f5IsOn = [](const kv::TableEngine& e) {
        return e.frmMenu.Meni1.Enabled && e.PicF[1].Enabled && e.lblF[1].Enabled && e.lblF[1].FontBold;
    };
    f5On(*s.engine);
    s.start->PrepareTable(false);
    EXPECT_TRUE(s.g.session.IsSpectating);
    EXPECT_FALSE(s.g.session.IsAtTable);
    EXPECT_EQ(s.engine->frmMenu.Meni3.Caption, "Prekid kibicovanja");
    EXPECT_TRUE(s.engine->frmMenu.mnIstorija.Enabled);
    EXPECT_FALSE(s.start->menu.mnZabKibic.Enabled);
    EXPECT_TRUE(f5IsOn(*s.engine));
    EXPECT_FALSE(s.engine->PicF[3].Visible);
    // A seated player's table starts with both off.
    StartRig f(1);
    f.g.session.MyStatus = 3;
    f5On(*f.engine);
    f.start->PrepareTable(true);
    EXPECT_FALSE(f.engine->frmMenu.Meni1.Enabled || f.engine->PicF[1].Enabled || f.engine->lblF[1].Enabled
                 || f.engine->lblF[1].FontBold);
    EXPECT_FALSE(f.engine->PicF[3].Visible);

    // Watching after a game of his own: the proposals and the take-back an
    // earlier preparation offered him are gone.
    StartRig p(5);
    p.g.session.MyStatus = 3;
    p.g.session.MySeat = 2;
    p.start->PrepareTable(true);
    EXPECT_TRUE(p.engine->frmMenu.mnBrisanjePartije.Visible && p.engine->frmMenu.mnZavPart.Visible);
    // Enabling the undo controls here gives the spectator's preparation something to hide.
    p.engine->EnableUndoControls(true);  // his last move could be taken back
    p.g.session.IsSpectating = true;
    p.g.session.MySeat = 5;
    p.start->PrepareTable(false);
    const kv::FrmMenuModel& m = p.engine->frmMenu;
    EXPECT_FALSE(m.mnBrisanjePartije.Visible || m.mnZavPart.Visible || m.mnVratiPotez.Visible);
    EXPECT_FALSE(p.start->menu.mnCrtaBris.Visible || p.start->menu.mnCVratiPotez.Visible);
    // The take-back button shows its disabled face, at a first watch too.
    for (const StartRig* rig : {&s, &p}) {
        EXPECT_FALSE(rig->engine->Image1.Enabled || rig->engine->Image4.Enabled);
        EXPECT_EQ(rig->engine->Image4.Picture, 1);
    }
}

TEST(PrepareTable, ChatKeptOnlyWhileAwaitingReconnectAndSmileySetting)
{
    StartRig r;
    r.engine->Text2.Text = QStringLiteral("lines");
    // While a reconnect is awaited, PrepareTable keeps the chat and does not clear the flag
    // itself.
    r.g.session.AwaitingReconnect = true;
    r.start->PrepareTable(true);
    EXPECT_EQ(r.engine->Text2.Text, "lines");
    EXPECT_TRUE(r.g.session.AwaitingReconnect);

    // Only "1" sets the check mark; "0" or nothing leaves it as it is.
    r.pref(QStringLiteral("Pref"), QStringLiteral("Smiley"), QStringLiteral("1"));
    r.start->PrepareTable(true);
    EXPECT_TRUE(r.start->menu.mnZabSmajli.Checked);
    r.pref(QStringLiteral("Pref"), QStringLiteral("Smiley"), QStringLiteral("0"));
    r.start->PrepareTable(true);
    // After "0" the mark is still set, because a value other than "1" does not clear it.
    EXPECT_TRUE(r.start->menu.mnZabSmajli.Checked);
    // The spectator-notice item mnZabKibic is not checked by either preparation.
    EXPECT_FALSE(r.start->menu.mnZabKibic.Checked);
}

TEST(PrepareTable, TwoPreparationsForSeatTwoGiveOneLayout)
{
    StartRig r(2);
    // Preparing seat 2 twice must give the same places and grids. Each preparation starts from the
    // design layout rather than rotating the current one again, otherwise the grids would swap
    // back.
    r.start->PrepareTable(true);
    const QList<int> once = places(r);
    const auto grids = cardGrids(r);
    r.start->PrepareTable(true);
    EXPECT_EQ(places(r), once);
    EXPECT_EQ(cardGrids(r), grids);
}

// ---------------------------------------------------------------------------
// Spectators at a seated player

TEST(Spectators, SlotsNoticesAndBadSeats)
{
    StartRig r(2);
    r.g.table.PlayerNames = {QString(), "Ana", "Bora", "Ceca"};
    // Only five slots exist, so "s6" is dropped. Every wait returns false because the player is
    // not spectating.
    for (const char* n : {"s1", "s2", "s3", "s4", "s5", "s6"})
        EXPECT_FALSE(r.start->HandleSpectatorWait(QString::fromLatin1(n))) << "no table of his own to watch";
    EXPECT_EQ(r.engine->PendingSpectators, (std::array<QString, 5>{"s1", "s2", "s3", "s4", "s5"}));

    // The body is the seat digit followed by the name. A join at the player's own seat, with the
    // quiet flag set, only empties the slot that held "s3".
    r.start->HandleSpectatorJoined(QStringLiteral("2s3"), true);  // quiet, own seat
    EXPECT_TRUE(r.engine->PendingSpectators[2].isEmpty());
    EXPECT_TRUE(r.view.chat.isEmpty());
    // A join at another seat leaves "s4" in its slot and writes a notice with the name of seat 1's
    // player.
    r.start->HandleSpectatorJoined(QStringLiteral("1s4"), false);  // another seat
    EXPECT_EQ(r.engine->PendingSpectators[3], "s4");
    EXPECT_EQ(r.view.chat.last(), "Server: s4 kibicuje igrača Ana");
    // Seats 4 and 0 and an empty body are ignored, so the chat still has only the one notice.
    for (const QString& bad : {QStringLiteral("4s4"), QStringLiteral("0s4"), QString()})
        r.start->HandleSpectatorJoined(bad, false);
    EXPECT_EQ(r.view.chat.size(), 1);

    r.start->HandleSpectatorLeft(QStringLiteral("s4"), false);
    EXPECT_EQ(r.view.chat.last(), "Server: s4 prekida kibicovanje!");
    // With the quiet flag the leave writes nothing, so the chat keeps two lines.
    r.start->HandleSpectatorLeft(QStringLiteral("s4"), true);
    EXPECT_EQ(r.view.chat.size(), 2);
}

TEST(Spectators, WaitAtTheSpectatorAndItsDots)
{
    StartRig r(1);
    r.g.session.IsSpectating = true;
    r.g.lobby.SpectatorViewSeat = QStringLiteral("3");
    // A spectator's wait with SpectatorViewSeat "3" takes seat 3 + 3 = 6. It opens the table view
    // and dock once and starts TimerKibic1.
    EXPECT_TRUE(r.start->HandleSpectatorWait(QString())) << "the table he asked to watch came up";
    EXPECT_EQ(r.g.session.MySeat, 6);
    EXPECT_EQ(r.engine->frmMenu.Meni3.Caption, "Prekid kibicovanja");
    EXPECT_EQ(r.engine->Status.Caption, "Sačekajte podatke");
    EXPECT_TRUE(r.engine->TimerKibic1.Enabled);
    EXPECT_EQ(r.tableViews, 1);
    EXPECT_EQ(r.docks, 1);
    EXPECT_EQ(r.view.chat.last(), "Server: čekate da igrači završe tekuću ruku!");
    QStringList dots;
    // The dots cycle through 1 to 5: the wait has left one dot, so six ticks give 2, 3, 4, 5, then
    // wrap to 1 and 2.
    for (int i = 0; i < 6; ++i) {
        r.start->TimerKibic1_Timer();
        dots << r.engine->Label4[2].Caption;
    }
    EXPECT_EQ(dots, (QStringList{"..", "...", "....", ".....", ".", ".."}));
}

TEST(Spectators, TheNewWaitOfARewatchKeepsTheTableAsItIs)
{
    // He asked for his seat again while waiting for a hand's summary: the
    // new "L" ends the re-watch and his table, its names and chat, stays in
    // the same wait; a leave of his own afterwards goes back to the club.
    StartRig r(1);
    r.g.session.IsSpectating = true;
    r.g.lobby.SpectatorViewSeat = QStringLiteral("2");
    r.start->HandleSpectatorWait(QString());
    r.engine->Igrac1[1].Caption = QStringLiteral("Ana");
    r.engine->Text2.Text = QStringLiteral("Ana: zdravo");
    // The re-watch is marked as entering, as when he asked for his seat again while waiting.
    r.g.session.Rewatch = kv::SpectatorRewatch::Entering;
    // The second wait returns false, ends the re-watch and leaves the table view count at 1. The
    // captions and chat set above survive, and the wait status and timer stay on.
    EXPECT_FALSE(r.start->HandleSpectatorWait(QString())) << "his table came up before";
    EXPECT_EQ(r.g.session.Rewatch, kv::SpectatorRewatch::None);
    EXPECT_EQ(r.tableViews, 1);
    EXPECT_EQ(r.engine->Igrac1[1].Caption, "Ana");
    EXPECT_EQ(r.engine->Text2.Text, "Ana: zdravo");
    EXPECT_EQ(r.engine->Status.Caption, "Sačekajte podatke");
    EXPECT_TRUE(r.engine->TimerKibic1.Enabled);
    // No leave answer is left pending for the re-watch, so his own leave afterwards goes back to
    // the club.
    EXPECT_FALSE(r.engine->TakeRewatchLeaveAnswer());
}

TEST(Spectators, ReadyReportWaitsForAnnouncedSpectatorsAtMostNineSeconds)
{
    StartRig r(2);
    r.g.table.PauseTotal[2] = 75;
    r.engine->TimerKibic.Enabled = true;
    r.engine->PendingSpectators[1] = QStringLiteral("s1");
    // With a spectator announced but not yet joined, 18 ticks pass without a report.
    for (int i = 0; i < 18; ++i)
        r.start->TimerKibic_Timer();
    EXPECT_TRUE(r.sink.table.isEmpty());
    // The 19th tick reports even though the spectator never came, turns the timer off and empties
    // his slot.
    r.start->TimerKibic_Timer();
    // The report ends with the seat and that seat's pause total: "2" + "75" gives "275".
    EXPECT_EQ(r.sink.table, QStringList{QString(Chr(8)) + QStringLiteral("275")});
    EXPECT_FALSE(r.engine->TimerKibic.Enabled);
    EXPECT_TRUE(r.engine->PendingSpectators[1].isEmpty());

    // Without a waiting spectator the first tick reports.
    StartRig q(1);
    q.engine->TimerKibic.Enabled = true;
    // With no pending spectator the first tick already sends the one report.
    q.start->TimerKibic_Timer();
    EXPECT_EQ(q.sink.table.size(), 1);
}

TEST(ImportantLine, WrittenWithSoundAndFlash)
{
    StartRig r;
    // The line goes to the chat, plays one sound and pauses 100 ms. The chat's background must be
    // back to kChatBack afterwards.
    r.start->HandleImportantTableLine(QStringLiteral("Pažnja!"));
    EXPECT_EQ(r.view.chat, QStringList{"Pažnja!"});
    EXPECT_EQ(r.view.sounds, QStringList{"s3.wav"});
    EXPECT_EQ(r.view.pausedMs, 100);
    EXPECT_EQ(r.engine->Text2.BackColor, kv::kChatBack);
}

// ---------------------------------------------------------------------------
// Options

TEST(TableOptions, SpreadTestAtExactlyThreeHundredTimesTheScale)
{
    // Cards count as spread when the anchors stand at no more than 300 × DpiScale. For 1.25 the
    // limit is 375, so 375 is spread and 376 is not.
    struct Case {
        double scale;
        int anchorLeft;
        bool spreadBefore;
    };
    for (const Case c : {Case{1.0, 300, true}, Case{1.25, 375, true}, Case{1.25, 376, false}, Case{1.0, 1470, false}}) {
        StartRig r(1);
        r.g.window.DpiScale = c.scale;
        // Ten cards in seat 1's hand, with the anchors P[1], P[10] and P[12] all at the case's
        // left edge.
        r.g.table.Hands[1] = QStringLiteral("0123456789");
        r.engine->P[1].Left = c.anchorLeft;
        r.engine->P[10].Left = c.anchorLeft;
        r.engine->P[12].Left = c.anchorLeft;
        // RasiriKarte toggles the spread: a hand that was spread ends unchecked with "RasiriK"
        // saved as "0", and the other cases end checked with "1".
        r.start->RasiriKarte();
        EXPECT_EQ(r.session->mnRasKarte.Checked, !c.spreadBefore) << c.scale << " " << c.anchorLeft;
        EXPECT_EQ(r.settings->ReadIniValue(QStringLiteral("Pref"), QStringLiteral("RasiriK")),
                  c.spreadBefore ? "0" : "1");
    }
    // While the talon is in the hand only the chat line.
    StartRig r;
    // A visible P[11] means the talon is in the hand. The click then only writes the chat line and
    // saves no preference.
    r.engine->P[11].Visible = true;
    r.start->mnRasKarte_Click();
    EXPECT_EQ(r.view.chat, QStringList{"Promena nije moguća god kupovine karata!"});
    EXPECT_TRUE(r.settings->ReadIniValue(QStringLiteral("Pref"), QStringLiteral("RasiriK")).isEmpty());
}

// ---------------------------------------------------------------------------
// The window's background takes the mouse back.

TEST(FormMouseMove, HoverLooksGoAndLiftedCardsComeDownOnlyInPlay)
{
    // Phase 16 is the phase in which lifted cards come down. Phase 4 shows that the hover looks
    // are cleared in any phase.
    for (int phase : {16, 4}) {
        StartRig r;
        auto& t = *r.engine;
        t.Phase = phase;
        t.P[3].Top = t.HandCardTop - 400;
        // P[11] lies beyond the ten playing cards, so it is never lowered.
        t.P[11].Top = t.HandCardTop - 400;  // beyond the ten of play
        t.CardLifted = 3;
        t.HoverFlags[2] = true;
        t.PicL[2].Face = kv::ButtonFace::Hover;
        t.L[2].FontBold = true;
        t.Igrac1[2].BackStyle = 1;
        t.Form_MouseMove();
        EXPECT_FALSE(t.HoverFlags[2]);
        EXPECT_EQ(t.PicL[2].Face, kv::ButtonFace::Normal);
        EXPECT_FALSE(t.L[2].FontBold);
        EXPECT_EQ(t.Igrac1[2].BackStyle, 0);
        // In phase 16 card 3 drops to HandCardTop and CardLifted goes to 0. In phase 4 both stay.
        EXPECT_EQ(t.P[3].Top, phase == 16 ? t.HandCardTop : t.HandCardTop - 400) << phase;
        EXPECT_EQ(t.P[11].Top, t.HandCardTop - 400);
        EXPECT_EQ(t.CardLifted, phase == 16 ? 0 : 3);
    }
}
