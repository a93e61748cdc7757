#include "shell/ScreenPlacement.h"

#include "platform/Text.h"

#include <algorithm>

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
    return {std::clamp(reach.band, 0, drawn.height()), std::clamp(reach.end, 0, drawn.width())};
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
    return {int(bankersRound(kReachPixels.band * unitsPerPixel)), int(bankersRound(kReachPixels.end * unitsPerPixel))};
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
    return place;
}

TableAndPanel PlaceTableAndPanel(QPoint table, const Docking& d, const QRect& area)
{
    if (area.isEmpty())
        return {table, table + d.offset};
    const QRect sideBySide = d.tableDrawn.united(d.panelDrawn.translated(d.offset));
    if (sideBySide.width() <= area.width()) {
        const QPoint at = inside(table, sideBySide, area);
        return {at, at + d.offset};
    }
    // Side by side they do not fit: the table at the area's left (the panel
    // covers as little of it as it can), as high as it takes for the two to
    // stand whole with the panel below the table's top band.
    const QRect over = d.tableDrawn.united(d.panelDrawn.translated(d.offset.x(), d.tableTopBand));
    const QPoint at(area.left() - d.tableDrawn.left(), inside(table, over, area).y());
    return {at, PlacePanelBesideTable(at, d, area)};
}

QPoint PlacePanelBesideTable(QPoint table, const Docking& d, const QRect& area)
{
    if (area.isEmpty())
        return table + d.offset;
    QPoint panel = inside(table + d.offset, d.panelDrawn, area);
    const int tableRight = table.x() + d.tableDrawn.left() + d.tableDrawn.width();
    if (panel.x() + d.panelDrawn.left() < tableRight) {
        // Over the table: clear of its title's "_" and "X", while the panel
        // still stands whole on the area.
        panel.setY(table.y() + d.tableTopBand);
        panel = inside(panel, d.panelDrawn, area);
    }
    return panel;
}

}  // namespace kv
