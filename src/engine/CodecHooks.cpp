// The table's codecs as the engine calls them.
// TEMPORARY: pass-through until the shared codecs are merged.
#include "engine/TableEngine.h"

namespace kv {

QString TableEngine::ScrambleText(const QString& text) const { return text; }
QString TableEngine::UnscrambleText(const QString& text) const { return text; }
QString TableEngine::EncodeCall(const QString& call) { return call; }
QString TableEngine::DecodeCall(const QString& code) const { return code; }

}  // namespace kv
