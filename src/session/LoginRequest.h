#pragma once
// The login request "~" (35 characters): the name and the clear password
// padded to 10, the categories digit, the 11-character packed block (machine
// identifier, client version, invisible, credit digit, 8-digit field), the
// gender digit, and the check character over everything after "~".
#include "protocol/ProtocolConstants.h"

#include <QString>

namespace kv {

struct LoginRequestFields {
    QString UserName;
    QString PlayWithCategories = QStringLiteral("0");
    QString UserPassword;
    QString MachineId;  // ten digits
    QString InvisibleLogin = QStringLiteral("0");
    QString CreditChoice = QStringLiteral("0");
    QString MessageGender = QStringLiteral("0");
};

inline constexpr int kLoginRequestLength = 35;

QString BuildLoginRequest(const LoginRequestFields& f, const ProtocolKeys& keys = ProtocolKeys{});

// The first-contact request: the server answers with the login dialog request.
inline QString FirstContactRequest() { return QStringLiteral("O"); }

}  // namespace kv
