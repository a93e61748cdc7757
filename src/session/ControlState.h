#pragma once
// The state of one window control as the headless models keep it: what the
// original reads back from its controls (captions, enabled, ticked).
#include <QString>

namespace kv {

struct ControlState {
    QString Caption;
    bool Enabled = true;
    bool Visible = true;
    bool Value = false;  // option buttons and check boxes
};

}  // namespace kv
