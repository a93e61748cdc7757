#pragma once
// One of the lobby's lists (the members, or the tables and games) as a
// table model for a view: texts, colours, fonts, pictures and the tool tip
// come from the list's cells; the keys (a member's name, a game's number,
// an open table's key) are given under kKeyRole.
//
// The model shows the rows as they were at its last refresh, and a refresh
// tells the view only what changed since, so that the view draws again only
// the rows that changed (a list of hundreds of members changes by a row or
// two a frame). The list itself says which rows came, went or were written
// (RowChanges): a refresh looks at those rows alone, and compares the whole
// list only when the list lost count (filled afresh).
#include "lobby/LobbyLists.h"

#include <QAbstractTableModel>
#include <QPixmap>
#include <vector>

namespace kv {

class LobbyListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    // The row's key: the name on a name row, the game number (int) or the
    // table key (string) on a block's header.
    static constexpr int kKeyRole = Qt::UserRole + 1;

    LobbyListModel(LobbyGrid& list, int columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Shows the list as it is now: no notification when nothing changed;
    // rows changed in place are announced as changed, rows added or removed
    // as inserted or removed; a list of another length with no row left as it
    // was is reset.
    void refresh();
    void setToolTip(const QString& tip) { toolTip_ = tip; }
    // The grid's own background and text colours (Windows colour values).
    unsigned background = 0x90C28C;

    // The pictures the lists show: the rating strip's cells 0..4, the
    // handheld-device mark, the spectating eye.
    static QPixmap picture(int number);
    // A Windows colour value (blue, green, red) as a colour.
    static QColor colour(unsigned value);

private:
    // The rows the list's changes name; false where they do not fit the
    // rows shown (nothing done then).
    bool follow(const RowChanges& changes);
    // Every row compared with the row shown.
    void compareAll();
    // The rows shown from `from` to `to` (exclusive) as the list has them now.
    std::vector<ListRow> fresh(int from, int to) const;

    LobbyGrid& list_;
    int columns_;
    // The rows as the view was last told of them.
    std::vector<ListRow> shown_;
    QString toolTip_;
};

}  // namespace kv
