// The think-time clocks: every move starts a new turn of the one-second pause
// clock TimerV (which counts and shows the wait), and a stop of the hand or
// the game stops it.
#include "engine/TableEngine.h"

#include "engine/TextParts.h"

namespace kv {

void TableEngine::RestartThinkTimers()
{
    const auto& names = g_.table.PlayerNames;
    // A table that is not full, a spectator and a game among friends have no clock.
    if (names[1].isEmpty() || names[2].isEmpty() || names[3].isEmpty() || g_.session.IsSpectating
        || !IsOneChar(g_.table.FriendsGame, u'0'))
        return;
    for (int s = 1; s <= 3; ++s) {
        Vreme[s].Visible = false;
        g_.table.PauseCurrent[s] = 0;
    }
    if (!TimerV.Enabled)
        TimerV.Enabled = true;  // a running clock keeps its tick phase
}

void TableEngine::HideThinkTimers()
{
    for (int s = 1; s <= 3; ++s) {
        Vreme[s].Visible = false;
        g_.table.PauseCurrent[s] = 0;
    }
    TimerV.Enabled = false;
}

QString TableEngine::FormatMinutesSeconds(int seconds)
{
    return QString::number(seconds / 60).rightJustified(2, QLatin1Char('0')) + QLatin1Char(':')
        + QString::number(seconds % 60).rightJustified(2, QLatin1Char('0'));
}

}  // namespace kv
