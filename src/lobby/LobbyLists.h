#pragma once
// The lobby's two lists without their grids: the players list (Grid1, one row
// per member on line) and the tables list (Grid2, blocks of four rows per open
// table or running game). Rows keep their keys as data (the member's name in
// column 0, a block's game number and table key in its header row), so the
// handlers find a row by key and never parse a cell's text back. A window
// puts these behind its grid views.
#include "state/ListGrid.h"

#include <QString>

namespace kv {

// Pictures the players list names by number.
inline constexpr int kMarkPicture = 100;  // the handheld-device mark of column 3
inline constexpr int kEyePicture = 101;   // a game open to spectators

// The name colour of a state digit in the players list and in the tables
// list; kNoColour where the state leaves the colour as it is.
unsigned PlayersListColour(int state);
bool PlayersListStrikes(int state);
unsigned TablesListColour(int state);

// The category as both lists show it: "10" for "A", one blank for "-".
QString CategoryText(const QString& category);

// The game number at the start of a block header: the number before the
// first "-", halves rounded to even; 0 when the text has no "-".
int fnIzdvojBrp(const QString& text);

// Grid1: column 0 the name, 1 the category, 2 the rating picture, 3 the mark
// picture, 4 the mark letter.
class PlayersList : public LobbyGrid {
public:
    // The first row whose name (column 0) equals `name` exactly; -1 none.
    int find(const QString& name) const;
    // Colour and strike-through of the name by state, the rating picture,
    // and the mark picture when the flag is "1".
    void FormatPlayerRow(int row, int state, const QString& rating, const QString& flag);
    void SetPlayerMark(const QString& name, const QString& mark);
};

// Grid2: blocks of four rows, the header first, then the three seats.
class TablesList : public LobbyGrid {
public:
    int blockCount() const { return Rows() / 4; }
    // The header row of the first running game with this number; -1 none.
    // Open tables never match, whatever their title reads.
    int findGame(int gameNumber) const;
    // The header row of the first open table with this key; -1 none.
    int findTable(const QString& key) const;
    // The first seat row (never a header) whose name equals `name`; -1 none.
    int findSeat(const QString& name) const;
    // Removes the block whose header is at `header` (the whole list when it
    // is the only block).
    void removeBlock(int header);
    // One cell left aligned and coloured by the state (tables-list colours).
    void ColourTablePlayer(int row, int col, int state);
};

}  // namespace kv
