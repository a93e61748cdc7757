// Helpers of the table messages that are not moves (seat events, smileys,
// proposals, pauses, take-back, the fall): seat fields and the agreement
// counters.
#include "engine/TableEngine.h"

#include "platform/Text.h"

namespace kv {

int TableEngine::SeatOf(const QString& field)
{
    if (field.size() != 1)
        return 0;
    const int seat = field[0].unicode() - u'0';
    return (seat >= 1 && seat <= 3) ? seat : 0;
}

bool TableEngine::CountAgreement(int& counter, unsigned& seats, int seat)
{
    if (seat < 1 || seat > 3)
        return false;
    return CountOnce(counter, seats, seat);
}

bool TableEngine::CountOnce(int& counter, unsigned& seats, int slot)
{
    if (counter == 0)
        seats = 0;  // the counter was zeroed elsewhere: start a new count
    const unsigned bit = 1u << slot;
    if (seats & bit)
        return false;
    seats |= bit;
    ++counter;
    return true;
}

bool TableEngine::IsOwnSeat(int seat) const
{
    const int me = g_.session.MySeat;
    return !g_.session.IsSpectating && me >= 1 && me <= 3 && seat == me;
}

bool TableEngine::IsDefender(int seat) const
{
    return seat >= 1 && seat <= 3 && DefenderOrder.size() == 2
        && (DefenderOrder.at(0) == QChar(u'0' + seat) || DefenderOrder.at(1) == QChar(u'0' + seat));
}

}  // namespace kv
