// The lobby's lists from the server: the players list, the open tables and
// the running games, the snapshot, the score updates and the game marks.
#include "ListsRig.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using kv::Chr;
using kvtest::gameAdd;
using kvtest::gameRecord;
using kvtest::ListsRig;
using kvtest::playerRecord;
using kvtest::scoreUpdate;
using kvtest::tableRecord;

const QString kToAll = QStringLiteral("Slanje poruke svim igračima");

// Table-driven: one player row for each state "0" to "8", each checked for foreground colour,
// strike-through, left centring, stored state and column 1; a second fill then checks category,
// mark letter, rating picture and device mark.
TEST(PlayersListFill, StateColoursStrikeThroughAndCategories)
{
    // Holds one state string with the foreground colour and strike-through flag its row must get.
    struct Case {
        QString state;
        unsigned colour;
        bool strikes;
    };
    const QList<Case> cases = {
        {"0", 0x0000C0, false}, {"1", 0x008000, true}, {"2", 0x583000, true},
        {"3", 0x000000, false}, {"4", kv::kSystemWorkspace, true}, {"5", 0x800080, false},
        {"6", 0x000000, false}, {"7", 0x0080FF, false}, {"8", kv::kNoColour, false},
    };
    ListsRig r;
    QString list;
    for (const Case& c : cases)
        list += playerRecord(QStringLiteral("M") + c.state, c.state, QStringLiteral("7"));
    // The records are joined into one string, and rows come back in record order, which the index
    // loop below relies on.
    r.lists.FillOnlinePlayersGrid(list);
    const kv::PlayersList& g = r.F9.Grid1;
    ASSERT_EQ(g.Rows(), cases.size());
    for (int i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].state.toStdString());
        EXPECT_EQ(g.cell(i, 0).ForeColor, cases[i].colour);
        EXPECT_EQ(g.cell(i, 0).Strikethrough, cases[i].strikes);
        EXPECT_TRUE(g.cell(i, 0).LeftCentred);
        // State "8" is the one state not stored as its number: the row's state reads -1, while "0"
        // to "7" are stored as parsed.
        EXPECT_EQ(g.row(i).state, cases[i].state == "8" ? -1 : cases[i].state.toInt());
        // Every record was built with "7" as its third argument, and that text lands unchanged in
        // column 1.
        EXPECT_EQ(g.TextMatrix(i, 1), QStringLiteral("7"));
    }

    // Category, mark letter, rating picture and the device mark.
    r.lists.FillOnlinePlayersGrid(playerRecord("Ana", "3", "A", "p", "4", "1") + playerRecord("Bob", "3", "-", "z", "x", "0"));
    // Ana's category "A" shows as "10" in column 1, while Bob's "-" shows as a single blank.
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("10"));
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral(" "));
    EXPECT_EQ(g.TextMatrix(0, 4), QStringLiteral("p"));
    // A digit rating "4" becomes picture 4 in column 2.
    EXPECT_EQ(g.cell(0, 2).Picture, 4);
    EXPECT_EQ(g.cell(1, 2).Picture, 0);  // not a digit: cell 0
    // Device mark "1" puts kMarkPicture in column 3, and "0" leaves picture -1.
    EXPECT_EQ(g.cell(0, 3).Picture, kv::kMarkPicture);
    EXPECT_EQ(g.cell(1, 3).Picture, -1);
    // Label1[2] holds the row count of the last fill as text, here "2".
    EXPECT_EQ(r.F9.Label1[2].Caption, QStringLiteral("2"));
}

