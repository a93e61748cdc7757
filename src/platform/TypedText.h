#pragma once
// Cleaning what a member typed before it is put into a message.
#include <QString>

namespace kv {

// Every Chr(255) (which would end a message) and Chr(0) in a text the member
// typed or pasted becomes "?". Used on typed text only, never on packed
// fields of a message.
QString CleanTypedText(const QString& typed);

}  // namespace kv
