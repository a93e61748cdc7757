#pragma once
// A list control of a window model: rows of cells with their texts, colours,
// fonts and pictures, as a grid view shows them. The lobby's players and
// tables lists are such lists; their handlers find rows by the keys kept on
// the rows, never by parsing a cell's text back.
#include <QString>
#include <array>
#include <vector>

namespace kv {

// Colours as Windows colour values (blue, green, red); the application
// workspace colour is the system colour kSystemWorkspace.
inline constexpr unsigned kNoColour = 0xFFFFFFFFu;
inline constexpr unsigned kSystemWorkspace = 0x8000000Cu;

struct ListCell {
    QString Text;
    unsigned ForeColor = kNoColour;  // kNoColour: the grid's text colour
    unsigned BackColor = kNoColour;
    bool Strikethrough = false;
    bool LeftCentred = false;        // left aligned, vertically centred
    int Picture = -1;                // picture number (rating cell, mark, eye); -1 none
    int FontSize = 0;                // 0: the grid's font size

    friend bool operator==(const ListCell&, const ListCell&) = default;
};

struct ListRow {
    std::array<ListCell, 5> cells;
    // Header rows of the tables list: the block's game number (0 for an open
    // table) and the open table's three-character key.
    int gameNumber = 0;
    QString tableKey;
    // A running game's header (an open table's header is not one).
    bool game = false;
    // The member's state digit on a name row (players list, seat rows);
    // -1 when the row shows no member.
    int state = -1;

    friend bool operator==(const ListRow&, const ListRow&) = default;
};

// What befell a list's rows since its view last looked, in the order it
// happened: rows that came or went, and rows that were reached for writing
// (and so may show otherwise). A view of hundreds of rows learns from it
// which few changed without comparing them all. Past a few dozen changes
// (a list filled afresh), or when the list was assigned whole, it only says
// that it lost count.
class RowChanges {
public:
    enum Kind : unsigned char { Inserted, Removed, Touched };
    struct Change {
        Kind kind;
        int row;
    };

    RowChanges() = default;
    RowChanges(RowChanges&&) = default;
    RowChanges& operator=(RowChanges&&) = default;
    RowChanges(const RowChanges&) : lost_(true) {}
    RowChanges& operator=(const RowChanges&)
    {
        lose();
        return *this;
    }

    void record(Kind kind, int row);
    void lose();
    bool lost() const { return lost_; }
    const std::vector<Change>& changes() const { return changes_; }
    bool empty() const { return !lost_ && changes_.empty(); }

    // More changes than this: counted as lost.
    static constexpr std::size_t kMost = 64;

private:
    std::vector<Change> changes_;
    bool lost_ = false;
};

class LobbyGrid {
public:
    int Rows() const { return int(rows_.size()); }
    // A row count of 0 empties the list; a larger count adds empty rows.
    void SetRows(int n);
    // Appends a row from tab-separated cell texts.
    void AddItem(const QString& tabText);
    void RemoveItem(int row);
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    // The cell, or a scratch cell for a position outside the list. Reaching
    // a row for writing counts as a change of that row.
    ListCell& cell(int row, int col);
    const ListCell& cell(int row, int col) const;
    ListRow& row(int r);
    const ListRow& row(int r) const;
    // What changed since the last call, forgotten here: for the list's view.
    RowChanges takeChanges();
    // The current cell.
    int Row = 0;
    int Col = 0;

private:
    std::vector<ListRow> rows_;
    ListRow scratch_;
    RowChanges changes_;
};

}  // namespace kv
