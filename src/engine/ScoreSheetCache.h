#pragma once
// What drawing the score sheet read of it last time: each column's entries
// and the running totals, with the state before every row. A redraw reads
// only the rows from the first one that changed (after a hand: its new rows
// where the totals row stood), so a long game does not re-read its whole
// sheet after every hand. The drawing owns it; nothing else reads it.
#include <QString>

#include <array>
#include <climits>
#include <vector>

namespace kv {

struct ScoreSheetCache {
    // A mark letter ("a".."j" as 'a'..), or 0 and the number its line shows.
    struct Entry {
        char mark;
        int number;
    };
    struct State {
        std::array<int, 10> sizes{};     // entries per column
        std::array<int, 10> total{};     // running total per column
        std::array<int, 4> closeRow{};   // 1-based entry of the seat's last close mark
        bool closeFlag = false;
        int refeNumber = 1;
    };

    std::array<std::vector<Entry>, 10> column;
    State state;                // after the last row read
    std::vector<State> before;  // before[i]: the state before row i + 2
    QString rows;               // records 1.. as they were read
    QString marks;              // the refe marks the marker rows were read with
    int firstMarkerRow = INT_MAX;
};

}  // namespace kv
