/*
 * Splits received text into messages ended by MsgEnd. append stores text and moves completeEnd_
 * past the last end mark, and takeComplete hands out everything up to it while keeping the tail.
 * Messages over the limit are discarded as they arrive and counted for takeDropped.
 * RemoveMessagesOfKind filters one kind out of a range and shrinks its end, which
 * takeCompleteOfKind applies to the complete part of the buffer.
 */
#include "protocol/MessageFramer.h"

#include "platform/Text.h"

#include <algorithm>

namespace kv {

void MessageFramer::append(const QString& text)
{
    const QChar end = MsgEnd();
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype at = text.indexOf(end, from);
        const bool complete = at >= 0;
        const qsizetype stop = complete ? at + 1 : text.size();
        // The limit is applied to the message's characters without its end mark.
        const qsizetype piece = stop - from - (complete ? 1 : 0);  // without the end mark
        // While skipping, only the length is counted and nothing is stored.
        if (skipping_) {
            skipped_ += piece;
        } else if ((buffer_.size() - completeEnd_) + piece > max_) {
            // Too long: what is buffered of it goes, and so does the rest.
            skipped_ = buffer_.size() - completeEnd_ + piece;
            // Keeps only the complete messages that came before the oversized one.
            buffer_.truncate(completeEnd_);
            skipping_ = true;
        } else {
            // The end mark is stored with the message, so a batch ends in Chr(255).
            buffer_.append(QStringView(text).mid(from, stop - from));
            if (complete)
                completeEnd_ = buffer_.size();
        }
        // The end mark of a skipped message closes the drop, and buffering resumes with the next
        // piece.
        if (skipping_ && complete) {
            skipping_ = false;
            ++dropped_.count;
            dropped_.longest = std::max(dropped_.longest, skipped_);
            skipped_ = 0;
        }
        from = stop;
    }
}

QString MessageFramer::takeComplete()
{
    if (completeEnd_ == 0)
        return {};
    QString batch = buffer_.left(completeEnd_);
    buffer_.remove(0, completeEnd_);
    completeEnd_ = 0;
    return batch;
}

void MessageFramer::clear()
{
    buffer_.clear();
    completeEnd_ = 0;
    // The dropped_ counts survive; only takeDropped resets them.
    skipping_ = false;
    skipped_ = 0;
}

int RemoveMessagesOfKind(QString& text, qsizetype from, qsizetype& end, QChar kind)
{
    const QChar mark = MsgEnd();
    from = std::clamp<qsizetype>(from, 0, text.size());
    end = std::clamp<qsizetype>(end, from, text.size());
    // Most batches hold none: find one before copying anything.
    const QString opening = QString(mark) + kind;
    // A message of the kind starts either at from or just after an end mark that lies before end.
    const bool any = (from < end && text.at(from) == kind)
                     || (from < end && [&] {
                            const qsizetype at = text.indexOf(opening, from);
                            return at >= 0 && at + 1 < end;
                        }());
    if (!any)
        return 0;
    QString kept;
    kept.reserve(end - from);
    int removed = 0;
    qsizetype start = from;
    while (start < end) {
        const qsizetype stop = text.indexOf(mark, start);
        if (stop < 0 || stop >= end)
            break;
        // An empty message, whose end mark sits at start, is always kept.
        if (stop > start && text.at(start) == kind)
            ++removed;
        else
            kept.append(QStringView(text).mid(start, stop + 1 - start));
        start = stop + 1;
    }
    // Text after the last end mark inside the range is kept as it is.
    kept.append(QStringView(text).mid(start, end - start));
    text.replace(from, end - from, kept);
    end = from + kept.size();
    return removed;
}

int MessageFramer::takeCompleteOfKind(QChar kind) { return RemoveMessagesOfKind(buffer_, 0, completeEnd_, kind); }

MessageFramer::Dropped MessageFramer::takeDropped()
{
    const Dropped d = dropped_;
    dropped_ = {};
    return d;
}

}  // namespace kv
