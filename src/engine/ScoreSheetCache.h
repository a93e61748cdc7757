#pragma once
// What drawing the score sheet read of it last time: each column's entries
// and the running totals, with the state before every row. A redraw reads
// only the rows from the first one that changed (after a hand: its new rows
// where the totals row stood), so a long game does not re-read its whole
// sheet after every hand. The drawing owns it; nothing else reads it.
#include <QString>

#include <array>
#include <climits>
#include <limits>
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

    // What the grids show, line by line of each column: kNoLine, a mark's
    // picture as kMark + picture, or the number shown (any int). A line is
    // written again only where its key changed, and only while the seat's
    // grid is at the revision the last drawing left (shownRevision; 0 before
    // any).
    static constexpr int kShownLines = 31;
    static constexpr qint64 kNoLine = std::numeric_limits<qint64>::min();
    static constexpr qint64 kMark = kNoLine + 1;
    static constexpr qint64 kLastMark = kMark + 255;
    std::array<std::array<qint64, kShownLines>, 10> shown{};
    // Per column: entries changed since its lines were last compared, and
    // the close-mark entry ("i" or "j") they were compared with.
    std::array<bool, 10> columnChanged{};
    std::array<int, 10> shownKeptClose{};
    std::array<quint64, 4> shownRevision{};
};

}  // namespace kv
