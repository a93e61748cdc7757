#pragma once
// Small text helpers of the chat: cleaning what a member typed, and the
// textual smiley codes.
#include <QString>
#include <QStringList>

namespace kv {

// Every Chr(255) (which would end a message) and Chr(0) in a text the member
// typed or pasted becomes "?". Used on typed text only, never on packed
// fields of a message.
QString CleanTypedText(const QString& typed);

// The 28 smiley codes, index = smiley number.
const QStringList& SmileyCodes();

// Every smiley code becomes "{" and its number in two digits: three-character
// codes first, then two-character ones, each length in number order.
QString EncodeSmileyCodes(const QString& text);

}  // namespace kv
