#include "lobby/ui/LobbyListView.h"

#include "shell/ui/OpaqueViewport.h"
#include "shell/ui/PaneScrollBar.h"

#include <QEvent>
#include <algorithm>
#include <utility>

namespace kv {

LobbyListView::LobbyListView(QWidget* parent) : QTableView(parent)
{
    PaneScrollBar::install(*this);
    OpaqueViewport::install(*this);
}

void LobbyListView::rowsMovedFrom(int row)
{
    if (movedFrom_ == kDrawAll)
        return;
    movedFrom_ = movedFrom_ == kNothingMoved ? row : std::min(movedFrom_, row);
}

void LobbyListView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    if (!parent.isValid())
        rowsMovedFrom(start);
    QTableView::rowsInserted(parent, start, end);
}

void LobbyListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    if (!parent.isValid())
        rowsMovedFrom(start);
    QTableView::rowsAboutToBeRemoved(parent, start, end);
}

void LobbyListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    QTableView::dataChanged(topLeft, bottomRight, roles);
    // With a layout pending the item view draws nothing here and leaves the
    // rows to the layout, which draws only from the first row that came or
    // went: a row written above it (a member's mark going off in the frame
    // in which a member listed below him leaves) would stay as it was drawn.
    // Rows above the first one that moved stand where they stood; the rows
    // from it down the layout draws in any case.
    if (!topLeft.isValid() || topLeft.parent().isValid() || !isVisible())
        return;
    const int top = rowViewportPosition(topLeft.row());
    const int bottom = rowViewportPosition(bottomRight.row()) + rowHeight(bottomRight.row());
    const int left = columnViewportPosition(topLeft.column());
    const int right = columnViewportPosition(bottomRight.column()) + columnWidth(bottomRight.column());
    viewport()->update(QRect(left, top, right - left, bottom - top));
}

void LobbyListView::reset()
{
    movedFrom_ = kDrawAll;
    QTableView::reset();
}

void LobbyListView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        movedFrom_ = kDrawAll;
    QTableView::changeEvent(event);
}

void LobbyListView::doItemsLayout()
{
    const int from = std::exchange(movedFrom_, kNothingMoved);
    QWidget* port = viewport();
    if (from < 0 || !model() || !port->updatesEnabled()) {
        QTableView::doItemsLayout();
        return;
    }
    // The item view's layout with the viewport's drawing held back; the
    // scroll bars still follow the new length.
    const int top = verticalOffset();
    const int left = horizontalOffset();
    port->setAttribute(Qt::WA_UpdatesDisabled, true);
    QTableView::doItemsLayout();
    port->setAttribute(Qt::WA_UpdatesDisabled, false);
    if (verticalOffset() != top || horizontalOffset() != left) {
        // The layout scrolled the list: every row in view moved.
        port->update();
        return;
    }
    const int rows = model()->rowCount(rootIndex());
    int y = 0;
    if (from < rows)
        y = rowViewportPosition(from);
    else if (rows > 0)
        y = rowViewportPosition(rows - 1) + rowHeight(rows - 1);
    y = std::max(y, 0);
    if (y < port->height())
        port->update(0, y, port->width(), port->height() - y);
}

}  // namespace kv
