/*
 * Builds the texts of the registration, login and password change requests. Registration and
 * password change are fixed-width records, and only registration gets a check character. The
 * dialog login fills a LoginRequestFields with fixed choices and leaves the layout to
 * BuildLoginRequest.
 */
#include "session/AccountRequests.h"

#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "session/LoginRequest.h"
#include "protocol/ProtocolConstants.h"

namespace kv {

// The invisible flag is cut to one character, and an empty flag is sent as "0".
QString BuildRegistrationRequest(const QString& name, const QString& password, const QString& machineId,
                                 const QString& invisibleLogin, const ProtocolKeys& keys)
{
    // Fixed widths keep every later field at its place whatever the inputs.
    const QString body = QStringLiteral("0") + padRight(name, 10) + padRight(password, 10) + padRight(machineId, 10)
                         + QLatin1String(kClientVersion) + Left(invisibleLogin + QStringLiteral("0"), 1)
                         + QLatin1String(kLoginReservedDigits);
    // The "{" is prefixed after the check character is appended, so it lies outside what the check
    // covers.
    return QStringLiteral("{") + AppendCheckChar(body, keys);
}

QString BuildDialogLoginRequest(const QString& name, const QString& password, const QString& machineId,
                                const QString& invisibleLogin, const ProtocolKeys& keys)
{
    LoginRequestFields f;
    f.UserName = name;
    // A login from the dialog always sends these fixed values for categories, credit choice and
    // gender.
    f.PlayWithCategories = QStringLiteral("0");
    f.UserPassword = password;
    f.MachineId = machineId;
    f.InvisibleLogin = invisibleLogin;
    f.CreditChoice = QStringLiteral("1");
    f.MessageGender = QStringLiteral("0");
    return BuildLoginRequest(f, keys);
}

QString BuildPasswordChangeRequest(const QString& userName, const QString& oldPassword, const QString& newPassword)
{
    // The three ten-wide fields follow the code "Z", with no check character.
    return QStringLiteral("Z") + padRight(userName, 10) + padRight(oldPassword, 10) + padRight(newPassword, 10);
}

}  // namespace kv
