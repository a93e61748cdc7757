#include "session/Settings.h"

namespace kv {

Settings::Settings(const QString& dataFolder) : ini_(dataFolder + QStringLiteral("/Pref.ini")) {}

QString Settings::ReadIniValue(const QString& section, const QString& key) const { return ini_.read(section, key); }

void Settings::WriteIniValue(const QString& section, const QString& key, const QString& value)
{
    ini_.write(section, key, value);
}

}  // namespace kv
