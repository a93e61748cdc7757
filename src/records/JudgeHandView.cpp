// The judge's drawing of a complained hand in the previous-hands frame.
#include "engine/TableEngine.h"
#include "platform/Text.h"
#include "records/ReplayModel.h"
#include "state/Globals.h"

namespace kv {

void ReplayModel::DrawJudgeHand(const QString& t)
{
    // The trick grid is seen from seat 1.
    t_.SeatRotation = QStringLiteral("312");
    Grid6.Clear();
    const auto& names = g_.table.PlayerNames;
    for (int c = 1; c <= 3; ++c)
        Grid5.cell(0, c).Text = names[t_.SeatRotation[c - 1].unicode() - '0'];
    Grid5.cell(0, 4).Text = QStringLiteral("Nosi");
    for (LabelState& l : lblIzvestaj)
        l.Caption.clear();
    // Whatever an earlier hand left in the hands and tricks goes; the score
    // totals are not part of the text and stay.
    for (int row = 1; row <= 10; ++row)
        for (int c = 1; c <= 4; ++c)
            Grid5.cell(row, c) = ReplayCell{};
    for (int s = 1; s <= 3; ++s)
        Grid4[s].Clear();
    drawCallsAndResults(Mid(t, 10, 1), Mid(t, 45, 6), Mid(t, 51, 6));
    // The report runs from position 110 to the last character but one.
    drawReport(t.size() > 110 ? t.mid(109, t.size() - 110) : QString());
    drawCards(Mid(t, 11, 32), Mid(t, 43, 2), Mid(t, 57, 50), true);
    t_.Frame3.Visible = true;
}

}  // namespace kv
