#pragma once
// The fonts the windows and reports name ("Arial", "Courier New") are drawn
// with metric-compatible free fonts (Liberation Sans and Mono, installed by
// the setup script), so fixed-width report columns line up as designed.
#include <QString>

namespace kv {

// The family that stands in for `name`; other names come back unchanged.
QString DisplayFontFamily(const QString& name);

// Registers the stand-ins with Qt's font substitution table, so that every
// font asked for by name resolves to them. Safe to call more than once.
void InstallFontSubstitutions();

}  // namespace kv
