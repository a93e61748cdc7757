#include "shell/ServerMessagesLog.h"

#include <cmath>

namespace kv {

void ServerMessagesLog::append(const QString& line)
{
    if (!text_.isEmpty()) {
        text_ += QStringLiteral("\r\n");
        ++lines_;
    } else {
        lines_ = 1;
    }
    selStart_ = int(text_.size());
    text_ += line;
    lines_ += int(line.count(QStringLiteral("\r\n")));
    while (lines_ > kMaxLines) {
        const qsizetype next = text_.indexOf(QStringLiteral("\r\n"));
        if (next < 0)
            break;
        text_.remove(0, next + 2);
        selStart_ -= int(next + 2);
        charsCut_ += next + 2;
        --lines_;
    }
}

ControlList ServerMessagesLog::controls()
{
    ControlList l;
    l.drawn(QStringLiteral("Text1"), text_)
        .drawn(QStringLiteral("SelStart"), selStart_);
    return l;
}

void ServerMessagesLog::clear()
{
    text_.clear();
    selStart_ = 0;
    lines_ = 0;
    ++clears_;
}

ServerMessagesLog::Placement ServerMessagesLog::place(int tableLeft, int tableTop, int windowHeight, double perPixel)
{
    Placement p;
    p.tableTop = tableTop < windowHeight ? windowHeight : tableTop;
    p.window = QPoint(tableLeft + int(std::lround(kRightOfTable * perPixel)),
                      p.tableTop - int(std::lround(kAboveTable * perPixel)));
    return p;
}

}  // namespace kv
