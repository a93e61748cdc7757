// The saved-games review: the list, opening a game, stepping through its
// hands, removing rows, and the two ways out.
#include "RecordsRig.h"
#include "ReplayShown.h"

#include <gtest/gtest.h>

using kvtest::RecordsRig;
using kvtest::ShownOfAHand;

namespace {

// A review of the data folder's games; `hooksSeen` lists what it asked of
// the windows.
struct ReviewRig : RecordsRig {
    // RecordsRig(0) is built with the table flag off, so the club-menu start of a review is not
    // held back, and with the six fixture files copied into the data folder: two games of three
    // seat files each.
    ReviewRig() : RecordsRig(0)
    {
        g.session.IsAtTable = false;
        copyFixtures();
    }
    // A saved game of `hands` copies of the fixture's first hand.
    void addGame(const QString& name, int hands)
    {
        // Reads hand 1 of the seat-1 file of game 000121 from the copied fixtures and writes that
        // same record as every hand of the new game.
        const auto rec = kv::ReadHandRecord(QDir(partije()).filePath(gameFile("000121", 1, "Ana", "Boris", "Ceca", "006")), 1);
        // Hands are numbered from 1; a count of 0 writes no record at all.
        for (int n = 1; n <= hands; ++n)
            kv::WriteHandRecord(QDir(partije()).filePath(name), n, *rec);
    }
    // The tests use an index in GridPPFile as the grid row; a file that is not listed gives -1,
    // which the callers assert against.
    int rowOf(const QString& file) const { return int(session->GridPPFile.indexOf(file)); }
    // A reference to the rig's own list, so clearing `hooksSeen` clears what the review port
    // recorded.
    QStringList& hooksSeen = reviewPort.seen;
};

}  // namespace

TEST(Review, ListsTheGamesOfTheFolderAsItIsNowHighestFirst)
{
    ReviewRig r;
    r.g.session.ReviewMode = 1;
    r.addGame(RecordsRig::gameFile("000900", 2, "Dejan", "Ema", "Filip", "050"), 3);
    r.addGame(RecordsRig::gameFile("000007", 3), 2);
    r.review->OpenFromStartWindow();
    const kv::GridModel& grid = r.session->GridPP;
    // Nine rows: the header, the two added games and the six fixture files, with numbers sorted
    // from highest to lowest.
    ASSERT_EQ(grid.Rows(), 9);
    EXPECT_EQ(grid.Text[0], (QStringList{"Br.part.", "1. Igrač", "2. Igrač", "3. Igrač", "Bula"}));
    EXPECT_EQ(grid.ColWidth, (QVector<int>{850, 1550, 1550, 1550, 700}));
    EXPECT_EQ(grid.ColAlignment, (QVector<int>{2, 2, 2, 2, 2}));
    // Player names come padded to ten characters, as the grid shows them.
    EXPECT_EQ(grid.Text[1], (QStringList{"000900", "Dejan     ", "Ema       ", "Filip     ", "050"}));
    // The three seat files of game 000125 sit in adjacent rows, ahead of game 000121's.
    for (int row = 2; row <= 4; ++row)
        EXPECT_EQ(grid.cell(row, 0), "000125");
    EXPECT_EQ(grid.cell(8, 0), "000007");
    // The count caption shows the data rows only, so 9 rows give "8".
    EXPECT_EQ(r.session->lblUkPartija1.Caption, "8");
    EXPECT_TRUE(r.session->Frame4Visible);
    EXPECT_TRUE(r.engine->Frame3.Visible);
    // No row is selected yet, so neither the open button nor the remove button is enabled.
    EXPECT_FALSE(r.review->cmdPregled.Enabled);
    EXPECT_FALSE(r.review->CmdBrisi.Enabled);
    EXPECT_EQ(r.hooksSeen, QStringList{"hideStart"});
}

