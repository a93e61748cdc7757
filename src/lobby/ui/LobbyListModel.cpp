/*
 * Keeps its own copy of the list's rows in shown_ and turns each refresh into the smallest set of
 * view notifications. refresh takes the changes the list recorded. follow replays them onto a map
 * of the shown rows, then emits removals bottom-up, insertions top-down and dataChanged for
 * written rows that now differ. When the record is lost or does not fit, compareAll diffs a common
 * head and tail instead. data reads only shown_, so the view always sees rows that match what it
 * was last told; colours and the small pictures are built on demand.
 */
#include "lobby/ui/LobbyListModel.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <map>
#include <numeric>
#include <utility>

namespace kv {

LobbyListModel::LobbyListModel(LobbyGrid& list, int columns, QObject* parent)
    : QAbstractTableModel(parent), list_(list), columns_(columns)
{
    // Drops whatever the list recorded before this point, because shown_ is filled from the whole
    // list next; a later refresh replaying those older changes would not match shown_.
    list.takeChanges();
    shown_ = fresh(0, list.Rows());
}

// A flat table: a valid parent has no children, so only the root has rows.
int LobbyListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(shown_.size()); }
int LobbyListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

// An empty or inverted range yields an empty vector; reserve clamps the negative count to 0.
std::vector<ListRow> LobbyListModel::fresh(int from, int to) const
{
    std::vector<ListRow> rows;
    rows.reserve(std::size_t(std::max(to - from, 0)));
    for (int r = from; r < to; ++r)
        rows.push_back(std::as_const(list_).row(r));
    return rows;
}

void LobbyListModel::refresh()
{
    const RowChanges changes = list_.takeChanges();
    if (changes.empty())
        return;
    // follow runs all its checks before it touches shown_ or emits anything, so its false leaves
    // the view consistent and compareAll can start from the old shown_.
    if (changes.lost() || !follow(changes))
        compareAll();
}

// Example: 5 rows shown, changes Removed 1, Inserted 3, Touched 0. origin goes [0,1,2,3,4] →
// [0,2,3,4] → [0,2,3,-1,4], and written marks rows 0 and 3. Row 1 is removed, one row is inserted
// at 3, and row 0 gets dataChanged if its value differs.
bool LobbyListModel::follow(const RowChanges& changes)
{
    // Where each row of the list now came from: the index of a row shown, or
    // -1 for a row that came; and whether it was written.
    constexpr int kCame = -1;
    std::vector<int> origin(shown_.size());
    std::iota(origin.begin(), origin.end(), 0);
    std::vector<char> written(shown_.size(), 0);
    for (const RowChanges::Change& c : changes.changes()) {
        const auto at = std::ptrdiff_t(c.row);
        switch (c.kind) {
        case RowChanges::Inserted:
            // Inserting at size() appends, so an insert allows row == size while Removed and
            // Touched need an existing row.
            if (c.row < 0 || c.row > int(origin.size()))
                return false;
            origin.insert(origin.begin() + at, kCame);
            written.insert(written.begin() + at, 1);
            break;
        case RowChanges::Removed:
            if (c.row < 0 || c.row >= int(origin.size()))
                return false;
            origin.erase(origin.begin() + at);
            written.erase(written.begin() + at);
            break;
        case RowChanges::Touched:
            if (c.row < 0 || c.row >= int(origin.size()))
                return false;
            written[std::size_t(c.row)] = 1;
            break;
        }
    }
    // A replay that ends at another count than the list means the record is incomplete; fall back
    // before any notification.
    if (int(origin.size()) != list_.Rows())
        return false;

    // The rows that went, from the last, a run at a time.
    std::vector<char> stays(shown_.size(), 0);
    for (int o : origin)
        if (o != kCame)
            stays[std::size_t(o)] = 1;
    // Working from the bottom keeps the indices of the runs above valid in shown_, which still
    // uses the old numbering there; each contiguous run is one begin/endRemoveRows pair.
    for (int r = int(shown_.size()) - 1; r >= 0;) {
        if (stays[std::size_t(r)]) {
            --r;
            continue;
        }
        int first = r;
        while (first > 0 && !stays[std::size_t(first - 1)])
            --first;
        beginRemoveRows({}, first, r);
        shown_.erase(shown_.begin() + first, shown_.begin() + r + 1);
        endRemoveRows();
        r = first - 1;
    }
    // The rows that came, from the first: the rows shown before each run
    // are those of the list before it.
    const int rows = int(origin.size());
    // After the removals shown_ holds exactly the staying rows in order, and every row above r is
    // already placed, so r is the right insert position in shown_.
    for (int r = 0; r < rows;) {
        if (origin[std::size_t(r)] != kCame) {
            ++r;
            continue;
        }
        int end = r;
        while (end < rows && origin[std::size_t(end)] == kCame)
            ++end;
        beginInsertRows({}, r, end - 1);
        const std::vector<ListRow> added = fresh(r, end);
        shown_.insert(shown_.begin() + r, added.begin(), added.end());
        endInsertRows();
        r = end;
    }
    // The rows written that stayed, where they now differ.
    for (int r = 0; r < rows;) {
        // New rows were just read fresh and are skipped; a write that left the row equal emits
        // nothing.
        const auto differs = [&](int i) {
            return written[std::size_t(i)] && origin[std::size_t(i)] != kCame
                   && shown_[std::size_t(i)] != std::as_const(list_).row(i);
        };
        if (!differs(r)) {
            ++r;
            continue;
        }
        int end = r;
        while (end < rows && differs(end)) {
            shown_[std::size_t(end)] = std::as_const(list_).row(end);
            ++end;
        }
        // A run of consecutive differing rows becomes one dataChanged across all columns.
        emit dataChanged(index(r, 0), index(end - 1, columns_ - 1));
        r = end;
    }
    return true;
}

