#pragma once
// What of a hand the previous-hands view shows.
#include "engine/TableEngine.h"
#include "records/ReplayModel.h"

#include <QStringList>

namespace kvtest {

// The parts of a hand the view shows (cards, a seat's name, the hand's
// number, calls and tricks, the report), each named once; empty when it
// shows no hand.
inline QStringList ShownOfAHand(const kv::ReplayModel& v, const kv::TableEngine& t)
{
    QStringList shown;
    auto cards = [&](const kv::ReplayGrid& grid, const char* name) {
        for (const kv::ReplayCell& c : grid.Cells)
            if (c.Picture >= 0) {
                shown << QLatin1String(name);
                return;
            }
    };
    for (int s = 1; s <= 3; ++s) {
        cards(v.Grid4[s], "Grid4");
        cards(v.GridR1[s], "GridR1");
        if (!t.Igrac3[s].Caption.isEmpty())
            shown << QStringLiteral("Igrac3(%1) %2").arg(s).arg(t.Igrac3[s].Caption);
        if (!v.LicDo[s].Caption.isEmpty() || !v.OdnRuke[s].Caption.isEmpty())
            shown << QStringLiteral("calls and tricks of seat %1").arg(s);
    }
    cards(v.Grid6, "Grid6");
    for (int row = 0; row <= 10; ++row)
        for (int c = 1; c <= 3; ++c)
            if (!v.Grid5.cell(row, c).Text.isEmpty())
                shown << QStringLiteral("Grid5(%1,%2) %3").arg(row).arg(c).arg(v.Grid5.cell(row, c).Text);
    for (const kv::LabelState& l : v.lblIzvestaj)
        if (!l.Caption.isEmpty())
            shown << QStringLiteral("report");
    if (!v.Frame3Caption.isEmpty() || !v.lblRuka[0].Caption.isEmpty() || !v.lblRuka[1].Caption.isEmpty())
        shown << QStringLiteral("hand number");
    shown.removeDuplicates();
    return shown;
}

}  // namespace kvtest
