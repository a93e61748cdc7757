/*
 * Lays out the login body: padded name, categories digit, padded password, the packed digit block
 * and the gender digit. It then prefixes "~" to the body followed by its check character.
 */
#include "session/LoginRequest.h"

#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "protocol/ProtocolConstants.h"

namespace kv {

QString BuildLoginRequest(const LoginRequestFields& f, const ProtocolKeys& keys)
{
    const QString digits = f.MachineId + QLatin1String(kClientVersion) + f.InvisibleLogin + f.CreditChoice
                           + QLatin1String(kLoginReservedDigits);
    const QString body = padRight(f.UserName, 10) + f.PlayWithCategories + padRight(f.UserPassword, 10)
                         + PackDigitPairs(digits) + f.MessageGender;
    return QStringLiteral("~") + AppendCheckChar(body, keys);
}

}  // namespace kv
