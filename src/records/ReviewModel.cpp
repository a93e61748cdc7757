/*
 * Runs the saved-games review: it lists the hand record files, lets one row be chosen, opens that
 * game in ReplayModel's frame, drops rows from the list, and leaves the review. ReviewGridRow is
 * the row that the click, open and delete steps share. The two keys are enabled only while it
 * names a row. Opening a game first undoes the current seat rotation, then takes the names and
 * seat from the file name, rotates to that seat and shows the last hand. Leaving undoes the
 * rotation again before the seat is reset.
 */
#include "records/ReviewModel.h"

#include "engine/GameFileName.h"
#include "engine/TableEngine.h"
#include "platform/Text.h"
#include "records/HandRecordFile.h"
#include "records/ReplayModel.h"
#include "state/ControlList.h"
#include "state/Globals.h"
#include "table/TableSession.h"

#include <QDir>

namespace kv {

ReviewModel::ReviewModel(Globals& g, TableEngine& table, TableSession& session, ReplayModel& replay, ReviewPort& port)
    : g_(g), t_(table), s_(session), replay_(replay), port_(port)
{
}

void ReviewModel::FillList()
{
    // Only files whose names start with "Part" are listed, sorted by name without regard to case.
    s_.FillReviewList(QDir(HandRecordFolder(g_.window.DataFolder))
                          .entryList({QStringLiteral("Part*")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    s_.GridPP.Col = 0;
    // A fresh list has no chosen row, so both keys are disabled and the colours recomputed.
    ReviewGridRow = 0;
    cmdPregled.Enabled = false;
    CmdBrisi.Enabled = false;
    colourRows();
}

void ReviewModel::OpenFromStartWindow()
{
    replay_.ClearReplayView();
    FillList();
    s_.Frame4Visible = true;
    s_.Frame4OnTop = true;
    t_.Frame3.Visible = true;
    port_.HideStartWindow();
}

void ReviewModel::PregledPartijaIzIgre()
{
    if (g_.session.IsAtTable || g_.session.IsSpectating)
        return;
    // Mode 2 makes cmdIzlazPregled_Click return to the lobby instead of ending the program.
    g_.session.ReviewMode = 2;
    // The previous-hands view holds the hand "Prethodne ruke" last showed,
    // of an older game, under the names the newest table wrote: nothing is
    // shown until a game is opened.
    replay_.ClearReplayView();
    FillList();
    Frame4.Height = 5800;
    s_.Frame4Visible = true;
    s_.Frame4OnTop = true;
    t_.Frame3.Visible = true;
    t_.Status.Caption.clear();
    MenuPreferansVisible = false;
    MenuOpcijeVisible = false;
    t_.Igra_se.Caption.clear();
    for (LabelState& l : t_.L)
        l.Caption.clear();
    for (int i = 1; i <= 3; ++i) {
        t_.Igrac[i].Caption.clear();
        t_.Konrez[i].Caption.clear();
    }
    port_.HideStartWindow();
    port_.PrepareTableView();
    port_.DockLobbyPanel();
}

void ReviewModel::colourRows()
{
    // Every row is coloured green and the chosen row highlighted. Row 0 or an out-of-range row
    // leaves all rows green.
    RowBackColor = QVector<quint32>(s_.GridPP.Rows(), kReplayGreen);
    if (ReviewGridRow >= 1 && ReviewGridRow < RowBackColor.size())
        RowBackColor[ReviewGridRow] = kSystemHighlight;
}

void ReviewModel::GridPP_Click(int row)
{
    if (row < 1 || row >= s_.GridPP.Rows())
        return;
    ReviewGridRow = row;
    s_.GridPP.Row = row;
    colourRows();
    CmdBrisi.Enabled = true;
    cmdPregled.Enabled = true;
}

void ReviewModel::undoRotation()
{
    // Seat 2 was rotated forward and seat 3 backward when a game was opened, so the opposite turn
    // restores the view. This must run while MySeat still holds the old seat.
    if (g_.session.MySeat == 2)
        port_.RotateSeatsBackward();
    else if (g_.session.MySeat == 3)
        port_.RotateSeatsForward();
}

void ReviewModel::cmdPregled_Click()
{
    const int row = ReviewGridRow;
    // The row must also have a file entry, since the file list can be shorter than the grid.
    if (row < 1 || row >= s_.GridPP.Rows() || row >= s_.GridPPFile.size())
        return;
    s_.GridPP.Col = 0;
    s_.GridPP.Row = row;
    undoRotation();
    // Each row keeps its own file: two games of one number open apart.
    t_.ReviewFileName = s_.GridPPFile[row];
    const GameFileParts parts = ParseGameFileName(t_.ReviewFileName);
    for (int s = 1; s <= 3; ++s) {
        g_.table.PlayerNames[s] = parts.Names[s];
        t_.Igrac3[s].Caption = parts.Names[s];
    }
    g_.session.MySeat = parts.Seat;
    // Each seat gets the rotation that puts it in view order. Any other seat number keeps the
    // previous SeatRotation.
    switch (parts.Seat) {
    case 1:
        t_.SeatRotation = QStringLiteral("312");
        break;
    case 2:
        port_.RotateSeatsForward();
        t_.SeatRotation = QStringLiteral("123");
        break;
    case 3:
        port_.RotateSeatsBackward();
        t_.SeatRotation = QStringLiteral("231");
        break;
    default:
        break;
    }
    // A file removed since the list was made has no hands: the view stays empty.
    // Hands the disk refused count as the game's too.
    g_.table.HandNumber = replay_.keptHands().HandCount(replay_.GameFilePath());
    t_.Text1.Enabled = true;
    // mnPrethodneRuke_Click toggles the frame, so it is hidden first to make the click show and
    // draw the last hand.
    t_.Frame3.Visible = false;
    replay_.mnPrethodneRuke_Click();
    s_.Frame4Visible = true;
    s_.Frame4OnTop = true;
}

// The review's "Pregled" key is enabled while a game may be opened or is open.
void ReviewModel::cmdRuka_Click(int index) { replay_.cmdRuka_Click(index, cmdPregled.Enabled); }

void ReviewModel::CmdBrisi_Click()
{
    GridModel& grid = s_.GridPP;
    const int row = ReviewGridRow;
    if (!CmdBrisi.Enabled || row < 1 || row >= grid.Rows())
        return;
    // The row's text and its file entry are removed together, keeping the rows and the files
    // aligned. Only the list changes here.
    grid.Text.removeAt(row);
    if (row < s_.GridPPFile.size())
        s_.GridPPFile.removeAt(row);
    ReviewGridRow = 0;
    grid.Row = 0;
    CmdBrisi.Enabled = false;
    cmdPregled.Enabled = false;
    colourRows();
    // The count label shows the rows minus one.
    s_.lblUkPartija1.Caption = QString::number(grid.Rows() - 1);
}

void ReviewModel::cmdIzlazPregled_Click()
{
    if (g_.session.ReviewMode == 2) {
        t_.Frame3.Visible = false;
        s_.Frame4Visible = false;
        g_.session.ReviewMode = 0;
        // The rotation is undone before MySeat is cleared, because undoRotation reads the old
        // seat.
        undoRotation();
        g_.session.MySeat = 0;
        cmdPregled.Enabled = false;
        replay_.ClearReplayView();
        MenuPreferansVisible = true;
        MenuOpcijeVisible = true;
        port_.ReturnToLobby();
        return;
    }
    // A review from the start window ends the program outright.
    port_.RemoveTrayIcon();
    g_.session.IsConnected = false;
    port_.StopLobbyTimer();
    port_.EndProgram();
}

ControlList ReviewModel::controls()
{
    ControlList l;
    l.drawn(QStringLiteral("Frame4"), Frame4)
        .drawn(QStringLiteral("cmdPregled"), cmdPregled)
        .drawn(QStringLiteral("CmdBrisi"), CmdBrisi)
        .drawn(QStringLiteral("GridPP.CellBackColor"), RowBackColor)
        .stateOnly(QStringLiteral("ReviewGridRow"), ReviewGridRow,
                   QStringLiteral("the row last clicked; the rows' colours show it"))
        .drawn(QStringLiteral("Label5(0).Visible"), MenuPreferansVisible)
        .drawn(QStringLiteral("Label5(2).Visible"), MenuOpcijeVisible);
    return l;
}

}  // namespace kv
