#pragma once
// The fixed word tables of the table window: suit names of both card designs,
// the gendered word forms, and the textual smiley codes. The table window
// copies them into its model at start-up; the status line, the call codec and
// the chat read them from there.
#include <QString>
#include <QStringList>
#include <array>

namespace kv {

// [deck][suit]: deck 0 standard, 1 Hungarian; suit = game value - 2
// (0 Pik/List, 1 Karo/Tikva, 2 Herc/Srce, 3 Tref/Žir).
using SuitNameTable = std::array<std::array<QString, 4>, 2>;
// [gender][word]: gender 0 male, 1 female; word 0 "pao", 1 "prošao", 2 "Dobar", 3 "Loš".
using GenderWordTable = std::array<std::array<QString, 4>, 2>;

SuitNameTable defaultSuitNames();
GenderWordTable defaultGenderWords();
// The 28 smiley codes; the index is the smiley number. Case matters (":P" and ":p" differ).
QStringList defaultSmileyCodes();

// The deck index of a card-set offset (0 or 33): offset / 33 rounded, kept to 0..1.
int deckOfOffset(int cardSetOffset);

}  // namespace kv
