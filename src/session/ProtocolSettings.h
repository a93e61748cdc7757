#pragma once
// The client's protocol keys as the settings file sets them.
#include "protocol/ProtocolConstants.h"

namespace kv {

class Settings;

// The keys from [Pref]; a missing or malformed value takes its default (see
// ProtocolKeysFromValues).
ProtocolKeys LoadProtocolKeys(const Settings& settings);

// The addend of the pending game record's sum (Part.dat), as [Pref]
// "RecordSumAddend" sets it (default kDefaultRecordSumAddend).
inline int RecordSumAddend(const Settings& settings) { return LoadProtocolKeys(settings).RecordSumAddend; }

}  // namespace kv
