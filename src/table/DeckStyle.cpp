/*
 * Looks up one of two fixed deck styles and maps the stored deck setting and seat order.
 */
#include "table/DeckStyle.h"

namespace kv {

const DeckStyle& deckStyle(int d)
{
    static const DeckStyle styles[2] = {
        {0, QStringLiteral("slike/karte.gif"), QStringLiteral("slike/k1_0.png"), QStringLiteral("slike/k2_0.png"),
         90, 126, 1350, 3330, 2790},
        {33, QStringLiteral("slike/karte1.gif"), QStringLiteral("slike/k1_1.png"), QStringLiteral("slike/k2_1.png"),
         74, 124, 1110, 3430, 3000},
    };
    // Any index but 1, negatives included, gives the standard deck.
    return styles[d == 1 ? 1 : 0];
}

int deckOfSetting(const QString& karte)
{
    return karte == QLatin1String("1") ? 1 : 0;
}

int seatBefore(int seat)
{
    switch (seat) {
    case 1: return 3;
    case 2: return 1;
    case 3: return 2;
    default: return 0;
    }
}

}  // namespace kv
