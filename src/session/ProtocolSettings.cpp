/*
 * Reads the seven protocol-key texts from [Pref] and hands them to ProtocolKeysFromValues, which
 * turns them into keys; a caller that wants a single key still loads all of them.
 */
#include "session/ProtocolSettings.h"

#include "session/Settings.h"

namespace kv {

ProtocolKeys LoadProtocolKeys(const Settings& settings)
{
    const QString pref = QStringLiteral("Pref");
    auto read = [&](const char* key) { return settings.ReadIniValue(pref, QString::fromLatin1(key)); };
    ProtocolKeyTexts t;
    t.PasswordOffset = read(kKeyPasswordOffset);
    t.PasswordStep = read(kKeyPasswordStep);
    t.MachineIdOffset = read(kKeyMachineIdOffset);
    t.MachineIdOrder = read(kKeyMachineIdOrder);
    t.CheckCharModulus = read(kKeyCheckCharModulus);
    t.CheckCharAddend = read(kKeyCheckCharAddend);
    t.RecordSumAddend = read(kKeyRecordSumAddend);
    return ProtocolKeysFromValues(t);
}

}  // namespace kv
