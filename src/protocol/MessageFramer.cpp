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
        const qsizetype piece = stop - from - (complete ? 1 : 0);  // without the end mark
        if (skipping_) {
            skipped_ += piece;
        } else if ((buffer_.size() - completeEnd_) + piece > max_) {
            // Too long: what is buffered of it goes, and so does the rest.
            skipped_ = buffer_.size() - completeEnd_ + piece;
            buffer_.truncate(completeEnd_);
            skipping_ = true;
        } else {
            buffer_.append(QStringView(text).mid(from, stop - from));
            if (complete)
                completeEnd_ = buffer_.size();
        }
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
    skipping_ = false;
    skipped_ = 0;
}

MessageFramer::Dropped MessageFramer::takeDropped()
{
    const Dropped d = dropped_;
    dropped_ = {};
    return d;
}

}  // namespace kv
