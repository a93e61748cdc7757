// The lobby lists under the mouse: chat targets and their captions, the
// right-click rules of both lists and the items that act; the user's own
// proposals and the sliders.
#include "ListsRig.h"
#include "lobby/LobbyGridClicks.h"
#include "lobby/LobbyProposals.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using kv::Chr;
using kv::LobbyPopup;
using kvtest::gameRecord;
using kvtest::playerRecord;
using kvtest::tableRecord;

// Records what the clicks ask of the client.
struct RecordingClicksPort final : kv::LobbyGridClicksPort {
    // Holds the engine that Table() hands out; the rig passes its own table, so the clicks port
    // and the rig share one engine.
    explicit RecordingClicksPort(kv::TableEngine& table) : table(table) {}
    // fireworks answers FireworksRunning, and table chat input is always reported as enabled.
    bool FireworksRunning() const override { return fireworks; }
    bool TableChatInputEnabled() const override { return true; }
    // Keeps the last table line started, for example "!Ana!" after a click on Ana while the table
    // is in view.
    void StartTableChatLine(const QString& text) override { tableInput = text; }
    // Counters of the port notifications, which tests read through the rig.
    void FocusLobbyChatInput() override { ++focused; }
    void CloseInfoPanel() override { ++infoClosed; }
    void ClearResumingGame() override { ++resumingCleared; }
    kv::TableEngine& Table() override { return table; }

    kv::TableEngine& table;
    bool fireworks = false;
    QString tableInput;
    int focused = 0;
    int infoClosed = 0;
    int resumingCleared = 0;
};

// The lists rig extended with the clicks handler and the proposals, both working on the same
// globals, F9 form and club state, with a players list of five members.
struct ClickRig : kvtest::ListsRig {
    ClickRig()
        : port(*table),
          clicks(g, F9, club->s, frmMenu, view, port),
          proposals(g, F9, club->s, frmMenu, view, [this]() -> kv::TableEngine& { return *table; })
    {
        // Status 3 is the starting point of the selection tests; other tests switch to 7 or 4.
        g.session.MyStatus = 3;
        // Pera and Ana are in the default state 3, Bob is in state 0, Ceca in state 4, and Zoki in
        // state 3 with mark z. Pera's row acts as the user's own row in these tests.
        lists.FillOnlinePlayersGrid(playerRecord("Pera") + playerRecord("Ana") + playerRecord("Bob", "0")
                                    + playerRecord("Ceca", "4") + playerRecord("Zoki", "3", "-", "z"));
        // Clears what the fill sent to the view, so tests see only their own traffic.
        view.clear();
    }
    // Shows name as the chosen member beside slot. The default slot caption makes him a partner;
    // the waiting caption used in a test below does not.
    void partner(const QString& name, const QString& slot = QStringLiteral("2. igrač:"))
    {
        F9.ImeIgraca.Caption = name;
        F9.ImeIgraca.Visible = true;
        F9.Igrac23.Caption = slot;
    }
    // Row of name in the players list, as reported by find.
    int row(const QString& name) const { return F9.Grid1.find(name); }
    // A left click as the window delivers it: mouse-down, then the click.
    void leftClick(int r)
    {
        // The order matters: with the table visible, the mouse-down alone starts the table line.
        clicks.Grid1_MouseDown(false, r);
        clicks.Grid1_Click(r);
    }

    // Declared before clicks and proposals so that it already exists when clicks takes it.
    RecordingClicksPort port;
    kv::LobbyGridClicks clicks;
    // Gets the table through a lambda that is called when needed, rather than through a stored
    // reference.
    kv::LobbyProposals proposals;
    // References into port, so tests can read and clear these values as rig fields.
    QString& tableInput = port.tableInput;
    int& focused = port.focused;
};

// Returns the 1-based position of the first colon, or 0 if there is none. With three spaces after
// the colon, the name starts four places later: 25 for a colon at 21.
int colonAt(const QString& caption) { return int(caption.indexOf(QLatin1Char(':'))) + 1; }

