// The open-hand grids Grid2(2) and Grid2(3): the other two seats' hands, for
// a player who sits a hand out and for the hand that a claim opens.
#include "engine/TableEngine.h"

#include "platform/Text.h"

namespace kv {

namespace {
constexpr int kPlayedLimit = 83;  // codes from "S" up are played cards
}  // namespace

int TableEngine::OpenHandGridOf(int seat) const
{
    int viewer = g_.session.MySeat;
    if (viewer > 3)
        viewer -= 3;  // a spectator sees as the seat he follows
    if (viewer < 1 || viewer > 3 || seat < 1 || seat > 3 || seat == viewer)
        return 0;
    // Of the viewer's two other seats the lower is shown in grid 2.
    const int other = 6 - viewer - seat;
    return seat < other ? 2 : 3;
}

void TableEngine::DrawHandCards(int grid, int seat)
{
    if (grid < 2 || grid > 3 || seat < 1 || seat > 3)
        return;
    const QString& hand = g_.table.Hands[seat];
    HandGridState& g = Grid2[grid];
    for (int i = 1; i <= 10; ++i) {
        const int row = g_.settings.CardSortOrder == 0 ? i - 1 : 10 - i;
        GridCell& cell = g.cell(row, 0);
        // A hand shorter than ten cards leaves its missing rows empty.
        const int code = i <= hand.size() ? Asc(hand[i - 1]) : kPlayedLimit;
        cell.Picture = (code >= kFirstCard && code <= kLastCard) ? code - kFirstCard : -1;
    }
    view_->Repaint();
}

void TableEngine::ClearHandCardGrids()
{
    for (int grid = 2; grid <= 3; ++grid)
        for (int row = 0; row <= 9; ++row)
            Grid2[grid].cell(row, 0) = GridCell{};
}

}  // namespace kv
