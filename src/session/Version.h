#pragma once

namespace kv {

// The client's version, shown on the start window and sent at login.
inline constexpr const char* kClientVersion = "59";

}  // namespace kv