void LobbyListModel::compareAll()
{
    const LobbyGrid& list = list_;
    const int now = list.Rows();
    const int before = int(shown_.size());
    const int common = std::min(now, before);
    // The rows that stayed as they were at the start and at the end; what
    // lies between changed.
    int head = 0;
    while (head < common && list.row(head) == shown_[std::size_t(head)])
        ++head;
    int tail = 0;
    // Bounding tail by common - head keeps the tail from overlapping the head. Example: 10 rows
    // before, 11 now, the first 4 and last 5 equal: head 4, tail 5, gone 1, come 2.
    while (tail < common - head && list.row(now - 1 - tail) == shown_[std::size_t(before - 1 - tail)])
        ++tail;
    const int gone = before - head - tail;
    const int come = now - head - tail;
    if (gone == 0 && come == 0)
        return;
    // With some rows equal at either end, the path below is taken instead of a reset.
    if (head == 0 && tail == 0 && gone > 0 && come > 0 && gone != come) {
        // No row left as it was and another count: a list filled afresh.
        beginResetModel();
        shown_ = fresh(0, now);
        endResetModel();
        return;
    }
    // The rows in both change in place; the rest were added or removed
    // after them.
    const int kept = std::min(gone, come);
    // Continuing the example: kept 1, row 4 is rewritten and announced, then row 5 is inserted (at
    // = 5, last = head + come - 1 = 5).
    for (int r = head; r < head + kept; ++r)
        shown_[std::size_t(r)] = list.row(r);
    if (kept > 0)
        emit dataChanged(index(head, 0), index(head + kept - 1, columns_ - 1));
    const int at = head + kept;
    if (come > gone) {
        beginInsertRows({}, at, head + come - 1);
        const std::vector<ListRow> added = fresh(at, head + come);
        shown_.insert(shown_.begin() + at, added.begin(), added.end());
        endInsertRows();
    } else if (gone > come) {
        beginRemoveRows({}, at, head + gone - 1);
        shown_.erase(shown_.begin() + at, shown_.begin() + head + gone);
        endRemoveRows();
    }
}

QColor LobbyListModel::colour(unsigned value)
{
    if (value == kSystemWorkspace)
        return QGuiApplication::palette().color(QPalette::Mid);
    // The low byte is red. Example: 0x0000FF gives QColor(255, 0, 0).
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QPixmap LobbyListModel::picture(int number)
{
    // One pixmap per number, built on first use; a number outside the known ones caches a null
    // pixmap.
    static std::map<int, QPixmap> cache;
    const auto it = cache.find(number);
    if (it != cache.end())
        return it->second;
    QPixmap p;
    if (number >= 0 && number <= 4) {
        // The rating strip: one bar of one colour per cell.
        static const unsigned bars[] = {0x90C28C, 0x800000, 0x00FFFF, 0x53811C, 0x0000FF};
        p = QPixmap(6, 20);
        p.fill(colour(bars[number]));
    } else if (number == kMarkPicture) {
        // A handheld device with a light-blue screen.
        p = QPixmap(9, 16);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setBrush(QColor(40, 40, 40));
        g.setPen(Qt::NoPen);
        g.drawRoundedRect(QRectF(0.5, 0.5, 8, 15), 2, 2);
        g.setBrush(QColor(150, 210, 255));
        g.drawRect(QRectF(2, 2.5, 5, 9));
    } else if (number == kEyePicture) {
        // An eye: the game may be watched.
        p = QPixmap(20, 14);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(QColor(30, 30, 30), 1.2));
        g.setBrush(Qt::white);
        g.drawEllipse(QRectF(1.5, 2.5, 17, 9));
        g.setBrush(QColor(40, 90, 160));
        g.drawEllipse(QRectF(7, 3.5, 6, 7));
    }
    cache[number] = p;
    return p;
}

QVariant LobbyListModel::data(const QModelIndex& index, int role) const
{
    // Rows are assumed to hold at least columns_ cells.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columns_)
        return {};
    const ListRow& row = shown_[std::size_t(index.row())];
    const ListCell& cell = row.cells[std::size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return cell.Text;
    case Qt::ForegroundRole:
        // No foreground colour lets the view use its default; the background is never empty and
        // falls back to the model's background field.
        return cell.ForeColor == kNoColour ? QVariant() : QVariant(colour(cell.ForeColor));
    case Qt::BackgroundRole:
        return colour(cell.BackColor == kNoColour ? background : cell.BackColor);
    case Qt::FontRole: {
        // A positive size also makes the font bold.
        if (!cell.Strikethrough && cell.FontSize == 0)
            return {};
        QFont f;
        f.setStrikeOut(cell.Strikethrough);
        if (cell.FontSize > 0) {
            f.setPointSize(cell.FontSize);
            f.setBold(true);
        }
        return f;
    }
    case Qt::DecorationRole:
        return cell.Picture >= 0 ? QVariant(picture(cell.Picture)) : QVariant();
    case Qt::TextAlignmentRole:
        // Column 0 is always left-aligned.
        return int(Qt::AlignVCenter | (index.column() == 0 || cell.LeftCentred ? Qt::AlignLeft : Qt::AlignHCenter));
    case Qt::ToolTipRole:
        return toolTip_.isEmpty() ? QVariant() : QVariant(toolTip_);
    // The first of these wins: table key, then game number, then the first column's text.
    case kKeyRole:
        if (!row.tableKey.isEmpty())
            return row.tableKey;
        if (row.game)
            return row.gameNumber;
        return index.column() == 0 ? QVariant(cell.Text) : QVariant();
    default:
        return {};
    }
}

}  // namespace kv
