/*
 * Returns fresh copies of the fixed word tables declared in the header (suit names of both card
 * designs, the gendered word forms and the smiley codes), and maps a card-set offset to a deck
 * index.
 */
#include "engine/WordTables.h"

#include "platform/Text.h"

namespace kv {

SuitNameTable defaultSuitNames()
{
    return {{{QStringLiteral("Pik"), QStringLiteral("Karo"), QStringLiteral("Herc"), QStringLiteral("Tref")},
             {QStringLiteral("List"), QStringLiteral("Tikva"), QStringLiteral("Srce"), QStringLiteral("Žir")}}};
}

GenderWordTable defaultGenderWords()
{
    return {{{QStringLiteral("pao"), QStringLiteral("prošao"), QStringLiteral("Dobar"), QStringLiteral("Loš")},
             {QStringLiteral("pala"), QStringLiteral("prošla"), QStringLiteral("Dobra"), QStringLiteral("Loša")}}};
}

QStringList defaultSmileyCodes()
{
    return {QStringLiteral(":)"),  QStringLiteral(":("),  QStringLiteral(";)"),  QStringLiteral(":P"),
            QStringLiteral(":))"), QStringLiteral(":(("), QStringLiteral(":x"),  QStringLiteral(":*"),
            QStringLiteral(":["),  QStringLiteral(":O)"), QStringLiteral(":X"),  QStringLiteral(":?"),
            QStringLiteral(":>O"), QStringLiteral(":D"),  QStringLiteral(":-"),  QStringLiteral(":O"),
            QStringLiteral(":8)"), QStringLiteral(":M"),  QStringLiteral(":Z"),  QStringLiteral(":p"),
            QStringLiteral(":S"),  QStringLiteral(":L"),  QStringLiteral(":R"),  QStringLiteral(":C"),
            QStringLiteral(":B"),  QStringLiteral(":Y"),  QStringLiteral(":c"),  QStringLiteral(":s")};
}

int deckOfOffset(int cardSetOffset)
{
    // Worked cases: offset 0 gives 0.0, so deck 0; offset 33 gives 1.0, so deck 1; offset 66
    // rounds to 2 and is held at 1; any offset that rounds below 1, negative ones included, gives
    // deck 0.
    const long long d = bankersRound(cardSetOffset / 33.0);
    return d >= 1 ? 1 : 0;
}

}  // namespace kv
