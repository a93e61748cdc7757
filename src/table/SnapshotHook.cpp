// Temporary: only the new game's score sheet, until the game record's
// restore is merged here.
#include "table/SnapshotHook.h"

#include "engine/TableEngine.h"

namespace kv {

void RestoreTableSnapshotOf(TableEngine& t)
{
    Globals& g = t.globals();
    if (!t.SnapshotText.isEmpty())
        return;
    t.SnapshotMark.clear();
    const int bule = std::abs(g.table.SeatBule[1]);
    g.table.SeatBule = {0, -bule, -bule, -bule};
    g.table.RefeMarks = QStringLiteral("000000") + QString::number(t.RefeLeft);
    QString row(36, QLatin1Char('0'));
    const QString b = QStringLiteral("1") + QString::number(bule).rightJustified(3, QLatin1Char('0'));
    for (int pos : {5, 17, 29})
        row.replace(pos - 1, 4, b);
    g.table.ScoreSheet = row + row;
    t.DrawScoreSheet();
}

}  // namespace kv
