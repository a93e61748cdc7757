#include "shell/ScreenPlacement.h"

#include "platform/Text.h"

#include <algorithm>
#include <climits>

namespace kv {

namespace {

// Whether the span [from, from + length) lies inside [start, start + room).
bool spanInside(int from, int length, int start, int room) { return from >= start && from + length <= start + room; }

// The shift that brings the span [from, from + length) inside
// [start, start + room) by the shortest way: none when it is inside; a span
// longer than the room has its start at the room's start.
int shiftInside(int from, int length, int start, int room)
{
    if (length > room || from < start)
        return start - from;
    if (from + length > start + room)
        return start + room - (from + length);
    return 0;
}

// The window at `at` moved by the shortest way to stand with its drawn part
// whole inside the area; a part wider or higher than the area has its left
// end or its top at the area's.
QPoint inside(QPoint at, const QRect& drawn, const QRect& area)
{
    const QRect part = drawn.translated(at);
    return at + QPoint(shiftInside(part.left(), part.width(), area.left(), area.width()),
                       shiftInside(part.top(), part.height(), area.top(), area.height()));
}

// The band and ends of a window no larger than its drawn part.
Reach fitted(const Reach& reach, const QRect& drawn)
{
    return {std::clamp(reach.band, 0, drawn.height()), std::clamp(reach.end, 0, drawn.width()), reach.top};
}

// Whether the spans [a, a + la) and [b, b + lb) share a point.
bool spansMeet(int a, int la, int b, int lb) { return a < b + lb && b < a + la; }

// The least top of the panel's window standing at `panelLeft` across that
// leaves every row of the table's "_" and "X" to the table: each rectangle
// of the panel's outline that reaches over their columns starts below their
// last row. None (INT_MIN) where no part of the panel reaches over them.
int topClearOfButtons(QPoint table, int panelLeft, const Docking& d)
{
    const QRect buttons = d.tableButtons.translated(table);
    int top = INT_MIN;
    for (const QRect& r : d.panelOutline)
        if (spansMeet(panelLeft + r.left(), r.width(), buttons.left(), buttons.width()))
            top = std::max(top, buttons.top() + buttons.height() - r.top());
    return top;
}

// Whether the panel's window at `panel` covers any part on the area of the
// table's controls (the table at `table`).
bool coversControls(QPoint table, QPoint panel, const Docking& d, const QRect& area)
{
    for (const QRect& control : d.tableControls) {
        const QRect shown = control.translated(table) & area;
        for (const QRect& r : d.panelOutline)
            if (r.translated(panel).intersects(shown))
                return true;
    }
    return false;
}

// How much of the panel's outline stands on the area with its window at
// `panel`.
qint64 shownOnArea(QPoint panel, const Docking& d, const QRect& area)
{
    qint64 shown = 0;
    for (const QRect& r : d.panelOutline) {
        const QRect on = r.translated(panel) & area;
        shown += qint64(on.width()) * on.height();
    }
    return shown;
}

bool acrossWithinReach(const QRect& part, int end, const QRect& area)
{
    return spanInside(part.left(), end, area.left(), area.width())
           || spanInside(part.left() + part.width() - end, end, area.left(), area.width());
}

bool downWithinReach(const QRect& part, int band, const QRect& area)
{
    return spanInside(part.top(), band, area.top(), area.height());
}

}  // namespace

Reach ReachIn(double unitsPerPixel)
{
    const auto in = [unitsPerPixel](int px) { return int(bankersRound(px * unitsPerPixel)); };
    return {in(kReachPixels.band), in(kReachPixels.end), in(kReachPixels.top)};
}

QPoint BringWithinReach(QPoint at, const QRect& drawn, const Reach& reach, const QRect& area)
{
    if (area.isEmpty() || drawn.isEmpty())
        return at;
    const Reach r = fitted(reach, drawn);
    const QRect part = drawn.translated(at);
    QPoint place = at;
    if (!acrossWithinReach(part, r.end, area))
        place.rx() += shiftInside(part.left(), part.width(), area.left(), area.width());
    if (!downWithinReach(part, r.band, area))
        place.ry() += shiftInside(part.top(), part.height(), area.top(), area.height());
    if (area.top() >= 0)
        place.setY(std::max(place.y(), r.top));
    return place;
}

QPoint BringWhole(QPoint at, const QRect& drawn, const QRect& area)
{
    if (area.isEmpty() || drawn.isEmpty())
        return at;
    return inside(at, drawn, area);
}

QPoint BringWholeBelowTop(QPoint at, const QRect& drawn, const Reach& reach, const QRect& area)
{
    QPoint place = BringWhole(at, drawn, area);
    if (!area.isEmpty() && area.top() >= 0)
        place.setY(std::max(place.y(), reach.top));
    return place;
}

QRect Docking::panelDrawn() const
{
    QRect bounds;
    for (const QRect& r : panelOutline)
        bounds |= r;
    return bounds;
}

TableAndPanel PlaceTableAndPanel(QPoint table, const Docking& d, const QRect& area)
{
    if (area.isEmpty())
        return {table, table + d.offset};
    const QRect sideBySide = d.tableDrawn.united(d.panelDrawn().translated(d.offset));
    if (sideBySide.width() <= area.width()) {
        const QPoint at = inside(table, sideBySide, area);
        return {at, at + d.offset};
    }
    // Side by side they do not fit: the table at the area's left (the panel
    // covers as little of it as it can), as high as it takes for the two to
    // stand whole with the panel below the table's top band.
    const QRect over = d.tableDrawn.united(d.panelDrawn().translated(d.offset.x(), d.tableTopBand));
    const QPoint at(area.left() - d.tableDrawn.left(), inside(table, over, area).y());
    return {at, PlacePanelBesideTable(at, d, area)};
}

QPoint PlacePanelBesideTable(QPoint table, const Docking& d, const QRect& area)
{
    if (area.isEmpty())
        return table + d.offset;
    const QRect drawn = d.panelDrawn();
    QPoint panel = inside(table + d.offset, drawn, area);
    const int tableLeft = table.x() + d.tableDrawn.left();
    const int tableRight = tableLeft + d.tableDrawn.width();
    const QPoint onTheLeft(tableLeft - drawn.width() - drawn.left(), table.y());
    if (panel.x() + drawn.left() >= tableRight)
        return panel;
    if (tableLeft - drawn.width() >= area.left()) {
        // No room on the table's right, room for the whole panel on its
        // left: there, ending at the table's edge, at the table's top.
        return inside(onTheLeft, drawn, area);
    }
    // Over the table: below its top band while the panel still stands whole
    // on the area; the table's "_" and "X" keep every row before the panel's
    // lower edge: on a low area the panel runs off the bottom.
    panel.setY(table.y() + d.tableTopBand);
    panel = inside(panel, drawn, area);
    panel.setY(std::max(panel.y(), topClearOfButtons(table, panel.x(), d)));
    if (!coversControls(table, panel, d, area))
        return panel;
    // The table's question and calls come before the panel: it leaves the
    // table on the side that keeps more of it on the area. Where neither
    // keeps any (an area narrower than the club serves), the panel stays.
    const auto upAndDown = [&](QPoint at) {
        const QRect part = drawn.translated(at);
        return at + QPoint(0, shiftInside(part.top(), part.height(), area.top(), area.height()));
    };
    const QPoint right = upAndDown(table + d.offset);
    const QPoint left = upAndDown(onTheLeft);
    const qint64 onRight = shownOnArea(right, d, area);
    const qint64 onLeft = shownOnArea(left, d, area);
    if (onRight == 0 && onLeft == 0)
        return panel;
    return onLeft > onRight ? left : right;
}

}  // namespace kv