TEST(Review, ClickHighlightsOneRowAndOpensItsOwnFile)
{
    ReviewRig r;
    r.g.session.ReviewMode = 1;
    r.review->OpenFromStartWindow();
    // Nothing open yet: the steps do nothing.
    r.replay->lblRuka[0].Caption = "1";
    r.review->cmdRuka_Click(1);
    EXPECT_EQ(r.replay->lblRuka[0].Caption, "1");

    // Three files of one game number: each row opens its own.
    const QString seat2 = RecordsRig::gameFile("000125", 2, "Ana", "Boris", "Ceca", "006");
    const int row = r.rowOf(seat2);
    ASSERT_GE(row, 1);
    r.review->GridPP_Click(row);
    // Row 0 is the header and has no back colour to check.
    for (int k = 1; k < r.session->GridPP.Rows(); ++k)
        EXPECT_EQ(r.review->RowBackColor[k], k == row ? kv::kSystemHighlight : kv::kReplayGreen) << k;
    EXPECT_TRUE(r.review->cmdPregled.Enabled);
    EXPECT_TRUE(r.review->CmdBrisi.Enabled);
    r.review->cmdPregled_Click();
    EXPECT_EQ(r.engine->ReviewFileName, seat2);
    // The seat comes from the opened file, here seat 2, and the rotation for it is "123".
    EXPECT_EQ(r.g.session.MySeat, 2);
    EXPECT_EQ(r.engine->SeatRotation, "123");
    EXPECT_EQ(r.g.table.HandNumber, 16);
    EXPECT_EQ(r.g.table.PlayerNames[3], "Ceca");
    // The game opens at its last hand: 16 of 16.
    EXPECT_EQ(r.replay->lblRuka[0].Caption, "16");
    EXPECT_EQ(r.replay->lblRuka[1].Caption, "(16)");
    EXPECT_EQ(r.replay->Grid5.cell(0, 2).Text, "Boris") << "the own seat in the middle";
    EXPECT_TRUE(r.engine->Frame3.Visible);
    EXPECT_TRUE(r.engine->Text1.Enabled);
    EXPECT_FALSE(r.engine->PicF[3].Visible) << "no complaint from a review";

    // Round both ends.
    r.review->cmdRuka_Click(1);
    EXPECT_EQ(r.replay->lblRuka[0].Caption, "1");
    r.review->cmdRuka_Click(0);
    EXPECT_EQ(r.replay->lblRuka[0].Caption, "16");
    r.review->cmdRuka_Click(0);
    EXPECT_EQ(r.replay->Frame3Caption, "Ruka broj: 15");
    EXPECT_EQ(r.view.chatFocus, 0) << "the review does not move the focus";

    // Seat 2's game rotated forward; seat 3's first rotates back, then back again.
    r.review->GridPP_Click(r.rowOf(RecordsRig::gameFile("000125", 3, "Ana", "Boris", "Ceca", "006")));
    r.review->cmdPregled_Click();
    // "hideStart" comes from opening the list. Seat 2's game adds one "forward" and seat 3's game
    // adds two "backward", which leaves the rotation at "231".
    EXPECT_EQ(r.hooksSeen, (QStringList{"hideStart", "forward", "backward", "backward"}));
    EXPECT_EQ(r.engine->SeatRotation, "231");
    EXPECT_EQ(r.replay->Grid5.cell(0, 2).Text, "Ceca");
}

TEST(Review, BrisiRemovesRowsNotFiles)
{
    ReviewRig r;
    r.g.session.ReviewMode = 1;
    r.review->OpenFromStartWindow();
    // The files are counted before anything is removed, to compare against at the end.
    const int files = int(QDir(r.partije()).entryList(QDir::Files).size());
    // Remove every row, the last one too.
    for (int left = 6; left >= 1; --left) {
        r.review->GridPP_Click(left);
        r.review->CmdBrisi_Click();
        EXPECT_EQ(r.session->lblUkPartija1.Caption, QString::number(left - 1));
        // Removing a row also drops the selection, so both buttons turn off again.
        EXPECT_FALSE(r.review->CmdBrisi.Enabled);
        EXPECT_FALSE(r.review->cmdPregled.Enabled);
    }
    EXPECT_EQ(r.session->GridPP.Rows(), 1);
    // With no rows there is nothing to click, "Briši" stays off.
    r.review->GridPP_Click(1);
    EXPECT_FALSE(r.review->CmdBrisi.Enabled);
    r.review->CmdBrisi_Click();
    EXPECT_EQ(r.session->GridPP.Rows(), 1);
    EXPECT_EQ(QDir(r.partije()).entryList(QDir::Files).size(), files);
    // The next review lists them again.
    r.review->OpenFromStartWindow();
    EXPECT_EQ(r.session->lblUkPartija1.Caption, "6");
}

TEST(Review, LeavingAReviewFromTheStartWindowEndsTheProgram)
{
    ReviewRig r;
    r.g.session.ReviewMode = 1;
    // Connected is set first, so the test can see the exit clear it.
    r.g.session.IsConnected = true;
    r.review->OpenFromStartWindow();
    r.review->cmdIzlazPregled_Click();
    // From the start window the exit runs the tray, timer and end hooks in that order, after the
    // "hideStart" from opening.
    EXPECT_EQ(r.hooksSeen, (QStringList{"hideStart", "tray", "timer", "end"}));
    EXPECT_FALSE(r.g.session.IsConnected);
}

