#pragma once
// Control states of the windows' models. The hand engine reads these back
// (a seat label's caption is the record of that seat's call; an enabled menu
// item decides what happens next), so they live in the headless model and
// the window only renders them. Positions are in twips (15 per pixel at
// 96 dpi), already multiplied by the screen scale factor.
#include "state/MenuHolder.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <atomic>

namespace kv {

// Colours of the window's design used by the engine.
inline constexpr quint32 kYellow = 0x00FFFF;      // &HFFFF
inline constexpr quint32 kWhite = 0xFFFFFF;       // &HFFFFFF
inline constexpr quint32 kNameHoverBack = 0x90C28C;
inline constexpr quint32 kChatBack = 0x90C28C;     // the table chat pane

// A label (Caption, enabled/visible, font marks, colours, position).
struct LabelState {
    QString Caption;
    bool Enabled = true;
    bool Visible = true;
    bool FontBold = false;
    bool FontUnderline = false;
    quint32 ForeColor = kYellow;
    int BackStyle = 0;  // 0 transparent, 1 opaque
    int Left = 0;
    int Top = 0;
};

// Faces of an action button, the index into frmMenu.Slika.
enum class ButtonFace { Normal = 0, Hover = 1, Pressed = 2 };

// A picture box that frames something (an action button face, a tool button).
struct PictureBoxState {
    bool Enabled = true;
    bool Visible = true;
    ButtonFace Face = ButtonFace::Normal;
    int Left = 0;
    int Top = 0;
};

// A card image (P(1..12), P1(1..3)). Face is the index into the card
// pictures Karta (code − 48 + CardSetOffset), −1 when no picture is shown.
struct CardPictureState {
    int Left = 0;
    int Top = 0;
    bool Visible = false;
    int Face = -1;
    bool SecondDisplay = false;  // the image control's extra display switch
    int ZOrder = 0;              // 0 front, 1 sent to the back
    bool Active = true;          // cleared by card play on a played card
    bool OwnerDraw = false;      // painted by the talon flip instead of its picture
};

// A plain picture (smiley, banner, strip): an index of what it shows, −1 none.
struct PictureState {
    bool Visible = true;
    bool Enabled = true;
    int Picture = -1;
};

// The turn light Moze: Ledz(0) this client acts, Ledz(1) another seat acts.
enum class TurnLight { None = -1, MyTurn = 0, OtherTurn = 1 };

// One grid cell: a text, or a picture index (the refe marks of Refes, the
// small cards of k1), −1 when none.
struct GridCell {
    QString Text;
    int Picture = -1;
    bool empty() const { return Text.isEmpty() && Picture < 0; }
};

// A lamp of the game-kind indicators: shown or not, lit (the lamp picture
// Ledz(0)) or unlit (Ledz(1)); without a picture until the first game start
// of a stay at the table.
struct LampState {
    bool Visible = false;
    bool Lit = false;
    bool HasPicture = false;
};

// The place and size of a control whose other state another model keeps
// (a seat's score grid, moved by the seat view rotation), in twips.
struct BoxState {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// The revision numbers of grid contents: each is taken once in the process.
inline std::atomic<quint64> gridRevisions{0};
inline quint64 NextGridRevision() { return gridRevisions.fetch_add(1, std::memory_order_relaxed) + 1; }

// A grid with a fixed row 0; Rows counts row 0.
//
// Its cells carry a revision: every access that may change a cell (the
// writable cell(), Clear()) takes a new number, and a copy carries the
// number of the content it copied. Whoever draws into the grid and keeps
// the revision it left can tell with one comparison that the grid still
// holds exactly what was drawn, and then write only the cells that differ.
template <int Rows, int Cols>
class GridState {
public:
    static constexpr int kRows = Rows;
    static constexpr int kCols = Cols;
    bool Visible = true;
    std::array<int, Cols> ColAlignment{};  // 4 = centred
    GridCell& cell(int row, int col)
    {
        revision_ = NextGridRevision();
        return cells_[row][col];
    }
    const GridCell& cell(int row, int col) const { return cells_[row][col]; }
    void Clear()
    {
        revision_ = NextGridRevision();
        for (auto& r : cells_)
            for (auto& c : r)
                c = GridCell{};
    }
    quint64 Revision() const { return revision_; }

private:
    std::array<std::array<GridCell, Cols>, Rows> cells_{};
    quint64 revision_ = NextGridRevision();
};

// The score grid of a seat: fixed row 0 and rows 1..31, columns 0..2 (left
// supe, bule, right supe).
using ScoreGridState = GridState<32, 3>;
// An open-hand grid: ten rows of small card pictures.
using HandGridState = GridState<10, 1>;
// The user's taken-tricks grid: the trick's number, then one small card per
// position of the trick.
using TricksGridState = GridState<10, 4>;

// A timer of the window as the engine sees it.
struct TimerState {
    bool Enabled = false;
    int Interval = 0;
    QString Tag;
};

// An input or chat pane.
struct TextBoxState {
    bool Enabled = true;
    bool Visible = true;
    QString Text;
    quint32 BackColor = kChatBack;
};

// A control of the small windows: a caption (a text box's text), enabled,
// shown, and the value of an option button or a check box.
struct ControlState {
    QString Caption;
    bool Enabled = true;
    bool Visible = true;
    bool Value = false;
};

// A dialog's input field: its text, enabled, and locked (read-only) once
// what it holds is settled.
struct FieldState {
    QString Text;
    bool Enabled = true;
    bool Locked = false;
};

// Colours of the previous-hands frame (0xBBGGRR): its green and the white
// of a lead card.
inline constexpr quint32 kReplayGreen = 0x0051831C;
inline constexpr quint32 kReplayWhite = 0x00FFFFFF;

// A cell of the previous-hands frame's grids: a text or a card picture (an
// index of the card strip, code - 48; -1 none) on a background colour.
struct ReplayCell {
    QString Text;
    int Picture = -1;
    quint32 BackColor = kReplayGreen;
};

// A grid of the previous-hands frame, Rows × Cols cells.
struct ReplayGrid {
    ReplayGrid(int rows = 1, int cols = 1) : Rows(rows), Cols(cols), Cells(rows * cols) {}
    int Rows;
    int Cols;
    QVector<ReplayCell> Cells;
    ReplayCell& cell(int row, int col) { return Cells[row * Cols + col]; }
    const ReplayCell& cell(int row, int col) const { return Cells[row * Cols + col]; }
    void Clear() { Cells.fill(ReplayCell{}); }
};

// A plain grid of texts as the window lays it out: sizes in twips, alignment
// codes of the grid control (2 left-bottom, 4 centre-centre, 7 right-centre).
struct GridModel {
    bool Visible = true;
    QVector<QStringList> Text;  // [row][col]
    QVector<int> ColWidth;
    QVector<int> RowHeight;     // 0: the grid's default height
    QVector<int> ColAlignment;
    int Row = 0;                // current row and column
    int Col = 0;

    void Resize(int rows, int cols);
    int Rows() const { return int(Text.size()); }
    int Cols() const { return int(ColWidth.size()); }
    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString& text);
};

}  // namespace kv
