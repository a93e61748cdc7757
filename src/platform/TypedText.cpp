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

}  // namespace kv
