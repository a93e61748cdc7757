#pragma once
// The network module (libkvnet.so: the connection's socket and the web
// fetcher, with Qt Network under them), loaded when first needed or ahead
// once the first window is shown, and kept loaded for the run.
#include <QStringList>

namespace kv {

// The paths the network module is looked for at when none are given: beside
// the program, then where the build made it.
QStringList DefaultNetModulePaths();

// The function `symbol` of the first of `candidates` (empty: the default
// paths) that loads and has it; null when none does.
void* ResolveNetModuleFunction(const char* symbol, const QStringList& candidates);

}  // namespace kv
