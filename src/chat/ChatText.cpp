#include "chat/ChatText.h"

#include "platform/Text.h"

namespace kv {

const QStringList& SmileyCodes()
{
    static const QStringList codes = {
        QStringLiteral(":)"),  QStringLiteral(":("),  QStringLiteral(";)"),  QStringLiteral(":P"),
        QStringLiteral(":))"), QStringLiteral(":(("), QStringLiteral(":x"),  QStringLiteral(":*"),
        QStringLiteral(":["),  QStringLiteral(":O)"), QStringLiteral(":X"),  QStringLiteral(":?"),
        QStringLiteral(":>O"), QStringLiteral(":D"),  QStringLiteral(":-"),  QStringLiteral(":O"),
        QStringLiteral(":8)"), QStringLiteral(":M"),  QStringLiteral(":Z"),  QStringLiteral(":p"),
        QStringLiteral(":S"),  QStringLiteral(":L"),  QStringLiteral(":R"),  QStringLiteral(":C"),
        QStringLiteral(":B"),  QStringLiteral(":Y"),  QStringLiteral(":c"),  QStringLiteral(":s"),
    };
    return codes;
}

QString EncodeSmileyCodes(const QString& text)
{
    QString out = text;
    const QStringList& codes = SmileyCodes();
    for (int length : {3, 2}) {
        for (int n = 0; n < codes.size(); ++n) {
            const QString& code = codes[n];
            if (code.size() != length)
                continue;
            const QString markup = QLatin1Char('{') + QString::number(n).rightJustified(2, QLatin1Char('0'));
            for (qsizetype pos = out.indexOf(code); pos >= 0; pos = out.indexOf(code, pos + 1))
                out.replace(pos, code.size(), markup);
        }
    }
    return out;
}

}  // namespace kv
