#pragma once
// The requests that the account dialogs send: the registration "{", the login
// "~" as the login dialog fills it, and the password change "Z". Passwords
// travel in clear, padded to ten characters, as the server expects them.
#include "protocol/ProtocolConstants.h"

#include <QString>

namespace kv {

inline constexpr int kRegistrationRequestLength = 44;
inline constexpr int kPasswordChangeRequestLength = 31;

// "{" "0", name 10, password 10, machine identifier 10, version "59",
// invisible digit, the eight-character field, check character over
// everything after "{". The digits travel unpacked.
QString BuildRegistrationRequest(const QString& name, const QString& password, const QString& machineId,
                                 const QString& invisibleLogin, const ProtocolKeys& keys = ProtocolKeys{});

// The login request from the dialog: categories "0", credit digit "1",
// gender "0".
QString BuildDialogLoginRequest(const QString& name, const QString& password, const QString& machineId,
                                const QString& invisibleLogin, const ProtocolKeys& keys = ProtocolKeys{});

// "Z", the name, the old and the new password, each padded to 10.
QString BuildPasswordChangeRequest(const QString& userName, const QString& oldPassword, const QString& newPassword);

}  // namespace kv
