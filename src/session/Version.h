#pragma once
// The client's version, shown on the start window and sent at login: one
// definition for both (two inline variables of one name but different types
// would silently share one symbol).
#include "protocol/ProtocolConstants.h"
