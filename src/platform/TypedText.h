#pragma once
// Cleaning what a member typed before it is put into a message.
#include <QString>

namespace kv {

// Every Chr(255) (which would end a message) and Chr(0) in a text the member
// typed or pasted becomes "?". Used on typed text only, never on packed
// fields of a message.
QString CleanTypedText(const QString& typed);

// The text as it goes out and as the others receive it: every character
// without a Windows-1250 byte (Cyrillic, emoji, ...) becomes "?". The own
// echo of a line shows this text, not what was typed.
QString AsSent(const QString& typed);

}  // namespace kv
