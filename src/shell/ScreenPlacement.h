#pragma once
// Where the club's windows stand on the screen. A window places itself by
// fixed offsets and by places saved on another screen, and a member may drag
// it partly off the screen; wherever it stands, the member must be able to
// reach it: drag it by its top band and use its menu bar (at its left end)
// or its title's "_" and "X" (at its right end). A window wider than the
// screen cannot show both ends, so a place that shows one of them is kept.
// That is for the places a member chose (a drag, a saved place, the table's
// place that the lobby takes); a place the program computes (a dialog over
// its owner, a photo, the server-messages window, the lobby at the table's
// first place) comes whole onto the screen where it fits.
// Works in any unit (pixels or twips), the same for every argument.
#include <QList>
#include <QPoint>
#include <QRect>

namespace kv {

// What of a window must stand on the screen for the member to reach it: the
// top `band` of its drawn part (the band it is dragged by), and `end` of that
// band's width at its left end (the menu bar's first label) or at its right
// end (the title's "_" and "X").
struct Reach {
    int band;
    int end;
    // The least top of a window on an area that starts at or below the
    // desktop's top edge: a place saved with its top at or above that edge
    // is not taken at the next start, so a window the rule places there
    // stands this far below it.
    int top;
};

// The reach of every window of the club, pixels: the lowest drag band (the
// dialogs' top 360 twips; the lobby's is 500, the table's 540) and ends that
// hold the lobby's and the table's first menu label (" Alati " ends 93
// pixels from the lobby's left edge) and their "_" and "X" (within the last
// 46 pixels); the least top a pixel.
inline constexpr Reach kReachPixels{24, 100, 1};

// The same reach in another unit: `unitsPerPixel` of it to a pixel.
Reach ReachIn(double unitsPerPixel);

// The place for a window asked at `at`, whose drawn part is `drawn`
// (relative to its top left): the place itself when it is within reach in
// `area` (or there is no area: no screen); otherwise moved only along the
// direction that is out of reach.
// Across, a window narrower than the area comes inside it by the shortest
// way and a wider one stands with its left end (the menu bar) at the area's
// left edge; down, a window as high as the area or lower comes inside it by
// the shortest way and a higher one stands with its top at the area's top.
// On an area that starts at or below the desktop's top edge, a window never
// stands with its top above `reach.top`: a window brought to the area's top,
// or one at the table's place there, keeps a top that the next start reads
// as a saved place.
QPoint BringWithinReach(QPoint at, const QRect& drawn, const Reach& reach, const QRect& area);

// The place for a window the program computes, asked at `at`: its drawn
// part whole on `area`, moved by the shortest way; a part wider or higher
// than the area stands with its left end or its top at the area's. Without
// an area (no screen), as asked.
QPoint BringWhole(QPoint at, const QRect& drawn, const QRect& area);

// The same for a window whose place is saved when the program ends (the
// lobby at the table's first place): whole as BringWhole has it, and on an
// area that starts at or below the desktop's top edge never with its top
// above `reach.top`, so that the next start takes the saved place.
QPoint BringWholeBelowTop(QPoint at, const QRect& drawn, const Reach& reach, const QRect& area);

// The game table window and the lobby's narrow panel docked beside it, the
// panel's window standing `offset` from the table's top left.
struct TableAndPanel {
    QPoint table;
    QPoint panel;
};

// What the docking needs of the two windows besides their places: the
// table's drawn part, the panel's outline (the rectangles of its drawn part),
// the panel's offset beside the table, the height of the table's top band
// (its title and its "_" and "X"), where its "_" and "X" stand (both in one
// rectangle), and the controls of its game the member answers by: its
// question panel and each of its call buttons; all relative to each
// window's top left.
struct Docking {
    QRect tableDrawn;
    QList<QRect> panelOutline;
    QPoint offset;
    int tableTopBand;
    QRect tableButtons;
    QList<QRect> tableControls;

    // The panel's drawn part: its outline's bounds.
    QRect panelDrawn() const;
};

// Both placed for a table asked at `table`. Where the two fit side by side
// in the area they stand so, whole, nearest to the place asked; where they do
// not, the table stands at the area's left and the panel ends at the area's
// right edge, over the table (PlacePanelBesideTable), with the table as high
// as it takes for the panel to stand whole below the table's top band.
TableAndPanel PlaceTableAndPanel(QPoint table, const Docking& d, const QRect& area);

// The panel beside a table that stays where it is (the member dragged it):
// beside it, whole on the area. Where that would put it over the table and
// the area has room for the whole panel on the table's left, it stands
// there instead: its drawn part ending at the table's drawn left edge, at
// the table's top, brought inside the area. Where neither side has room, it
// stands over the table below the table's top band as far as the area's
// height allows, and never over a row of the table's "_" and "X": on an
// area too low for the panel whole below them, the panel runs off the
// area's bottom edge. Where the panel so placed would cover any of the
// table's controls on the area (its question panel, a call button), it
// leaves the table instead and runs off the area: at the table's right (the
// table's place and the offset) or ending at the table's drawn left edge,
// whichever leaves more of its outline on the area (the right on a tie; it
// stays over the table where neither leaves any), at the table's top,
// brought inside the area only up and down.
QPoint PlacePanelBesideTable(QPoint table, const Docking& d, const QRect& area);

}  // namespace kv
