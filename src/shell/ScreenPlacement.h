#pragma once
// Where the club's windows stand on the screen. A window places itself by
// fixed offsets and by places saved on another screen; whatever the place
// asked for, the window's drawn part (its outline's bounds, or the whole
// window when it has none) stands inside the area the desktop leaves to
// windows, so that a member can always reach it. Works in any unit (pixels
// or twips), the same for every argument.
#include <QPoint>
#include <QRect>

namespace kv {

// The top left nearest to `at` at which a window whose drawn part is
// `drawn` (relative to the window's top left) stands inside `area`. A part
// wider than the area keeps its right end (the title's "_" and "X") inside,
// a part taller than the area its top (the band it is dragged by). An empty
// area (no screen) leaves the place as asked.
QPoint KeepOnScreen(QPoint at, const QRect& drawn, const QRect& area);

// The game table window and the lobby's narrow panel docked beside it, the
// panel's window standing `offset` from the table's top left.
struct TableAndPanel {
    QPoint table;
    QPoint panel;
};

// Both placed for a table asked at `table`. Where the two fit side by side
// in the area they stand so, nearest to the place asked; where they do not,
// the table stands at the area's left and the panel ends at the area's
// right edge, over the table.
TableAndPanel PlaceTableAndPanel(QPoint table, const QRect& tableDrawn, const QRect& panelDrawn, QPoint offset,
                                 const QRect& area);

// The panel beside a table that stays where it is (the member dragged it).
QPoint PlacePanelBesideTable(QPoint table, const QRect& panelDrawn, QPoint offset, const QRect& area);

}  // namespace kv
