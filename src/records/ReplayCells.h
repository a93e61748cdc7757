#pragma once
// Small readers shared by the drawings of the previous-hands frame.
#include "platform/Text.h"
#include "engine/TableEngine.h"

#include <QChar>

namespace kv {

// The card strip cell of a card code; -1 when the character is no card.
inline int cardCell(QChar c)
{
    const int code = Asc(c);
    return code >= kFirstCard && code <= kLastCard ? code - kFirstCard : -1;
}

// A seat digit "1".."3" as a number; 0 for anything else.
inline int seatDigit(QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('3') ? c.unicode() - '0' : 0; }

}  // namespace kv
