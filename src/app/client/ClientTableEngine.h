#pragma once
// The table model of a running client: the hand engine whose game record
// goes through the record writer (the engine itself only names the step).
#include "engine/TableEngine.h"
#include "table/GameRecord.h"

namespace kv {

class ClientTableEngine final : public TableEngine {
public:
    using TableEngine::TableEngine;
    GameRecordOptions recordOptions;
    void SaveP1(int mode) override { kv::SaveP1(*this, mode, recordOptions); }
};

}  // namespace kv
