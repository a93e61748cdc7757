/*
 * Replaces Chr(255) and Chr(0) in typed text with "?", and builds the sent text by passing each
 * character through Asc and back through Chr.
 */
#include "platform/TypedText.h"

#include "platform/Text.h"

namespace kv {

QString CleanTypedText(const QString& typed)
{
    QString out = typed;
    const QChar end = Chr(255);
    const QChar nul = Chr(0);
    for (QChar& c : out)
        if (c == end || c == nul)
            c = QLatin1Char('?');
    return out;
}

QString AsSent(const QString& typed)
{
    QString out;
    out.reserve(typed.size());
    for (QChar c : typed)
        out.append(Chr(Asc(c)));
    return out;
}

}  // namespace kv
