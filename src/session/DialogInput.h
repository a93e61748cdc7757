#pragma once
// What the small account dialogs let into their text fields. Key codes are
// Windows-1250 codes of the typed character (8 for backspace); a filter
// returns the code to keep or 0 to drop the key.
#include <QString>

namespace kv {

// Every field of the account dialogs holds at most ten characters, so the
// padded fields of the requests always fit.
inline constexpr int kDialogFieldMaxLength = 10;
// OK needs a name of at least 3 and a password of at least 7 characters.
inline constexpr int kMinNameLength = 3;
inline constexpr int kMinPasswordLength = 7;

inline constexpr int kKeyBackspace = 8;

// The code of a typed character: its Windows-1250 code, 255 (always dropped)
// for a character that has no Windows-1250 byte.
int KeyCodeOf(QChar c);

// The login dialog's filter: blank and 48..122 except "@" (and never "&"
// or 255); the name field accepts only letters while it holds fewer than two
// characters. `field` is 0 for the name, 1 for the password.
int FilterLoginKey(int field, int keyCode, const QString& fieldText);

// A character the login dialog's filter drops (whatever the field).
bool IsForbiddenLoginChar(QChar c);
bool HasForbiddenLoginChar(const QString& text);

// The password dialogs' filter: 32..122 except "@".
int FilterPasswordKey(int keyCode);

}  // namespace kv
