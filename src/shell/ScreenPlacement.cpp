#include "shell/ScreenPlacement.h"

#include <algorithm>

namespace kv {

namespace {

// The shift that brings the span [from, from + length) inside
// [start, start + room): none when it is inside; when it is longer than the
// room, its end (`keepEnd`) or its start meets the room's.
int shiftInto(int from, int length, int start, int room, bool keepEnd)
{
    if (length > room)
        return keepEnd ? start + room - (from + length) : start - from;
    if (from < start)
        return start - from;
    if (from + length > start + room)
        return start + room - (from + length);
    return 0;
}

}  // namespace

QPoint KeepOnScreen(QPoint at, const QRect& drawn, const QRect& area)
{
    if (area.isEmpty() || drawn.isEmpty())
        return at;
    const QRect part = drawn.translated(at);
    return at + QPoint(shiftInto(part.left(), part.width(), area.left(), area.width(), true),
                       shiftInto(part.top(), part.height(), area.top(), area.height(), false));
}

TableAndPanel PlaceTableAndPanel(QPoint table, const QRect& tableDrawn, const QRect& panelDrawn, QPoint offset,
                                 const QRect& area)
{
    if (area.isEmpty())
        return {table, table + offset};
    const QRect pair = tableDrawn.united(panelDrawn.translated(offset));
    QPoint at = KeepOnScreen(table, pair, area);
    if (pair.width() > area.width()) {
        // Side by side they do not fit: the table at the area's left (the
        // panel covers as little of it as it can), within the height the
        // two need.
        at.setX(KeepOnScreen(QPoint(area.left() - tableDrawn.left(), table.y()), tableDrawn, area).x());
    }
    return {at, PlacePanelBesideTable(at, panelDrawn, offset, area)};
}

QPoint PlacePanelBesideTable(QPoint table, const QRect& panelDrawn, QPoint offset, const QRect& area)
{
    return KeepOnScreen(table + offset, panelDrawn, area);
}

}  // namespace kv
