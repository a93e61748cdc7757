/*
 * Keeps a lobby list's rows and logs each insertion, removal and write access in a RowChanges log,
 * which takeChanges hands over and replaces with an empty one. Every mutator records its effect.
 * The mutable row and cell accessors record a Touched change on every reach, even when the caller
 * only reads. Positions outside the list resolve to a scratch row that is reset on each such
 * access, so writes to it are neither kept nor recorded.
 */
#include "state/ListGrid.h"

#include <QStringList>
#include <utility>

namespace kv {

void RowChanges::record(Kind kind, int row)
{
    // Once lost, the log ignores every record until takeChanges swaps in a fresh one.
    if (lost_)
        return;
    // A row reached for writing again and again is one change.
    if (kind == Touched && !changes_.empty() && changes_.back().kind == Touched && changes_.back().row == row)
        return;
    // With 64 changes held, the 65th call marks the whole log lost instead of growing it.
    if (changes_.size() >= kMost) {
        lose();
        return;
    }
    changes_.push_back({kind, row});
}

void RowChanges::lose()
{
    lost_ = true;
    changes_.clear();
}

RowChanges LobbyGrid::takeChanges()
{
    RowChanges taken;
    // std::swap moves, so the defaulted move operations carry the log intact; a copy would mark it
    // lost.
    std::swap(taken, changes_);
    return taken;
}

void LobbyGrid::SetRows(int n)
{
    const int before = Rows();
    const int after = n < 0 ? 0 : n;
    // Removals are logged from the last row down, so each index is still valid in order: shrinking
    // 5 rows to 3 logs Removed 4, then Removed 3.
    for (int r = before - 1; r >= after && !changes_.lost(); --r)
        changes_.record(RowChanges::Removed, r);
    for (int r = before; r < after && !changes_.lost(); ++r)
        changes_.record(RowChanges::Inserted, r);
    rows_.resize(std::size_t(after));
    // An empty list still leaves Row at 0; Col is never clamped.
    if (Row >= Rows())
        Row = Rows() > 0 ? Rows() - 1 : 0;
}

void LobbyGrid::AddItem(const QString& tabText)
{
    ListRow r;
    const QStringList parts = tabText.split(QLatin1Char('\t'));
    // Fields past the fifth are dropped and missing ones leave cells empty: "a\tb" fills cells 0
    // and 1 only.
    for (int c = 0; c < int(r.cells.size()) && c < parts.size(); ++c)
        r.cells[std::size_t(c)].Text = parts[c];
    rows_.push_back(r);
    changes_.record(RowChanges::Inserted, Rows() - 1);
}

void LobbyGrid::RemoveItem(int row)
{
    if (row >= 0 && row < Rows()) {
        // An out-of-range row removes and records nothing, but Row is still clamped.
        rows_.erase(rows_.begin() + row);
        changes_.record(RowChanges::Removed, row);
    }
    if (Row >= Rows())
        Row = Rows() > 0 ? Rows() - 1 : 0;
}

QString LobbyGrid::TextMatrix(int row, int col) const { return cell(row, col).Text; }

void LobbyGrid::SetTextMatrix(int row, int col, const QString& text) { cell(row, col).Text = text; }

ListRow& LobbyGrid::row(int r)
{
    if (r >= 0 && r < Rows()) {
        changes_.record(RowChanges::Touched, r);
        return rows_[std::size_t(r)];
    }
    // Reset so that an earlier stray write never shows through.
    scratch_ = ListRow{};
    return scratch_;
}

const ListRow& LobbyGrid::row(int r) const
{
    static const ListRow none;
    return r >= 0 && r < Rows() ? rows_[std::size_t(r)] : none;
}

ListCell& LobbyGrid::cell(int r, int c)
{
    // The row is reached first, so an in-range row counts as touched even when the column is out
    // of range.
    ListRow& gr = row(r);
    if (c >= 0 && c < int(gr.cells.size()))
        return gr.cells[std::size_t(c)];
    scratch_ = ListRow{};
    return scratch_.cells[0];
}

const ListCell& LobbyGrid::cell(int r, int c) const
{
    static const ListCell none;
    const ListRow& gr = row(r);
    return c >= 0 && c < int(gr.cells.size()) ? gr.cells[std::size_t(c)] : none;
}

}  // namespace kv
