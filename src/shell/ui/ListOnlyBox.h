#pragma once
// A drop-down box whose value is chosen from its list only: the chart pane's
// year box, the payment dialog's currency box.
class QComboBox;

namespace kv {

// Typed characters are dropped before the box can search its items with
// them; the arrow keys and the list still choose.
void IgnoreTypedCharacters(QComboBox* box);

}  // namespace kv
