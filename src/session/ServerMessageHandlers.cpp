/*
 * Defines the out-of-line virtual destructor of the handlers interface.
 */
#include "session/ServerMessageHandlers.h"

namespace kv {

ServerMessageHandlers::~ServerMessageHandlers() = default;

}  // namespace kv