TEST(PlayersListFill, EmptyOneRowPartialRecordAndTheOwnRow)
{
    ListsRig r;
    // The caption and the chat target are set up before any fill so the test can see which fills
    // reset them.
    r.F9.Label4.Caption = QStringLiteral("Slanje poruke igraču:   Ana");
    r.g.lobby.ChatTarget = QStringLiteral("Ana");
    // An empty list gives zero rows and count "0", and clears the chat target, but it leaves the
    // Label4 caption as it was.
    r.lists.FillOnlinePlayersGrid(QString());
    EXPECT_EQ(r.F9.Grid1.Rows(), 0);
    EXPECT_EQ(r.F9.Label1[2].Caption, QStringLiteral("0"));
    EXPECT_TRUE(r.g.lobby.ChatTarget.isEmpty());
    EXPECT_EQ(r.F9.Label4.Caption, QStringLiteral("Slanje poruke igraču:   Ana"));

    // Only the own row, spelled in lower case: found, caption kept.
    r.lists.FillOnlinePlayersGrid(playerRecord(QStringLiteral("pera"), "5", "-", " ", "2"));
    // The lower-case "pera" record is still found as the own row: MyStatus takes its state 5 and
    // SelfRating its rating "2".
    EXPECT_EQ(r.F9.Grid1.Rows(), 1);
    EXPECT_EQ(r.g.session.MyStatus, 5);
    EXPECT_EQ(r.club->s.SelfRating, QStringLiteral("2"));
    EXPECT_EQ(r.F9.Label4.Caption, QStringLiteral("Slanje poruke igraču:   Ana"));
    // With a single row no tooltip is set, while the two-row fill below sets kRightButtonHint.
    EXPECT_TRUE(r.F9.ListsToolTip.isEmpty());

    // Two rows and a partial third: the caption resets, the tail is ignored.
    r.lists.FillOnlinePlayersGrid(playerRecord("Pera", "0") + playerRecord("Ana") + QStringLiteral("3-Zo"));
    // "3-Zo" is too short to form a record, so only two rows are built, and the count reads "2".
    EXPECT_EQ(r.F9.Grid1.Rows(), 2);
    EXPECT_EQ(r.F9.Label1[2].Caption, QStringLiteral("2"));
    // With two rows the caption goes back to kToAll, even though Ana is still listed.
    EXPECT_EQ(r.F9.Label4.Caption, kToAll);
    EXPECT_EQ(r.F9.ListsToolTip, kv::kRightButtonHint);
    // The exact-spelling marks do not find a case-different name.
    r.F9.Grid1.SetPlayerMark(QStringLiteral("ANA"), QStringLiteral("p"));
    // SetPlayerMark matches names exactly, so "ANA" misses "Ana" and column 4 keeps its blank.
    EXPECT_EQ(r.F9.Grid1.TextMatrix(1, 4), QStringLiteral(" "));
}

TEST(PlayersListFill, StateSevenAndEightChangeOneListEach)
{
    ListsRig r;
    r.lists.FillOnlinePlayersGrid(playerRecord("Ana", "3"));
    // On the players list, FormatPlayerRow with state 8 leaves the colour at 0x000000 and the
    // stored state at 3.
    r.F9.Grid1.FormatPlayerRow(0, 8, "0", "0");
    EXPECT_EQ(r.F9.Grid1.cell(0, 0).ForeColor, 0x000000u);
    EXPECT_EQ(r.F9.Grid1.row(0).state, 3);
    // The added game puts a header at row 0 and Ana, Bob and Ceca at rows 1 to 3.
    r.lists.AddLobbyGame(gameAdd({"Ana", "Bob", "Ceca"}, 5, 100, "0"));
    // On the tables list, state 7 leaves the colour black, while state 8 greys the row and is
    // stored.
    r.F9.Grid2.ColourTablePlayer(1, 0, 7);
    EXPECT_EQ(r.F9.Grid2.cell(1, 0).ForeColor, 0x000000u);
    r.F9.Grid2.ColourTablePlayer(1, 0, 8);
    EXPECT_EQ(r.F9.Grid2.cell(1, 0).ForeColor, 0x808080u);
    EXPECT_EQ(r.F9.Grid2.row(1).state, 8);
}

TEST(PlayersListFill, RatingPictureByNameExactly)
{
    ListsRig r;
    r.lists.FillOnlinePlayersGrid(playerRecord("Ana") + playerRecord("Bob"));
    // The rating picture is set only for an exact name: "Bob" gets picture 3, while "ana" misses
    // Ana, whose picture stays 0.
    r.lists.SetLobbyPlayerIcon(QStringLiteral("3"), QStringLiteral("Bob"));
    r.lists.SetLobbyPlayerIcon(QStringLiteral("4"), QStringLiteral("ana"));
    EXPECT_EQ(r.F9.Grid1.cell(1, 2).Picture, 3);
    EXPECT_EQ(r.F9.Grid1.cell(0, 2).Picture, 0);
}

