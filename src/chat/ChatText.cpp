/*
 * Turns the textual smiley codes in a chat line into "{NN" markup, which the tokenizer later reads
 * back as pictures. The list of codes is built once, and a code's index in it is the smiley's
 * number.
 */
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
    // Every code starts with ':' or ';': most lines of the lobby (arrivals,
    // departures) hold neither and are returned as they are.
    if (!text.contains(QLatin1Char(':')) && !text.contains(QLatin1Char(';')))
        return text;
    // Built once, with one entry per code: for index n, "{" and n in two digits, so 9 gives "{09".
    static const QStringList markups = [] {
        QStringList m;
        for (qsizetype n = 0; n < SmileyCodes().size(); ++n)
            m.append(QLatin1Char('{') + QString::number(n).rightJustified(2, QLatin1Char('0')));
        return m;
    }();
    QString out = text;
    const QStringList& codes = SmileyCodes();
    // Longer codes go first so that a shorter code cannot split a three-character one: ":O)"
    // becomes "{09", not "{15" (":O") followed by ")".
    for (int length : {3, 2}) {
        for (qsizetype n = 0; n < codes.size(); ++n) {
            const QString& code = codes[n];
            if (code.size() != length)
                continue;
            // The search goes on one past the replaced spot. No markup character is ':' or ';', so
            // inserted markup never matches a code.
            for (qsizetype pos = out.indexOf(code); pos >= 0; pos = out.indexOf(code, pos + 1))
                out.replace(pos, code.size(), markups[n]);
        }
    }
    return out;
}

}  // namespace kv
