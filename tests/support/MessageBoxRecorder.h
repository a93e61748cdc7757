#pragma once
// The client's information boxes, kept as texts instead of shown: a modal
// box would wait for a press that no test makes.
#include "platform/MessageBoxes.h"

#include <QStringList>

namespace kvtest {

class MessageBoxRecorder final : public kv::MessageBoxes {
public:
    // `shown` receives each box's text; nullptr drops them.
    explicit MessageBoxRecorder(QStringList* shown = nullptr) : shown_(shown) {}
    void ShowMessageBox(const QString& text) override
    {
        if (shown_)
            *shown_ << text;
    }

private:
    QStringList* shown_;
};

}  // namespace kvtest