TEST(OpenTables, TitlesSeatOrderKeyAndCount)
{
    ListsRig r;
    // Five players are listed first, so the test can check that the seated ones leave Grid1.
    r.lists.FillOnlinePlayersGrid(playerRecord("Ana") + playerRecord("Bob") + playerRecord("Ceca") + playerRecord("Dule")
                                  + playerRecord("Pera"));
    // The view is cleared so that the empty-lines check below sees only what the table fill wrote.
    r.view.clear();
    r.lists.FillOpenTablesGrid(tableRecord("Ana", "Bob", "2", "150", "3", true, "k01", "05")
                               + tableRecord("Ceca", "Dule", "3", "040", "0", false, "k02"));
    const kv::TablesList& g = r.F9.Grid2;
    // Two tables give eight rows: each table is a title row followed by three seat rows.
    ASSERT_EQ(g.Rows(), 8);
    // The first table's title carries "-Kr", and the figure "040" loses its leading zero in
    // "40(0)".
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("150(3)-Kr"));
    EXPECT_EQ(g.TextMatrix(4, 0), QStringLiteral("40(0)"));
    EXPECT_EQ(g.cell(0, 0).BackColor, 0xFFC0FFu);
    EXPECT_EQ(g.cell(0, 0).ForeColor, 0x583000u);
    EXPECT_EQ(g.cell(0, 0).FontSize, 10);
    // The key is kept, and invisible in the cell.
    EXPECT_EQ(g.row(0).tableKey, QStringLiteral("k01"));
    // The key column is written with equal fore and back colours, so the key is stored but
    // unreadable in the cell.
    EXPECT_EQ(g.cell(0, 2).ForeColor, g.cell(0, 2).BackColor);
    EXPECT_FALSE(g.row(0).game);
    // Seat order.
    const QStringList first = {g.TextMatrix(1, 0), g.TextMatrix(2, 0), g.TextMatrix(3, 0)};
    const QStringList second = {g.TextMatrix(5, 0), g.TextMatrix(6, 0), g.TextMatrix(7, 0)};
    // The two tables place the free seat ("SLOBODNO") differently: third seat in the first, second
    // seat in the second.
    EXPECT_EQ(first, (QStringList{"Ana", "Bob", "SLOBODNO"}));
    EXPECT_EQ(second, (QStringList{"Ceca", "SLOBODNO", "Dule"}));
    EXPECT_EQ(g.cell(1, 0).ForeColor, 0x0000C0u);  // state 0
    EXPECT_EQ(g.cell(2, 0).ForeColor, 0x800080u);  // state 5
    EXPECT_EQ(g.TextMatrix(1, 2), QStringLiteral("10"));
    EXPECT_EQ(g.TextMatrix(7, 2), QStringLiteral(" "));
    // The free seat's foreground is 0, unlike the seats of listed players.
    EXPECT_EQ(g.cell(3, 0).ForeColor, 0u);
    // The seated members left the players list without a chat line.
    EXPECT_EQ(r.F9.Grid1.Rows(), 1);
    EXPECT_TRUE(r.view.lines.isEmpty());
    // This fill's count reads " 2" with a leading space, whereas the empty fill gives "0";
    // AddTableToGrid raises it to " 3".
    EXPECT_EQ(r.F9.Label1[3].Caption, QStringLiteral(" 2"));
    r.lists.AddTableToGrid(tableRecord("Eva", "Fica", "2", "100", "1", false, "k03"));
    EXPECT_EQ(r.F9.Label1[3].Caption, QStringLiteral(" 3"));
    // A short record adds nothing.
    r.lists.AddTableToGrid(QStringLiteral("Eva"));
    // Three tables of four rows give 12, so the short "Eva" record added nothing.
    EXPECT_EQ(g.Rows(), 12);
}

TEST(OpenTables, EmptyListAndGamesCountTogether)
{
    ListsRig r;
    r.lists.FillOpenTablesGrid(QString());
    EXPECT_EQ(r.F9.Label1[3].Caption, QStringLiteral("0"));
    EXPECT_EQ(r.F9.Grid2.Rows(), 0);
    r.lists.FillOpenTablesGrid(tableRecord("Ana", "Bob", "2", "150", "3", false, "k01"));
    r.lists.FillRunningGamesGrid(gameRecord({"C", "D", "E"}, 1, 100, "0") + gameRecord({"F", "G", "H"}, 2, 100, "0"));
    // Label1[3] counts open tables and running games together: one table plus two games reads "3".
    EXPECT_EQ(r.F9.Label1[3].Caption, QStringLiteral("3"));
}

