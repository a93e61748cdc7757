// The seat view rotation: the per-seat controls move so that the viewer's
// seat is shown at the bottom, the seats keeping their order around the table.
#include "table/TableStart.h"

#include "engine/TableEngine.h"
#include "state/Globals.h"
#include "table/TableSession.h"

#include <utility>
#include <vector>

namespace kv {

namespace {

// The Left and Top of one control.
struct PlaceRef {
    int* left;
    int* top;
};

template <typename T>
std::array<PlaceRef, 4> refs(std::array<T, 4>& a)
{
    return {PlaceRef{nullptr, nullptr}, PlaceRef{&a[1].Left, &a[1].Top}, PlaceRef{&a[2].Left, &a[2].Top},
            PlaceRef{&a[3].Left, &a[3].Top}};
}

// Element `to` takes the place of element `from`.
void moveTo(const PlaceRef& to, int left, int top)
{
    *to.left = left;
    *to.top = top;
}

}  // namespace

namespace {

std::vector<std::array<PlaceRef, 4>> rotatedArrays(TableEngine& t, TableSession& s, TableStart& ts)
{
    return {refs(t.P1),      refs(t.Igrac),   refs(t.Igrac1),  refs(s.Faca1Box), refs(s.Igrac2),
            refs(t.Konrez),  refs(s.Grid1Box), refs(ts.GridR1), refs(ts.Grid4),   refs(ts.LicDo),
            refs(t.Igrac3),  refs(ts.OdnRuke), refs(t.Vreme)};
}

void exchangeCardGrids(TableSession& s, int mySeat)
{
    if (mySeat == 2 || mySeat == 5)
        std::swap(s.Grid2Box[2].Left, s.Grid2Box[3].Left);
}

}  // namespace

void TableStart::RotateSeatsForward()
{
    for (auto& x : rotatedArrays(t_, s_, *this)) {
        const int left = *x[1].left;
        const int top = *x[1].top;
        moveTo(x[1], *x[3].left, *x[3].top);
        moveTo(x[3], *x[2].left, *x[2].top);
        moveTo(x[2], left, top);
    }
    exchangeCardGrids(s_, g_.session.MySeat);
}

void TableStart::RotateSeatsBackward()
{
    for (auto& x : rotatedArrays(t_, s_, *this)) {
        const int left = *x[1].left;
        const int top = *x[1].top;
        moveTo(x[1], *x[2].left, *x[2].top);
        moveTo(x[2], *x[3].left, *x[3].top);
        moveTo(x[3], left, top);
    }
    exchangeCardGrids(s_, g_.session.MySeat);
}

}  // namespace kv