TEST(ChatTarget, CaptionsByClick)
{
    ClickRig r;
    // A left click on another member makes him the target, names him after a colon at 21, marks
    // his row and focuses the chat input once.
    r.leftClick(r.row("Ana"));
    EXPECT_EQ(r.F9.Label4.Caption, QStringLiteral("Slanje poruke igraču:   Ana"));
    EXPECT_EQ(colonAt(r.F9.Label4.Caption), 21);
    EXPECT_EQ(r.F9.Label4.Caption.indexOf(QStringLiteral("Ana")) + 1, 25);
    EXPECT_EQ(r.g.lobby.ChatTarget, QStringLiteral("Ana"));
    EXPECT_EQ(r.F9.Grid1.cell(r.row("Ana"), 3).BackColor, kv::LobbyGridClicks::kSelected);
    EXPECT_EQ(r.F9.Grid1.cell(0, 0).BackColor, kv::LobbyGridClicks::kRest);
    EXPECT_EQ(r.focused, 1);

    // A partner chosen: another member joins him in a two-member caption.
    r.partner(QStringLiteral("Ana"));
    // With Ana as partner, clicking Bob gives a two-member caption with Bob first and the colon at
    // 23, and it keeps Ana as ChatTarget2. Clicking Ana then returns to a single member.
    r.leftClick(r.row("Bob"));
    EXPECT_EQ(r.F9.Label4.Caption, QStringLiteral("Slanje poruke igračima:   Bob, Ana"));
    EXPECT_EQ(colonAt(r.F9.Label4.Caption), 23);
    EXPECT_EQ(r.club->s.ChatTarget2, QStringLiteral("Ana"));
    r.leftClick(r.row("Ana"));
    EXPECT_EQ(r.F9.Label4.Caption, QStringLiteral("Slanje poruke igraču:   Ana"));

    // Waiting for a member at the table is not a partner.
    r.partner(QStringLiteral("Ana"), QStringLiteral("Čekate igrača:"));
    r.leftClick(r.row("Bob"));
    EXPECT_EQ(r.F9.Label4.Caption, QStringLiteral("Slanje poruke igraču:   Bob"));

    // The own row: to all, the target kept.
    r.leftClick(r.row("Pera"));
    // Clicking the own row sends chat to everyone, yet ChatTarget still holds Bob and Picture9 is
    // disabled.
    EXPECT_EQ(r.F9.Label4.Caption, QStringLiteral("Slanje poruke svim igračima"));
    EXPECT_EQ(r.g.lobby.ChatTarget, QStringLiteral("Bob"));
    EXPECT_FALSE(r.F9.Picture9.Enabled);
}

TEST(ChatTarget, InvisibleRestrictedAndTheTable)
{
    ClickRig r;
    // Under status 7, the row is marked in column 0 but no target is set.
    r.g.session.MyStatus = 7;
    r.leftClick(r.row("Ana"));
    EXPECT_EQ(r.F9.Grid1.cell(r.row("Ana"), 0).BackColor, kv::LobbyGridClicks::kSelected);
    EXPECT_TRUE(r.g.lobby.ChatTarget.isEmpty());
    // Under status 4, the row is not marked and no popup opens.
    r.g.session.MyStatus = 4;
    r.leftClick(r.row("Bob"));
    EXPECT_NE(r.F9.Grid1.cell(r.row("Bob"), 0).BackColor, kv::LobbyGridClicks::kSelected);
    EXPECT_EQ(r.clicks.Grid1_MouseDown(true, r.row("Bob")), LobbyPopup::None);

    // With the table in view a left click starts a private table line.
    r.g.session.MyStatus = 3;
    // With the table in view, a mouse-down starts a table line addressed to the member, starts
    // none for the own row, and opens no popup.
    r.view.tableVisible = true;
    EXPECT_EQ(r.clicks.Grid1_MouseDown(false, r.row("Ana")), LobbyPopup::None);
    EXPECT_EQ(r.tableInput, QStringLiteral("!Ana!"));
    r.tableInput.clear();
    r.clicks.Grid1_MouseDown(false, r.row("Pera"));
    EXPECT_TRUE(r.tableInput.isEmpty());
    EXPECT_EQ(r.clicks.Grid1_MouseDown(true, r.row("Ana")), LobbyPopup::None);
}

