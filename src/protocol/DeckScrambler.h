#pragma once
// The scrambling of the dealt deck and of the discard as they travel between
// the clients of one table. Only the clients of a table must agree on it; the
// server relays the text untouched.
#include "protocol/ProtocolConstants.h"

#include <QString>

namespace kv {

// The shift S of a key code K (all clients of a table use the same rule).
int ScrambleShift(int keyCode);

// Each character of code c at position i (1-based) becomes c + K + S - i, then
// the two halves are exchanged. K is the code of the first character of
// `scrambleKey` (0 when empty). Codes are taken modulo 256, so that any text
// and any key give a defined result and UnscrambleText restores it exactly;
// for card codes and keys 1..20 no code wraps (no Chr(0), no Chr(255)).
// An odd length exchanges the first L/2 characters (rounded down) with the
// next L/2 and leaves the last one in place, so that the exchange stays its
// own inverse.
QString ScrambleText(const QString& text, const QString& scrambleKey);

// The inverse of ScrambleText with the same key.
QString UnscrambleText(const QString& text, const QString& scrambleKey);

}  // namespace kv
