#pragma once
// The receive buffer: received text is appended, every complete message
// (ended by Chr(255)) is handed over, and only the incomplete tail stays.
#include <QString>

namespace kv {

class MessageFramer {
public:
    void append(const QString& text);
    // True when at least one complete message waits.
    bool hasComplete() const { return completeEnd_ > 0; }
    // Takes every complete message (the batch, ending in Chr(255)) and keeps
    // the incomplete tail; "" when no message is complete.
    QString takeComplete();
    // Forgets everything, e.g. the fragment of a connection that is gone.
    void clear();
    const QString& buffer() const { return buffer_; }

private:
    QString buffer_;
    // Position just after the last Chr(255) in the buffer; 0 when none. The
    // tail after it never holds a Chr(255), so only new text is searched.
    qsizetype completeEnd_ = 0;
};

}  // namespace kv