TEST(PlayersPopup, OpeningRules)
{
    ClickRig r;
    // A right click on the own row opens Grid1_Ja and enables both of its items; a row past the
    // end of the list opens nothing.
    EXPECT_EQ(r.clicks.Grid1_MouseDown(true, r.row("Pera")), LobbyPopup::Grid1_Ja);
    EXPECT_TRUE(r.frmMenu.mnPozajmljeniK.Enabled);
    EXPECT_TRUE(r.frmMenu.MPreosKred.Enabled);
    EXPECT_EQ(r.clicks.Grid1_MouseDown(true, 99), LobbyPopup::None);

    // No partner yet: the items choose one.
    r.g.lobby.ChatTarget = QStringLiteral("Bob");
    // With a target but no partner, the popup offers picking the 2nd or 3rd player; SelectedPlayer
    // follows the click while ChatTarget does not.
    EXPECT_EQ(r.clicks.Grid1_MouseDown(true, r.row("Ana")), LobbyPopup::Grid1_On);
    EXPECT_EQ(r.frmMenu.MPredPart.Caption, QStringLiteral("Izbor 2. igrača"));
    EXPECT_EQ(r.frmMenu.MPredPartKredit.Caption, QStringLiteral("Izbor 3. igrača"));
    EXPECT_TRUE(r.frmMenu.MPredPart.Enabled);
    EXPECT_EQ(r.g.lobby.SelectedPlayer, QStringLiteral("Ana"));
    EXPECT_EQ(r.g.lobby.ChatTarget, QStringLiteral("Bob"));  // a right click keeps the target

    // A partner chosen: proposing, by the clicked member's state.
    struct Case {
        const char* name;
        bool propose;
        bool credit;
        bool lend;
    };
    // With Ana as partner, only Bob, in state 0, may be proposed to, no one here may get a credit
    // proposal, and only Zoki, with mark z, leaves mnPozajmica enabled.
    const Case cases[] = {
        {"Bob", true, false, false},   // state 0
        {"Ceca", false, false, false}, // state 4
        {"Zoki", false, false, true},  // state 3, marked "z"
    };
    r.partner(QStringLiteral("Ana"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset before each case so that a disable caused by the click shows up.
        r.frmMenu.mnPozajmica.Enabled = true;
        EXPECT_EQ(r.clicks.Grid1_MouseDown(true, r.row(c.name)), LobbyPopup::Grid1_On);
        EXPECT_EQ(r.frmMenu.MPredPart.Caption, QStringLiteral("Predloži partiju"));
        EXPECT_EQ(r.frmMenu.MPredPart.Enabled, c.propose);
        EXPECT_EQ(r.frmMenu.MPredPartKredit.Enabled, c.credit);
        EXPECT_EQ(r.frmMenu.mnPozajmica.Enabled, c.lend);
        EXPECT_FALSE(r.frmMenu.mnUkloniIgraca.Visible);
    }
    // The partner himself: he may be dropped.
    r.clicks.Grid1_MouseDown(true, r.row("Ana"));
    EXPECT_TRUE(r.frmMenu.mnUkloniIgraca.Visible);
    EXPECT_TRUE(r.frmMenu.MPredPartKredit.Enabled);

    // Spectating: the row is selected, no menu.
    r.g.session.IsSpectating = true;
    // While spectating, no menu opens, but the row is still marked.
    EXPECT_EQ(r.clicks.Grid1_MouseDown(true, r.row("Bob")), LobbyPopup::None);
    EXPECT_EQ(r.F9.Grid1.cell(r.row("Bob"), 0).BackColor, kv::LobbyGridClicks::kSelected);
}

// Adds an open table of Dule and Eva with seat 3, 150, 3, credit and key k01, then two running
// games, 812 and 813, both at 150. The second game has z in its spectators field.
struct TablesRig : ClickRig {
    TablesRig()
    {
        lists.AddTableToGrid(tableRecord("Dule", "Eva", "3", "150", "3", true, "k01"));
        lists.FillRunningGamesGrid(gameRecord({"Fica", "Gaga", "Hana"}, 812, 150, "0", {0, 0, 0}, "2")
                                   + gameRecord({"Ivo", "Jova", "Kata"}, 813, 150, "0", {0, 0, 0}, "z"));
    }
};

TEST(TablesClicks, GameBlockSelectionAndDelayedLine)
{
    TablesRig r;
    // Clicking row 6 marks rows 5 to 7 as one game block and sets SelectedTableRow to the block's
    // first row. It also targets Gaga with a delayed-message caption whose colon is at 30.
    r.clicks.Grid2_Click(6);
    const kv::TablesList& g = r.F9.Grid2;
    for (int i : {5, 6, 7})
        EXPECT_EQ(g.cell(i, 0).BackColor, kv::LobbyGridClicks::kSelected);
    EXPECT_EQ(g.cell(9, 3).BackColor, kv::LobbyGridClicks::kRest);
    EXPECT_EQ(r.F9.Label4.Caption, QStringLiteral("Slanje odložene poruke igraču:   Gaga"));
    EXPECT_EQ(colonAt(r.F9.Label4.Caption), 30);
    EXPECT_EQ(r.g.lobby.SelectedPlayer2, QStringLiteral("Gaga"));
    EXPECT_EQ(r.clicks.SelectedTableRow, 5);
    // Clicking row 8 leaves that block unmarked.
    r.clicks.Grid2_Click(8);
    EXPECT_EQ(g.cell(6, 0).BackColor, kv::LobbyGridClicks::kRest);

    // An open table's seat: a private line, even with the table in view.
    r.view.tableVisible = true;
    // An open table's seat gives a plain private caption even with the table in view; the free
    // seat in row 2 leaves the caption unchanged.
    r.clicks.Grid2_Click(3);
    EXPECT_EQ(r.F9.Label4.Caption, QStringLiteral("Slanje poruke igraču:   Eva"));
    r.clicks.Grid2_Click(2);  // SLOBODNO
    EXPECT_EQ(r.F9.Label4.Caption, QStringLiteral("Slanje poruke igraču:   Eva"));
}

TEST(TablesClicks, RightClickRulesAndItems)
{
    TablesRig r;
    // The free seat of 150(3)-Kr: the join menu with the table's terms.
    EXPECT_EQ(r.clicks.Grid2_MouseDown(true, 2), LobbyPopup::mnGrid22);
    EXPECT_EQ(r.g.table.SeatBule[1], 150);
    EXPECT_EQ(r.table->RefeLeft, 3);
    EXPECT_EQ(r.clicks.JoinTableNumber, QStringLiteral("k01"));
    r.clicks.mnUkljuciSeUPartiju_Click();
    EXPECT_EQ(r.view.sent.last(), Chr(203) + QStringLiteral("k01Pera"));
    // Another member's seat: his chat target, no menu. A header: no menu.
    EXPECT_EQ(r.clicks.Grid2_MouseDown(true, 1), LobbyPopup::None);
    EXPECT_EQ(r.g.lobby.ChatTarget, QStringLiteral("Dule"));
    EXPECT_EQ(r.clicks.Grid2_MouseDown(true, 4), LobbyPopup::None);
    EXPECT_EQ(r.clicks.Grid2_MouseDown(true, 40), LobbyPopup::None);
    // The user's own seat: the leave menu; and no join beside himself.
    r.F9.Grid2.SetTextMatrix(3, 0, QStringLiteral("Pera"));
    EXPECT_EQ(r.clicks.Grid2_MouseDown(true, 3), LobbyPopup::mnGrid222);
    r.clicks.mnIskljuciSeIzPartije_Click();
    EXPECT_EQ(r.view.sent.last(), Chr(204) + QStringLiteral("Pera"));
    EXPECT_EQ(r.clicks.Grid2_MouseDown(true, 2), LobbyPopup::None);

    // A game's seat: captions, and spectating by the header's mark.
    const QString caption = r.F9.Label4.Caption;
    // Game seats open Grid2_RM with a spectate caption for the clicked player and leave Label4
    // unchanged. Spectating is disabled in the second game, which is marked z, and under status 7.
    EXPECT_EQ(r.clicks.Grid2_MouseDown(true, 6), LobbyPopup::Grid2_RM);
    EXPECT_EQ(r.frmMenu.Grid2_kibic.Caption, QStringLiteral("Kibicovanje partije Gaga"));
    EXPECT_TRUE(r.frmMenu.Grid2_kibic.Enabled);
    EXPECT_TRUE(r.frmMenu.mnStatusSledeceP.Enabled);
    EXPECT_EQ(r.F9.Label4.Caption, caption);
    EXPECT_EQ(r.clicks.Grid2_MouseDown(true, 9), LobbyPopup::Grid2_RM);
    EXPECT_FALSE(r.frmMenu.Grid2_kibic.Enabled);  // closed to spectators
    r.g.session.MyStatus = 7;
    EXPECT_EQ(r.clicks.Grid2_MouseDown(true, 5), LobbyPopup::Grid2_RM);
    EXPECT_FALSE(r.frmMenu.Grid2_kibic.Enabled);
    // Row 5, clicked last, holds Fica.
    EXPECT_EQ(r.club->s.SelectedTablePlayer, QStringLiteral("Fica"));
}

TEST(TablesClicks, SpectateSendsTheGameAndTheSeat)
{
    TablesRig r;
    // As an earlier game of the user's left the table menu.
    r.frmMenu.mnVratiPotez.Visible = r.frmMenu.mnZavPart.Visible = true;
    r.g.lobby.InvitedPlayers[0] = QStringLiteral("Ana");
    r.clicks.Grid2_MouseDown(true, 7);
    r.clicks.Grid2_kibic_Click();
    EXPECT_TRUE(r.view.sent.isEmpty());
    EXPECT_TRUE(r.frmMenu.mnVratiPotez.Visible && r.frmMenu.mnZavPart.Visible);
    EXPECT_FALSE(r.g.session.IsSpectating);
    EXPECT_EQ(r.port.resumingCleared, 0);
    r.g.lobby.InvitedPlayers[0].clear();
    // Once the slot is cleared, the message is D, the game number padded to 000812, and seat 3,
    // because row 7 is the block's third player.
    r.clicks.Grid2_kibic_Click();
    // The third seat's player was clicked: his cards are followed.
    EXPECT_EQ(r.view.sent, QStringList{QStringLiteral("D0008123")});
    EXPECT_EQ(r.g.lobby.SpectatorViewSeat, QStringLiteral("3"));
    EXPECT_TRUE(r.g.session.IsSpectating);
    EXPECT_EQ(r.port.resumingCleared, 1);
    EXPECT_EQ(r.g.session.CurrentGameId, QStringLiteral("000812"));
    EXPECT_FALSE(r.frmMenu.mnVratiPotez.Visible);
    EXPECT_FALSE(r.frmMenu.mnZavPart.Visible);
}

TEST(Proposals, ToTwoMembersAndToThePartnerAlone)
{
    ClickRig r;
    // "Izbor 3. igrača" on Ana, then "Predloži partiju u kredit" on Bob.
    r.clicks.Grid1_MouseDown(true, r.row("Ana"));
    // The credit proposal to Ana only fills the third-player slot and sends nothing. The proposal
    // to Bob then sends one message with Bob padded to ten characters before Ana, and logs a line
    // in colour 3.
    r.proposals.PredloziPartiju(QStringLiteral("Ana"), QStringLiteral("1"));
    EXPECT_EQ(r.F9.Igrac23.Caption, QStringLiteral("3. igrač:"));
    EXPECT_TRUE(r.F9.ImeIgraca.Visible);
    EXPECT_TRUE(r.view.sent.isEmpty());
    r.clicks.Grid1_MouseDown(true, r.row("Bob"));
    r.proposals.PredloziPartiju(QStringLiteral("Bob"), QStringLiteral("1"));
    EXPECT_EQ(r.view.sent, QStringList{QStringLiteral("|101503Bob       Ana")});
    EXPECT_EQ(r.view.texts().last(), QStringLiteral("! Predložili ste partiju igračima: Bob, Ana. U kredit!"));
    EXPECT_EQ(r.view.lines.last().colour, 3);

    // In flight: refused, and the sliders keep the labels.
    r.proposals.PredloziPartiju(QStringLiteral("Bob"), QStringLiteral("0"));
    // A second proposal while the first is unanswered is refused and sends nothing, and moving a
    // slider to 200 leaves Label9 at 150.
    EXPECT_EQ(r.view.texts().last(), QStringLiteral("! Već ste uputili predlog za igru, sačekajte odgovor..."));
    EXPECT_EQ(r.view.sent.size(), 1);
    r.proposals.HScroll1_Change(200);
    EXPECT_EQ(r.F9.Label9.Caption, QStringLiteral("150"));

    // To the partner alone as second player, with bule 40.
    ClickRig s;
    // With the sliders at 40 and 0, only the second call to Ana sends. It carries 040 and 0 where
    // the next case, with default sliders, carries 150 and 3, and SeatBule[1] takes 40.
    s.proposals.HScroll1_Change(40);
    s.proposals.HScroll2_Change(0);
    s.clicks.Grid1_MouseDown(true, s.row("Ana"));
    s.proposals.PredloziPartiju(QStringLiteral("Ana"), QStringLiteral("0"));
    s.clicks.Grid1_MouseDown(true, s.row("Ana"));
    s.proposals.PredloziPartiju(QStringLiteral("Ana"), QStringLiteral("0"));
    EXPECT_EQ(s.view.sent, QStringList{Chr(131) + QStringLiteral("020400Ana")});
    EXPECT_EQ(s.view.texts().last(), QStringLiteral("! Predložili ste partiju igraču: Ana"));
    EXPECT_EQ(s.g.table.SeatBule[1], 40);

    // As third player only the second slot fills: no refusal, sliders move.
    ClickRig t;
    // As third player, the call sends at once and leaves InvitedPlayers[0] empty, so nothing is in
    // flight and the slider moves Label9 to 200.
    t.partner(QStringLiteral("Ana"), QStringLiteral("3. igrač:"));
    t.frmMenu.MPredPart.Caption = QStringLiteral("Predloži partiju");
    t.proposals.PredloziPartiju(QStringLiteral("Ana"), QStringLiteral("0"));
    EXPECT_EQ(t.view.sent, QStringList{Chr(131) + QStringLiteral("031503Ana")});
    EXPECT_TRUE(t.g.lobby.InvitedPlayers[0].isEmpty());
    t.proposals.HScroll1_Change(200);
    EXPECT_EQ(t.F9.Label9.Caption, QStringLiteral("200"));
}

TEST(Proposals, RefusalsKindTextAndAnEmptiedPartnerSlot)
{
    ClickRig r;
    // A pending proposal from another member blocks proposing: the user is prompted to answer, and
    // nothing is sent.
    r.g.lobby.ProposalFrom = QStringLiteral("Laza");
    r.proposals.PredloziPartiju(QStringLiteral("Ana"), QStringLiteral("0"));
    EXPECT_EQ(r.view.texts(), QStringList{QStringLiteral("! Vi imate predlog za igru! Odgovorite...")});
    EXPECT_TRUE(r.view.sent.isEmpty());
    r.g.lobby.ProposalFrom.clear();

    // The pair the user asked about: its competition is named.
    r.partner(QStringLiteral("Ana"));
    r.frmMenu.MPredPart.Caption = QStringLiteral("Predloži partiju");
    // The pair is stored as Ana padded to ten characters, then Bob; with kind 1 the line ends with
    // the competition name Kup.
    r.club->s.NextGameStatusName = kv::padRight(QStringLiteral("Ana"), 10) + QStringLiteral("Bob");
    r.club->s.NextGameStatusKind = QStringLiteral("1");
    r.proposals.PredloziPartiju(QStringLiteral("Bob"), QStringLiteral("0"));
    EXPECT_EQ(r.view.sent, QStringList{QStringLiteral("|011503Ana       Bob")});
    EXPECT_EQ(r.view.texts().last(), QStringLiteral("! Predložili ste partiju igračima: Ana, Bob, Kup"));

    // The partner slot emptied while the menu was open: nothing goes out.
    ClickRig s;
    // No partner is set even though the caption is the proposing one, so nothing is sent and both
    // invited slots stay empty.
    s.frmMenu.MPredPart.Caption = QStringLiteral("Predloži partiju");
    s.proposals.PredloziPartiju(QStringLiteral("Ana"), QStringLiteral("0"));
    EXPECT_TRUE(s.view.sent.isEmpty());
    EXPECT_TRUE(s.g.lobby.InvitedPlayers[0].isEmpty());
    EXPECT_TRUE(s.g.lobby.InvitedPlayers[1].isEmpty());
}

TEST(Proposals, DroppingThePartnerFallsBackToOneMember)
{
    ClickRig r;
    r.partner(QStringLiteral("Ana"));
    r.leftClick(r.row("Bob"));
    // Dropping the partner returns the caption to Bob alone and clears ChatTarget2, the partner
    // label and its slot caption.
    r.proposals.UkloniIgraca();
    EXPECT_EQ(r.F9.Label4.Caption, QStringLiteral("Slanje poruke igraču:   Bob"));
    EXPECT_TRUE(r.club->s.ChatTarget2.isEmpty());
    EXPECT_FALSE(r.F9.ImeIgraca.Visible);
    EXPECT_TRUE(r.F9.Igrac23.Caption.isEmpty());
}

TEST(Proposals, AnswersWhileSpectatingGoToTheTable)
{
    struct Case {
        bool accept;
        bool game;
        const char* line;
    };
    // Each answer sends Chr(6) followed by 0 to accept or 1 to refuse. The answer line goes to the
    // table with a [b] prefix and the lobby lines stay empty. ProposalAccepted is set only for an
    // accepted game, that is, when ProposalPartner was set.
    const Case cases[] = {
        {true, true, "Pristajete na igru!"},
        {true, false, "Pristajete na uključenje u partiju!"},
        {false, true, "Odbijate igru!"},
        {false, false, "Odbijate uključenje!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh rig for each case, so no state carries over between cases.
        ClickRig r;
        r.g.session.IsSpectating = true;
        r.g.lobby.ProposalFrom = QStringLiteral("Laza");
        if (c.game)
            r.g.lobby.ProposalPartner = QStringLiteral("Mika");
        r.club->OdgNaPredlog(c.accept);
        EXPECT_EQ(r.view.sent, QStringList{Chr(6) + QLatin1String(c.accept ? "0" : "1")});
        EXPECT_EQ(r.view.tableLines, QStringList{QStringLiteral("[b]") + QString::fromUtf8(c.line)});
        EXPECT_TRUE(r.view.lines.isEmpty());
        EXPECT_EQ(r.g.lobby.ProposalAccepted, c.accept && c.game);
    }
}

}  // namespace
