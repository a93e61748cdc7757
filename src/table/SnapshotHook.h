#pragma once
// The table's restore from SnapshotText as the game start and the
// spectator's table data call it.
namespace kv {

class TableEngine;

void RestoreTableSnapshotOf(TableEngine& table);

}  // namespace kv
