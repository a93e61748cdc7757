// The score sheet: rows of a scored hand, refe markers, bule changes, and the
// drawing of the three score grids.
#include "engine/TableEngine.h"

namespace kv {

void TableEngine::WriteScoreRecord(int mode) {}
void TableEngine::RecordRefe() {}
void TableEngine::AdjustAllBule(int delta) {}
void TableEngine::DrawScoreSheet() {}

}  // namespace kv
