#pragma once
// The receive buffer: received text is appended, every complete message
// (ended by Chr(255)) is handed over, and only the incomplete tail stays.
// A message longer than the limit is dropped whole (also while it is still
// arriving), so that no single message can hold the client up or fill its
// memory.
#include <QString>

namespace kv {

// Far above any message the club's server sends (the largest, the lobby's
// lists and a table's game record, stay well below 64 KB).
inline constexpr qsizetype kMaxIncomingMessage = 256 * 1024;

// Removes from `text`, between `from` and `end` (just after an end mark),
// every whole message of kind `kind`; `end` moves back by what went. Returns
// how many messages were removed.
int RemoveMessagesOfKind(QString& text, qsizetype from, qsizetype& end, QChar kind);

class MessageFramer {
public:
    explicit MessageFramer(qsizetype maxMessage = kMaxIncomingMessage) : max_(maxMessage) {}

    void append(const QString& text);
    // True when at least one complete message waits.
    bool hasComplete() const { return completeEnd_ > 0; }
    // Takes every complete message (the batch, ending in Chr(255)) and keeps
    // the incomplete tail; "" when no message is complete.
    QString takeComplete();
    // Forgets everything, e.g. the fragment of a connection that is gone.
    void clear();
    const QString& buffer() const { return buffer_; }

    // Messages dropped for their length since the last call, and the length
    // of the longest of them as far as it was received; both then start at 0.
    struct Dropped {
        int count = 0;
        qsizetype longest = 0;
    };
    Dropped takeDropped();
    // Takes the complete messages of one kind out of the buffer, keeping the
    // others in their order; how many were taken.
    int takeCompleteOfKind(QChar kind);

private:
    qsizetype max_;
    QString buffer_;
    // Position just after the last Chr(255) in the buffer; 0 when none. The
    // tail after it never holds a Chr(255), so only new text is searched.
    qsizetype completeEnd_ = 0;
    // A message over the limit is being skipped up to its Chr(255).
    bool skipping_ = false;
    qsizetype skipped_ = 0;
    Dropped dropped_;
};

}  // namespace kv
