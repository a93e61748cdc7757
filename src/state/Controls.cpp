/*
 * Keeps a grid model's text rows, column widths, alignments and row heights the same size. Cells
 * are read or written only inside those bounds: a read out of range gives an empty string, and a
 * write out of range is dropped.
 */
#include "state/Controls.h"

#include <algorithm>

namespace kv {

void GridModel::Resize(int rows, int cols)
{
    // Negative counts become zero, which empties the grid.
    rows = std::max(0, rows);
    cols = std::max(0, cols);
    Text.resize(rows);
    for (QStringList& row : Text) {
        while (row.size() < cols)
            row.append(QString());
        while (row.size() > cols)
            row.removeLast();
    }
    ColWidth.resize(cols);
    ColAlignment.resize(cols);
    RowHeight.resize(rows);
}

QString GridModel::cell(int row, int col) const
{
    if (row < 0 || row >= Text.size() || col < 0 || col >= Text[row].size())
        return QString();
    return Text[row][col];
}

void GridModel::setCell(int row, int col, const QString& text)
{
    if (row >= 0 && row < Text.size() && col >= 0 && col < Text[row].size())
        Text[row][col] = text;
}

}  // namespace kv
