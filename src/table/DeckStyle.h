#pragma once
// The two card designs of the table: the standard deck (index 0) and the
// Hungarian deck (index 1). They differ in their pictures, in the width of a
// card and so in the places of the cards played to the trick, and in the
// names of the suits.
#include <QString>

namespace kv {

struct DeckStyle {
    int cardSetOffset;        // offset of the design's cells in Karta: 0 or 33
    QString stripFile;        // the card strip k, relative to the program folder
    QString smallStripFile;   // the small-card strip k1 (44 x 24 cells)
    QString smallerStripFile; // the smaller strip k2 (30 x 15 cells)
    int pictureWidth;         // one card cell, pixels
    int pictureHeight;
    int cardWidth;            // width of the hand and trick cards, twips
    int ownTrickLeft;         // Left of the trick card at the own place
    int beforeTrickLeft;      // Left of the trick card of the seat before
};

// The style of deck d (0 or 1; anything else reads as the standard deck).
const DeckStyle& deckStyle(int d);

// The deck a stored [Pref] "Karte" value selects: only exactly "1" is Hungarian.
int deckOfSetting(const QString& karte);

// The seat that plays before `seat` (3 before 1, 1 before 2, 2 before 3); 0 for no seat.
int seatBefore(int seat);

}  // namespace kv
