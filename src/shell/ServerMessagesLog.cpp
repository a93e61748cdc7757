/*
 * Keeps the server-messages box's text and the start of its latest line, and computes where the
 * window stands above the table window, pushing the table down when the window would not fit above
 * it.
 */
#include "shell/ServerMessagesLog.h"

#include <cmath>

namespace kv {

void ServerMessagesLog::append(const QString& line)
{
    if (!text_.isEmpty())
        text_ += QStringLiteral("\r\n");
    // Taken after the line break, so the selection covers only the new line.
    selStart_ = int(text_.size());
    text_ += line;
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
}

ServerMessagesLog::Placement ServerMessagesLog::place(int tableLeft, int tableTop, int windowHeight, double perPixel)
{
    Placement p;
    // With perPixel 1, a table at top 30 and a window 100 high: the table moves to 100 and the
    // window's top to 40.
    p.tableTop = tableTop < windowHeight ? windowHeight : tableTop;
    p.window = QPoint(tableLeft + int(std::lround(kRightOfTable * perPixel)),
                      p.tableTop - int(std::lround(kAboveTable * perPixel)));
    return p;
}

}  // namespace kv
