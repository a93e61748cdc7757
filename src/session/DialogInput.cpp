/*
 * Turns typed characters into key codes and decides which codes the login and password fields
 * accept. The login filter's allowed set serves both the per-key check and the whole-text check
 * that catches pasted text.
 */
#include "session/DialogInput.h"

#include "platform/Text.h"

namespace kv {

int KeyCodeOf(QChar c)
{
    const int code = Asc(c);
    // Asc gives "?" for a character without a byte; only a real "?" is 63.
    if (code == 63 && c != QLatin1Char('?'))
        return 255;
    return code;
}

namespace {
bool loginCodeAllowed(int code)
{
    // These exclusions are tested before the range; of them, only "@" (64) lies inside 48..122.
    if (code == 38 || code == 64 || code == 255)
        return false;
    return code == 32 || (code >= 48 && code <= 122);
}

bool isAsciiLetter(int code) { return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'); }
}  // namespace

int FilterLoginKey(int field, int keyCode, const QString& fieldText)
{
    if (keyCode == kKeyBackspace)
        return keyCode;
    if (!loginCodeAllowed(keyCode))
        return 0;
    // The name field's first two characters must be letters. With "a" in the field, "1" is
    // dropped; with "ab", it is kept.
    if (field == 0 && fieldText.size() < 2 && !isAsciiLetter(keyCode))
        return 0;
    return keyCode;
}

bool IsForbiddenLoginChar(QChar c) { return !loginCodeAllowed(KeyCodeOf(c)); }

bool HasForbiddenLoginChar(const QString& text)
{
    for (const QChar c : text)
        if (IsForbiddenLoginChar(c))
            return true;
    return false;
}

int FilterPasswordKey(int keyCode)
{
    if (keyCode == kKeyBackspace)
        return keyCode;
    if (keyCode == 255 || keyCode == 64 || keyCode >= 123 || keyCode <= 31)
        return 0;
    return keyCode;
}

}  // namespace kv
