#pragma once
// The chart pane's year box.
class QComboBox;

namespace kv {

// The year box takes a year only from its list: typed characters are
// dropped before the box can search its items with them.
void IgnoreTypedCharacters(QComboBox* box);

}  // namespace kv
