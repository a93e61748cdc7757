#pragma once
// The information box as the desktop shows it.
#include "platform/MessageBoxes.h"

namespace kv {

class QtMessageBoxes final : public MessageBoxes {
public:
    void ShowMessageBox(const QString& text) override;
};

}  // namespace kv
