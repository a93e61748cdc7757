#pragma once
// Compact character forms of numbers and texts used in server messages, game
// and hand records and the settings file. Every function takes its argument by
// value semantics (never changes it), returns a new text, and accepts any
// input: what falls outside a codec's domain gives the defined result stated
// below, never a crash or a read outside the text.
#include "protocol/ProtocolConstants.h"

#include <QString>
#include <QStringList>

namespace kv {

// Two decimal digits per character, Chr(0)..Chr(99); an odd last digit d
// packs as Chr(d). A pair that is not a number reads as Val reads it; a value
// outside 0..99 (a "-5") packs as Chr(0).
QString PackDigitPairs(const QString& digits);

// Each character's code written with at least two digits, of which the first
// and the last are kept (code 123 gives "13"). Always twice as long as the
// argument, digits only.
QString UnpackDigitPairs(const QString& packed);

// Three characters: the digit pairs of a sign digit ("1" negative) and the
// five-digit magnitude. Zero is three Chr(0). A magnitude above 99999 is
// taken as 99999 (a 16-bit value never gets there).
QString EncodeInt16(int value);
// The same three characters written at `out`, for a caller that packs many.
void EncodeInt16Into(QChar* out, int value);

// The number as text: "-" and the digits when negative, no leading zeros,
// "0" for zero. A text of the wrong length is read from what it has: the
// first digit is the sign, the last five (or fewer) digits the magnitude.
QString DecodeInt16(const QString& packed);

// "'" & month name & " 20" & YY & "'" for MMYY with a month of 1..12 that
// `monthNames` holds; anything else gives back the argument unchanged.
QString FormatMonthYear(const QString& mmyy, const QStringList& monthNames);

// The text with the check character of the login and registration requests
// appended (computed over the whole text; the caller leaves out the kind
// character). The appended code lies in CheckCharAddend + 1 ..
// CheckCharAddend + CheckCharModulus - 1 of the keys.
QString AppendCheckChar(const QString& text, const ProtocolKeys& keys = ProtocolKeys{});
// The check character alone (the practice server verifies requests with it).
QChar CheckCharOf(const QString& text, const ProtocolKeys& keys = ProtocolKeys{});

// Every maximal run of "0" replaced by run characters Chr(1)..Chr(47) whose
// codes add up to the run's length. Characters below "0" pass unchanged.
QString PackZeroRuns(const QString& text);
// Every character below "0" becomes that many "0"s (Chr(0) none).
QString UnpackZeroRuns(const QString& packed);

// The remembered password's stored form: three digits per character, the
// last character's group first. A password whose group would leave 000..999
// (longer than the keys allow) gives an empty text: nothing is remembered.
QString ScramblePassword(const QString& password, const ProtocolKeys& keys = ProtocolKeys{});
// The password back. A text whose groups are not three digits or do not give
// codes 0..255 (an edited settings file) gives an empty text: no password is
// remembered. One or two leading characters that fill no group are ignored.
QString UnscramblePassword(const QString& stored, const ProtocolKeys& keys = ProtocolKeys{});

}  // namespace kv