TEST(Review, TheClubMenuReviewWaitsUntilTheUserLeavesTheTable)
{
    // Both sitting at a table and watching one keep this route from starting. The mode, the frame,
    // the status caption and the hooks all stay untouched.
    for (int seated : {1, 2}) {
        ReviewRig r;
        r.g.session.IsAtTable = seated == 1;
        r.g.session.IsSpectating = seated == 2;
        r.engine->Status.Caption = "Na potezu";
        r.review->PregledPartijaIzIgre();
        EXPECT_EQ(r.g.session.ReviewMode, 0);
        EXPECT_FALSE(r.session->Frame4Visible);
        EXPECT_EQ(r.engine->Status.Caption, "Na potezu");
        EXPECT_TRUE(r.hooksSeen.isEmpty());
    }

    ReviewRig r;
    r.engine->Status.Caption = "Na potezu";
    r.engine->L[0].Caption = "OK";
    r.engine->Igrac[2].Caption = "Dalje";
    r.review->PregledPartijaIzIgre();
    EXPECT_EQ(r.g.session.ReviewMode, 2);
    // This route also sets Frame4's height to 5800 and clears the status and seat captions left
    // from the table.
    EXPECT_EQ(r.review->Frame4.Height, 5800);
    EXPECT_TRUE(r.session->Frame4Visible);
    EXPECT_EQ(r.engine->Status.Caption, "");
    EXPECT_EQ(r.engine->L[0].Caption, "");
    EXPECT_EQ(r.engine->Igrac[2].Caption, "");
    EXPECT_FALSE(r.review->MenuPreferansVisible);
    EXPECT_EQ(r.hooksSeen, (QStringList{"hideStart", "prepare", "dock"}));

    r.review->GridPP_Click(1);
    r.review->cmdPregled_Click();
    // Opening row 1 sets seat 1, so the later check that the exit puts the seat back to 0 has
    // something to undo.
    EXPECT_EQ(r.g.session.MySeat, 1);
    // The list is cleared so that only the exit's hooks remain to be compared.
    r.hooksSeen.clear();
    r.review->cmdIzlazPregled_Click();
    // Mode 2 leaves for the lobby and does not end the program.
    EXPECT_EQ(r.hooksSeen, QStringList{"lobby"});
    EXPECT_EQ(r.g.session.ReviewMode, 0);
    EXPECT_EQ(r.g.session.MySeat, 0);
    EXPECT_FALSE(r.engine->Frame3.Visible);
    EXPECT_FALSE(r.session->Frame4Visible);
    EXPECT_FALSE(r.review->cmdPregled.Enabled);
    EXPECT_TRUE(r.review->MenuPreferansVisible);
    EXPECT_EQ(r.replay->lblRuka[0].Caption, "");
}

// "Prethodne ruke" showed a hand of an older game and a later table wrote its
// players' names over it: either start of the review shows none of it until
// a game is opened.
TEST(Review, EitherStartShowsNoHandUntilAGameIsOpened)
{
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        ReviewRig r;
        // This sets up a hand of game 000121 shown through the previous-hands menu, at its last
        // hand, before any review starts.
        r.engine->ReviewFileName = RecordsRig::gameFile("000121", 1, "Ana", "Boris", "Ceca", "006");
        r.engine->SeatRotation = "312";
        r.g.table.HandNumber = kv::HandRecordCount(r.replay->GameFilePath());
        ASSERT_GT(r.g.table.HandNumber, 0);
        r.replay->mnPrethodneRuke_Click();
        // The earlier hand is asserted to be on screen, so the empty checks below show that the
        // review start cleared it.
        ASSERT_TRUE(ShownOfAHand(*r.replay, *r.engine).contains("Grid4"));
        // Slot 0 stays empty, and seats 1 to 3 get the names of a later table.
        const QString later[4] = {{}, "Dule", "Eva", "Fića"};
        for (int s = 1; s <= 3; ++s)
            r.engine->Igrac3[s].Caption = later[s];
        r.engine->Frame3.Visible = false;

        if (mode == 1) {
            r.g.session.ReviewMode = 1;
            r.review->OpenFromStartWindow();
        } else {
            r.review->PregledPartijaIzIgre();
        }
        EXPECT_TRUE(r.engine->Frame3.Visible);
        EXPECT_EQ(ShownOfAHand(*r.replay, *r.engine).join(" | ").toStdString(), "");
        r.review->cmdRuka_Click(1);
        EXPECT_EQ(ShownOfAHand(*r.replay, *r.engine).join(" | ").toStdString(), "") << "stepped before a game is open";

        r.review->GridPP_Click(r.rowOf(RecordsRig::gameFile("000125", 2, "Ana", "Boris", "Ceca", "006")));
        r.review->cmdPregled_Click();
        const QStringList shown = ShownOfAHand(*r.replay, *r.engine);
        EXPECT_TRUE(shown.contains("Grid4") && shown.contains("hand number")) << shown.join(" | ").toStdString();
        // After opening, seat 2's caption shows the game's own player again instead of the later
        // table's "Eva".
        EXPECT_TRUE(shown.contains("Igrac3(2) Boris")) << shown.join(" | ").toStdString();
    }
}
