#include "session/ProtocolSettings.h"

#include "session/Settings.h"

namespace kv {

ProtocolKeys LoadProtocolKeys(const Settings& settings)
{
    const QString pref = QStringLiteral("Pref");
    auto read = [&](const char* key) { return settings.ReadIniValue(pref, QString::fromLatin1(key)); };
    return ProtocolKeysFromValues(read(kKeyPasswordOffset), read(kKeyPasswordStep), read(kKeyDeckShift),
                                  read(kKeyMachineIdOffset), read(kKeyMachineIdOrder));
}

}  // namespace kv
