#pragma once
// The server-messages window `Form3`: one read-only box showing the
// ServerMessagesLog; a click gives the focus back to the table chat input,
// a double click empties the box first.
#include "shell/ServerMessagesLog.h"

#include <QWidget>
#include <functional>

class QPlainTextEdit;

namespace kv {

class ServerMessagesWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 587;
    static constexpr int kHeight = 62;

    explicit ServerMessagesWindow(QWidget* parent = nullptr);

    ServerMessagesLog& log() { return log_; }
    // The table chat input takes the focus.
    std::function<void()> focusTableChat;

    void append(const QString& line);
    void render();
    QPlainTextEdit* Text1() const { return text1_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    ServerMessagesLog log_;
    QPlainTextEdit* text1_;
};

}  // namespace kv
