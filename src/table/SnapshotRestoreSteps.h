#pragma once
// Internal steps of the table restore shared by its source files.
#include "table/SnapshotRestore.h"

namespace kv {

// The player's branch, for a record IsValidResumeRecord accepted.
RestoreResult RestoreResumed(TableEngine& t);
// The bidding result not yet applied when the record was made (phase 3).
void RestorePhase3(TableEngine& t);
// Each seat's dealt hand from DealtDeck, sorted, and the talon; no discard.
void HandsFromDealtDeck(TableEngine& t);
// Each seat's bule from the last score row (signs at 17, 29, 5), and the
// refe left from the last character of the refe marks.
void BuleFromLastRow(TableEngine& t);

}  // namespace kv
