#pragma once
// The statistics menu `mnStatistike` as a Qt menu: its items from the menu
// holder's state, each wired to its click handler.
class QMenu;

namespace kv {

struct FrmMenu2Model;
class StatisticsMenu;

// Empties `menu` and fills it with the statistics menu's items; their
// captions, enabled and visible states are mirrored from `items`.
void FillStatisticsMenu(QMenu& menu, const FrmMenu2Model& items, StatisticsMenu& handlers);

}  // namespace kv
