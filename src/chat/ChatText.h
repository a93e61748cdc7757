#pragma once
// Small text helpers of the chat: cleaning what a member typed, and the
// textual smiley codes.
#include "platform/TypedText.h"

#include <QString>
#include <QStringList>

namespace kv {

// The 28 smiley codes, index = smiley number.
const QStringList& SmileyCodes();

// Every smiley code becomes "{" and its number in two digits: three-character
// codes first, then two-character ones, each length in number order.
QString EncodeSmileyCodes(const QString& text);

}  // namespace kv