TEST(RunningGames, HeaderKindsAndSpectators)
{
    struct Case {
        QString kind;
        QString title;
        unsigned colour;
    };
    // Kinds "1", "2", "3" and "6" add the suffixes K, N, L and P with their own backgrounds; "0"
    // and the unlisted "9" both give no suffix and 0x71A43C.
    const QList<Case> cases = {
        {"1", "812-150-K", 0xC0FFC0}, {"2", "812-150-N", 0xFFC0C0}, {"3", "812-150-L", 0xC0C0FF},
        {"6", "812-150-P", 0xFFC0FF}, {"0", "812-150", 0x71A43C},   {"9", "812-150", 0x71A43C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        // A fresh rig for each case keeps the header at row 0.
        ListsRig r;
        r.lists.FillRunningGamesGrid(gameRecord({"Ana", "Bob", "Ceca"}, 812, 150, c.kind));
        EXPECT_EQ(r.F9.Grid2.TextMatrix(0, 0), c.title);
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(r.F9.Grid2.cell(0, col).BackColor, c.colour);
    }
    ListsRig r;
    r.lists.FillRunningGamesGrid(gameRecord({"Ana", "Bob", "Ceca"}, 12345, 150, "2", {-12, 340, 0}, "z", "058")
                                 + gameRecord({"Dule", "Eva", "Fica"}, 7, 40, "0", {0, 0, 0}, "2"));
    const kv::TablesList& g = r.F9.Grid2;
    // The game number is shown as given, without padding, as "12345".
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("12345-150-N"));
    EXPECT_EQ(g.cell(0, 0).BackColor, 0xFFC0C0u);
    EXPECT_TRUE(g.row(0).game);
    EXPECT_EQ(g.row(0).gameNumber, 12345);
    // A non-digit spectator field "z" reads as "0", and with no spectators column 2 is blank with
    // picture -1.
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("0"));
    EXPECT_EQ(g.TextMatrix(0, 2), QStringLiteral(" "));
    EXPECT_EQ(g.cell(0, 2).Picture, -1);
    // With "2" spectators the count shows and column 2 carries kEyePicture with empty text.
    EXPECT_EQ(g.TextMatrix(4, 1), QStringLiteral("2"));
    EXPECT_EQ(g.TextMatrix(4, 2), QString());
    EXPECT_EQ(g.cell(4, 2).Picture, kv::kEyePicture);
    // Scores go to column 1 of the player rows, negative values kept as written.
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("-12"));
    EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("340"));
    EXPECT_EQ(g.TextMatrix(1, 2), QStringLiteral("10"));
    EXPECT_EQ(g.TextMatrix(3, 2), QStringLiteral("5"));
    EXPECT_EQ(g.cell(1, 0).ForeColor, 0x0000C0u);
    // Ceca's row is drawn grey (0x808080), unlike Ana's 0x0000C0.
    EXPECT_EQ(g.cell(3, 0).ForeColor, 0x808080u);
}

TEST(RunningGames, AddLobbyGameLinesAndPartner)
{
    ListsRig r;
    // Only MonthNames[11] is set; the line for the kind "1" game reads it.
    r.g.window.MonthNames[11] = QStringLiteral("Novembar");
    // Bob is set in the partner slot and sits in the first game, so the slot and the Igrac23
    // caption are cleared and hidden below.
    r.F9.ImeIgraca.Caption = QStringLiteral("Bob");
    r.F9.ImeIgraca.Visible = true;
    r.F9.Igrac23.Caption = QStringLiteral("2. igrač:");
    r.lists.AddLobbyGame(gameAdd({"Ana", "Bob", "Ceca"}, 812, 150, "0"));
    r.lists.AddLobbyGame(gameAdd({"Dule", "Eva", "Fica"}, 813, 100, "1", {0, 5, 0}, "1"));
    r.lists.AddLobbyGame(gameAdd({"G", "H", "I"}, 814, 100, "2"));
    // Each added game writes one line; the last record field picks "Počinje" or "Nastavlja se",
    // and kinds "1" and "2" append their own suffixes.
    EXPECT_EQ(r.view.texts(), (QStringList{"! Počinje partija: Ana - Bob - Ceca",
                                           "! Nastavlja se partija: Dule - Eva - Fica - Kup 'Novembar 2026'",
                                           "! Počinje partija: G - H - I - Nedeljna liga 42"}));
    // The lines are written bold in colour 3.
    EXPECT_EQ(r.view.lines[0].colour, 3);
    EXPECT_TRUE(r.view.lines[0].bold);
    EXPECT_TRUE(r.F9.ImeIgraca.Caption.isEmpty());
    EXPECT_FALSE(r.F9.ImeIgraca.Visible);
    EXPECT_TRUE(r.F9.Igrac23.Caption.isEmpty());
    const kv::TablesList& g = r.F9.Grid2;
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("812-150"));
    // A game added this way shows kEyePicture even without a spectator count, unlike a zero count
    // in FillRunningGamesGrid.
    EXPECT_EQ(g.cell(0, 2).Picture, kv::kEyePicture);
    EXPECT_EQ(g.TextMatrix(4, 2), QStringLiteral(" "));
    EXPECT_EQ(g.TextMatrix(6, 1), QStringLiteral("5"));
    // Three added games read " 3", with the same leading space as table additions.
    EXPECT_EQ(r.F9.Label1[3].Caption, QStringLiteral(" 3"));

    // At the table: the block, no line, the partner slot untouched.
    r.view.clear();
    // With the table view visible, the game is still added as four rows (16 in all), but no chat
    // line is written and the partner slot is kept.
    r.view.tableVisible = true;
    r.F9.ImeIgraca.Caption = QStringLiteral("Ana");
    r.lists.AddLobbyGame(gameAdd({"Ana", "B", "C"}, 900, 100, "0"));
    EXPECT_TRUE(r.view.lines.isEmpty());
    EXPECT_EQ(r.F9.ImeIgraca.Caption, QStringLiteral("Ana"));
    EXPECT_EQ(g.Rows(), 16);
    // A short message adds nothing.
    r.lists.AddLobbyGame(QStringLiteral("xyz"));
    // "xyz" is too short to form a game record, so the row count stays 16.
    EXPECT_EQ(g.Rows(), 16);
}

