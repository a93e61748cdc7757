#pragma once
// The server-messages window `Form3`: one read-only box showing the
// ServerMessagesLog through the window's binding; a click gives the focus
// back to the table chat input, a double click empties the box first.
#include "shell/ServerMessagesLog.h"
#include "shell/ui/ControlBinding.h"

#include <QWidget>

class QPlainTextEdit;

namespace kv {

// Where a click on the window's text hands the focus.
class TableChatFocus {
public:
    virtual ~TableChatFocus() = default;
    // The table chat input takes the focus.
    virtual void FocusTableChat() = 0;
};

class ServerMessagesWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 587;
    static constexpr int kHeight = 62;

    explicit ServerMessagesWindow(TableChatFocus& focus, QWidget* parent = nullptr);

    ServerMessagesLog& log() { return log_; }

    void append(const QString& line);
    void render();
    const ControlBinding& binding() const { return binding_; }
    QPlainTextEdit* Text1() const { return text1_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void drawText();

    TableChatFocus& focus_;
    ServerMessagesLog log_;
    QPlainTextEdit* text1_;
    ControlBinding binding_;
};

}  // namespace kv
