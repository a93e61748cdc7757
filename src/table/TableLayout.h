#pragma once
// The design layout of the table window in twips (15 per pixel at 96 dpi),
// drawn for viewer seat 1: seat 1 at the bottom, seat 2 at the right, seat 3
// at the left. Start-up scales these by the screen factor; the seat view
// rotation moves the per-seat controls from the stored layout.
namespace kv::layout {

struct Place {
    int Left;
    int Top;
    int Width;
    int Height;
};

// The window: the outline's picture is 944 x 735 pixels.
inline constexpr Place kWindow{1200, 900, 14160, 11025};

// The title's "_" and "X" on the right tab of the outline's picture, which
// keeps its pixel size at every scale: pixels, each 15 x 19.
inline constexpr Place kMinimiseButtonPixels{898, 1, 15, 19};
inline constexpr Place kCloseButtonPixels{917, 1, 15, 19};

// The yes/no panel PKrajP over the felt, and the size of each call button
// (their row is the model's PicL), which keep their pixel size at every
// scale: pixels.
inline constexpr Place kQuestionPanelPixels{300, 300, 180, 62};
inline constexpr int kCallButtonWidthPixels = 80;
inline constexpr int kCallButtonHeightPixels = 29;

// Hand and trick cards (design size 90 x 126 pixels).
inline constexpr Place kHandCard1{1470, 7170, 1350, 1890};
inline constexpr Place kTrickCard[4] = {{}, {3330, 5130, 1350, 1890}, {3930, 4320, 1350, 1890}, {2790, 4320, 1350, 1890}};

// Per seat (index 1..3): call label, name label, smiley, score heading,
// result label, score grid, think-time label and open-hand grid.
inline constexpr Place kIgrac[4] = {{}, {4950, 6600, 1500, 330}, {6900, 1650, 1500, 330}, {300, 1650, 1500, 330}};
inline constexpr Place kIgrac1[4] = {{}, {4950, 6240, 2100, 330}, {6900, 1260, 2100, 330}, {300, 1260, 2100, 330}};
inline constexpr Place kFaca1[4] = {{}, {7200, 6150, 480, 480}, {8400, 600, 480, 480}, {1800, 600, 480, 480}};
inline constexpr Place kIgrac2[4] = {{}, {10920, 420, 1560, 300}, {12480, 420, 1560, 300}, {9360, 420, 1560, 300}};
inline constexpr Place kKonrez[4] = {{}, {10920, 8880, 1560, 300}, {12480, 8880, 1560, 300}, {9360, 8880, 1560, 300}};
inline constexpr Place kGrid1[4] = {{}, {10920, 750, 1560, 8100}, {12480, 750, 1560, 8100}, {9360, 750, 1560, 8100}};
inline constexpr Place kVreme[4] = {{}, {4950, 6960, 1500, 300}, {6900, 2040, 1500, 300}, {300, 2040, 1500, 300}};
inline constexpr Place kGrid2[4] = {{}, {}, {7500, 2460, 660, 3600}, {300, 2460, 660, 3600}};

// The status line and the end-of-game label. The status line and the game's
// length below it end left of the tool keys beside the call buttons.
inline constexpr Place kStatus{1470, 9330, 5700, 330};
// The dots label Label4(2): after the status text while connecting or waiting.
inline constexpr Place kLabel4{3900, 9330, 900, 330};
inline constexpr Place kKraj{3000, 3300, 3000, 450};
// The notice of what the disk refused of the game's records, in pixels at
// every scale (the window places it, as the report lines): on the felt below
// the report lines, which end at pixel 126, and between the other two seats'
// labels, left of the part the lobby's panel docked over the table covers;
// as high as its lines, at least this.
inline constexpr Place kRecordNoticePixels{130, 134, 324, 30};
inline constexpr Place kIgraSe{1470, 9750, 5700, 300};
// Label7, the lobby's caption (the start argument): in the top band, in the
// strip of it the outline keeps between the tabs (from row 11 down), after
// the skin's title and before the game-kind lamps (pixel 560 on).
inline constexpr Place kLabel7{4800, 165, 3450, 270};

// The previous-hands frame and its grids.
inline constexpr Place kFrame3{300, 450, 8700, 6300};
// The frame draws each seat's row (its name and call, ten cards and three
// sheet cells) in pixels at every scale: the rows end this far right of the
// frame's left edge, the first begins this far below its top.
inline constexpr int kFrame3SeatRowsRightPixels = 474;
inline constexpr int kFrame3FirstRowTopPixels = 22;
// The second seat's row begins this far below the frame's top: below the
// players' photos, which stand at the screen's top over the table's top band
// and the frame's first row.
inline constexpr int kFrame3SecondRowTopPixels = 84;
// The felt the member sees ends left of this pixel column of the table: on a
// screen too narrow for the table and the lobby's panel side by side (1024
// pixels) the panel docked over the table covers it from column 617 on, at
// every scale (both outlines keep their pixel size).
inline constexpr int kFeltInSightRightPixels = 612;
inline constexpr int kGridR1Width = 1560;
// Per seat in the frame (index 1..3): the small grids stand in one row
// (middle, right, left); the card grids and their labels are stacked
// (bottom, middle, top).
inline constexpr Place kGridR1[4] = {{}, {3420, 300, 1560, 600}, {5040, 300, 1560, 600}, {1800, 300, 1560, 600}};
inline constexpr Place kGrid4[4] = {{}, {1800, 4800, 5400, 600}, {1800, 3900, 5400, 600}, {1800, 3000, 5400, 600}};
inline constexpr Place kLicDo[4] = {{}, {7260, 4800, 1200, 300}, {7260, 3900, 1200, 300}, {7260, 3000, 1200, 300}};
inline constexpr Place kIgrac3[4] = {{}, {120, 4800, 1560, 300}, {120, 3900, 1560, 300}, {120, 3000, 1560, 300}};
inline constexpr Place kOdnRuke[4] = {{}, {120, 5100, 1560, 300}, {120, 4200, 1560, 300}, {120, 3300, 1560, 300}};

// The saved-games frame and its grid.
inline constexpr Place kFrame4{600, 600, 7200, 7800};

}  // namespace kv::layout