TEST(ScoreUpdates, BuleFigureSpectatorsAndScores)
{
    ListsRig r;
    r.lists.FillRunningGamesGrid(gameRecord({"Ana", "Bob", "Ceca"}, 812, 150, "2"));
    // The update finds game 812 by number, rewrites the figure in the title while keeping the "-N"
    // suffix, and sets the spectators and the scores.
    r.lists.HandleTableScoreUpdate(scoreUpdate(812, 140, {10, -4, 0}, "3"));
    const kv::TablesList& g = r.F9.Grid2;
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("812-140-N"));
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("3"));
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("10"));
    EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("-4"));
    // The second fill keeps game 812 at row 0 and appends game 813 at row 4.
    r.lists.FillRunningGamesGrid(gameRecord({"D", "E", "F"}, 813, 150, "0"));
    r.lists.HandleTableScoreUpdate(scoreUpdate(813, 90, {1, 2, 3}, "0"));
    EXPECT_EQ(g.TextMatrix(4, 0), QStringLiteral("813-90"));
    // Unknown game and a short message: nothing changes.
    r.lists.HandleTableScoreUpdate(scoreUpdate(999, 10, {0, 0, 0}, "0"));
    r.lists.HandleTableScoreUpdate(QStringLiteral("abc"));
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("812-140-N"));
    EXPECT_EQ(g.TextMatrix(4, 0), QStringLiteral("813-90"));
}

TEST(ScoreUpdates, MarksOpenAndCloseSpectating)
{
    ListsRig r;
    r.lists.FillRunningGamesGrid(gameRecord({"Ana", "Bob", "Ceca"}, 812, 150, "0", {0, 0, 0}, "3"));
    // Closing marks on a game with three spectators clear the eye picture and set the count to
    // "0".
    r.lists.MarkLobbyGame(QStringLiteral("812"), true);
    const kv::TablesList& g = r.F9.Grid2;
    EXPECT_EQ(g.cell(0, 2).Picture, -1);
    EXPECT_EQ(g.TextMatrix(0, 2), QStringLiteral(" "));
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("0"));
    // Reopening brings the eye picture back with empty text, while the count stays "0".
    r.lists.MarkLobbyGame(QStringLiteral("812"), false);
    EXPECT_EQ(g.cell(0, 2).Picture, kv::kEyePicture);
    EXPECT_EQ(g.TextMatrix(0, 2), QString());
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("0"));
}

