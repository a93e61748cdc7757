#pragma once
// The keys of a chat input line: F7 writes "/Admin/", F3 is swallowed, Up and
// Down browse the input's history (the caret goes to the end 30 ms later),
// and a typed Chr(255) is dropped. Only without Shift, Ctrl or Alt.
#include "chat/ChatInput.h"

#include <QObject>

class QLineEdit;

namespace kv {

class ChatInputKeys final : public QObject {
    Q_OBJECT
public:
    ChatInputKeys(QLineEdit& input, ChatInputHistory& history);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show(const QString& text);

    QLineEdit& input_;
    ChatInputHistory& history_;
};

}  // namespace kv
