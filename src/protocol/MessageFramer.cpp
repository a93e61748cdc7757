#include "protocol/MessageFramer.h"

#include "platform/Text.h"

namespace kv {

void MessageFramer::append(const QString& text)
{
    const qsizetype last = text.lastIndexOf(MsgEnd());
    if (last >= 0)
        completeEnd_ = buffer_.size() + last + 1;
    buffer_.append(text);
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
}

}  // namespace kv
