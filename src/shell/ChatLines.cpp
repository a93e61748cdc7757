#include "shell/ChatLines.h"

namespace kv {

void KeepLastLines(QString& text, int maxLines)
{
    if (maxLines < 1) {
        text.clear();
        return;
    }
    // Walk back over maxLines line breaks; what lies before the last one goes.
    qsizetype at = text.size();
    for (int breaks = 0; breaks < maxLines; ++breaks) {
        at = at > 0 ? text.lastIndexOf(QLatin1Char('\n'), at - 1) : -1;
        if (at < 0)
            return;  // no more lines than allowed
    }
    text.remove(0, at + 1);
}

namespace {

bool breaksRun(QChar c) { return c.isSpace() || c == kZeroWidthSpace; }

}  // namespace

QString BreakableText(const QString& text, int run)
{
    // Most texts have no run that long: they are shown as they are.
    int longest = 0;
    for (QChar c : text) {
        longest = breaksRun(c) ? 0 : longest + 1;
        if (longest >= run)
            break;
    }
    if (longest < run)
        return text;
    QString out;
    out.reserve(text.size() + text.size() / qMax(run, 1) + 1);
    int inRun = 0;
    for (QChar c : text) {
        out.append(c);
        if (breaksRun(c)) {
            inRun = 0;
        } else if (++inRun >= run) {
            out.append(kZeroWidthSpace);
            inRun = 0;
        }
    }
    return out;
}

}  // namespace kv