// An open table whose title starts with a number and a "-" ("150(3)-Kr")
// is never taken for game 150, by any of the updates that look for a game.
TEST(ScoreUpdates, OpenTableIsNeverTakenForAGame)
{
    ListsRig r;
    // The table's title row is row 0, and game 150's rows follow from row 4.
    r.lists.AddTableToGrid(kvtest::tableRecord("Ana", "Bob", "2", "150", "3", true, "k01"));
    r.lists.FillRunningGamesGrid(gameRecord({"C", "D", "E"}, 150, 100, "0", {0, 0, 0}, "1"));
    const kv::TablesList& g = r.F9.Grid2;
    const auto openTable = [&] {
        // Snapshot of the table's title row: title, columns 1 and 2, and the column 2 picture.
        return QStringList{g.TextMatrix(0, 0), g.TextMatrix(0, 1), g.TextMatrix(0, 2), QString::number(g.cell(0, 2).Picture)};
    };
    const QStringList before = openTable();
    r.lists.HandleTableScoreUpdate(scoreUpdate(150, 90, {1, 2, 3}, "4"));
    r.lists.MarkLobbyGame(QStringLiteral("150"), true);
    r.A(QStringLiteral("I") + kv::PackDigitPairs("000150") + QStringLiteral("Mika"));
    EXPECT_EQ(openTable(), before);
    EXPECT_EQ(g.TextMatrix(4, 0), QStringLiteral("150-90"));
    EXPECT_EQ(g.TextMatrix(4, 1), QStringLiteral("1"));  // "4", closed to "0", one spectator more
    // Removing "000150" drops only the game's four rows, and a second call finds no game and
    // removes nothing.
    r.club->ObrisiGrid2(QStringLiteral("000150"));
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(openTable(), before);
    r.club->ObrisiGrid2(QStringLiteral("000150"));
    EXPECT_EQ(g.Rows(), 4);
}

TEST(ScoreUpdates, SpectatorCounts)
{
    ListsRig r;
    r.lists.FillOnlinePlayersGrid(playerRecord("Ana") + playerRecord("Mika"));
    r.lists.FillRunningGamesGrid(gameRecord({"A", "B", "C"}, 77, 100, "0"));
    const QString id = kv::PackDigitPairs("000077");
    // A "J" message before any "I" message leaves the count at "0" rather than going below zero.
    r.A(QStringLiteral("J") + id + QStringLiteral("Mika"));
    EXPECT_EQ(r.F9.Grid2.TextMatrix(0, 1), QStringLiteral("0"));
    r.A(QStringLiteral("I") + id + QStringLiteral("Mika"));
    r.A(QStringLiteral("I") + id + QStringLiteral("Ana"));
    // Two "I" messages raise the count to "2" and put "k" in column 4 of Mika's players-list row.
    EXPECT_EQ(r.F9.Grid2.TextMatrix(0, 1), QStringLiteral("2"));
    EXPECT_EQ(r.F9.Grid1.TextMatrix(1, 4), QStringLiteral("k"));
    r.A(QStringLiteral("J") + id + QStringLiteral("Mika"));
    // A "J" message for Mika lowers the count to "1" and clears her column 4 mark.
    EXPECT_EQ(r.F9.Grid2.TextMatrix(0, 1), QStringLiteral("1"));
    EXPECT_EQ(r.F9.Grid1.TextMatrix(1, 4), QString());
}

TEST(LobbySnapshot, RefillsPlayersAndGames)
{
    ListsRig r;
    r.lists.FillOpenTablesGrid(tableRecord("Ana", "Bob", "2", "150", "3", false, "k01"));
    r.lists.FillRunningGamesGrid(gameRecord({"C", "D", "E"}, 1, 100, "0"));
    // A snapshot is the players part, ListSeparator, then the games part; both lists are replaced,
    // so the earlier table and game 1 are gone.
    r.lists.HandleLobbySnapshot(playerRecord("Pera") + playerRecord("Zoki") + QString(kv::ListSeparator())
                                + gameRecord({"F", "G", "H"}, 2, 100, "0"));
    EXPECT_EQ(r.F9.Grid1.Rows(), 2);
    ASSERT_EQ(r.F9.Grid2.Rows(), 4);
    EXPECT_EQ(r.F9.Grid2.row(0).gameNumber, 2);
    // Only the snapshot's single game is counted, as "1" without a leading space.
    EXPECT_EQ(r.F9.Label1[3].Caption, QStringLiteral("1"));

    // Empty parts, and a snapshot without the separator.
    r.lists.HandleLobbySnapshot(QString(kv::ListSeparator()));
    EXPECT_EQ(r.F9.Grid1.Rows(), 0);
    EXPECT_EQ(r.F9.Grid2.Rows(), 0);
    EXPECT_EQ(r.F9.Label1[3].Caption, QStringLiteral("0"));
    // Without a separator the whole text fills the players list, and the tables list stays empty.
    r.lists.HandleLobbySnapshot(playerRecord("Pera"));
    EXPECT_EQ(r.F9.Grid1.Rows(), 1);
    EXPECT_EQ(r.F9.Grid2.Rows(), 0);
}

}  // namespace
