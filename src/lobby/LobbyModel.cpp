#include "lobby/LobbyModel.h"

#include "platform/Text.h"
#include "session/Settings.h"

namespace kv {

QString LobbyModel::validBule(const QString& stored)
{
    // Above the slider's maximum of 300 a value is as unusable as any other
    // bad one.
    const double v = Val(stored);
    if (stored.isEmpty() || bankersRound(v) % 10 != 0 || v < 40 || v > 300)
        return QStringLiteral("150");
    return stored;
}

QString LobbyModel::validRefe(const QString& stored)
{
    const double v = Val(stored);
    if (stored.isEmpty() || v < 0 || v > 5)
        return QStringLiteral("3");
    return stored;
}

void LobbyModel::loadProposalSettings(const Settings& settings)
{
    Label9.Caption = validBule(settings.ReadIniValue(keys::BuleK));
    Label10.Caption = validRefe(settings.ReadIniValue(keys::RefeiK));
}

} // namespace kv
