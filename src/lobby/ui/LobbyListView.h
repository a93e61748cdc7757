#pragma once
// The view of a lobby list. A list of hundreds of members gains and loses a
// row several times a second, mostly outside the rows in view; the item
// view's own layout after a row comes or goes draws the whole list again.
// This view draws again only what moved: the rows in view from the first
// one that came, went or moved, and nothing when all of them lie below the
// view. Any other layout (a new model, a reset, a font or style change, a
// scroll) draws the whole list as the item view does. A row written in
// place is drawn at once, also while a layout waits: the item view leaves
// such a row to the layout, which here may start below it.
#include <QTableView>

namespace kv {

class LobbyListView final : public QTableView {
public:
    // Its scroll bars draw only what changed (PaneScrollBar).
    explicit LobbyListView(QWidget* parent = nullptr);

    void doItemsLayout() override;
    // Lays out now what the view would lay out on a later turn of the event
    // loop (the rows a hidden list received), so that its first paint is
    // its last.
    void layOutNow() { executeDelayedItemsLayout(); }
    void reset() override;

protected:
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void changeEvent(QEvent* event) override;

private:
    void rowsMovedFrom(int row);

    static constexpr int kNothingMoved = -1;
    static constexpr int kDrawAll = -2;
    // The first row that came, went or moved since the last layout.
    int movedFrom_ = kNothingMoved;
};

}  // namespace kv
