/*
 * Validates a member's options code or payment report before answering: a well-formed "p" code
 * hands its third digit to the kept self-rating hook, if set, and a "c" report's fifth and sixth
 * fields go into the confirmation text.
 */
#include "PracticeMemberForms.h"
#include "PracticeProtocol.h"

#include <QStringList>

namespace kv::practice {

bool PracticeMemberForms::handle(const QString& name, const QString& message)
{
    if (message.startsWith(QLatin1Char('p'))) {
        const QString code = message.mid(1);
        // Each digit has its own range (0-5, 0-1, 0-4, 0-2); e.g. "p3141" passes, "p3151" fails on
        // its third digit.
        const bool valid = code.size() == 4 && code[0] >= QLatin1Char('0') && code[0] <= QLatin1Char('5')
                           && code[1] >= QLatin1Char('0') && code[1] <= QLatin1Char('1') && code[2] >= QLatin1Char('0')
                           && code[2] <= QLatin1Char('4') && code[3] >= QLatin1Char('0') && code[3] <= QLatin1Char('2');
        if (valid) {
            // The code: credit choice, message gender, self-rating, categories.
            if (keepSelfRating_)
                keepSelfRating_(name, code.mid(2, 1));
            sendTo_(name, QStringLiteral("Aq"));
        }
        // A malformed code is still claimed as a form, but gets no answer.
        return true;
    }
    if (message.startsWith(QLatin1Char('c'))) {
        const QStringList f = message.mid(1).split(QChar(10));
        // Fields 0 to 3 need at least 5, 6, 2 and 2 characters; field 4 is not checked.
        const bool valid = f.size() == 7 && f[0].size() >= 5 && f[1].size() >= 6 && f[2].size() >= 2
                           && f[3].size() >= 2 && AllDigits(f[5]) && !f[6].isEmpty();
        sendTo_(name, valid ? QStringLiteral("0BUplata od ") + f[5] + QLatin1Char(' ') + f[6]
                                  + QStringLiteral(" je zabeležena i biće proverena.")
                            : QStringLiteral("0MPodaci o uplati nisu potpuni."));
        return true;
    }
    return false;
}

}  // namespace kv::practice
