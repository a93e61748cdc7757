#pragma once
// The system-modal information box, behind an interface that tests replace
// (a modal box would wait for a press nobody makes).
#include <QString>

namespace kv {

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // An information box titled "Kvirol" over every window; returns when the
    // user closes it.
    virtual void ShowMessageBox(const QString& text) = 0;
};

}  // namespace kv
