#include "state/ListGrid.h"

#include <QStringList>

namespace kv {

void LobbyGrid::SetRows(int n)
{
    rows_.resize(std::size_t(n < 0 ? 0 : n));
    if (Row >= Rows())
        Row = Rows() > 0 ? Rows() - 1 : 0;
}

void LobbyGrid::AddItem(const QString& tabText)
{
    ListRow r;
    const QStringList parts = tabText.split(QLatin1Char('\t'));
    for (int c = 0; c < int(r.cells.size()) && c < parts.size(); ++c)
        r.cells[std::size_t(c)].Text = parts[c];
    rows_.push_back(r);
}

void LobbyGrid::RemoveItem(int row)
{
    if (row >= 0 && row < Rows())
        rows_.erase(rows_.begin() + row);
    if (Row >= Rows())
        Row = Rows() > 0 ? Rows() - 1 : 0;
}

QString LobbyGrid::TextMatrix(int row, int col) const { return cell(row, col).Text; }

void LobbyGrid::SetTextMatrix(int row, int col, const QString& text) { cell(row, col).Text = text; }

ListRow& LobbyGrid::row(int r)
{
    if (r >= 0 && r < Rows())
        return rows_[std::size_t(r)];
    scratch_ = ListRow{};
    return scratch_;
}

const ListRow& LobbyGrid::row(int r) const { return const_cast<LobbyGrid*>(this)->row(r); }

ListCell& LobbyGrid::cell(int r, int c)
{
    ListRow& gr = row(r);
    if (c >= 0 && c < int(gr.cells.size()))
        return gr.cells[std::size_t(c)];
    scratch_ = ListRow{};
    return scratch_.cells[0];
}

const ListCell& LobbyGrid::cell(int r, int c) const { return const_cast<LobbyGrid*>(this)->cell(r, c); }

}  // namespace kv
