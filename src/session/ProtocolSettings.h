#pragma once
// The client's protocol keys as the settings file sets them.
#include "protocol/ProtocolConstants.h"

namespace kv {

class Settings;

// The keys from [Pref]; a missing or malformed value takes its default (see
// ProtocolKeysFromValues).
ProtocolKeys LoadProtocolKeys(const Settings& settings);

}  // namespace kv
