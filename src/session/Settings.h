#pragma once
// The client's settings store: "Pref.ini" in the data folder, sections "Pref"
// (user settings) and "PrefC" (window positions). Every value is a string; a
// missing key reads as "".
#include "platform/IniFile.h"

#include <QString>

namespace kv {

class Settings {
public:
    explicit Settings(const QString& dataFolder);

    QString ReadIniValue(const QString& section, const QString& key) const;
    void WriteIniValue(const QString& section, const QString& key, const QString& value);

    const QString& path() const { return ini_.path(); }

private:
    IniFile ini_;
};

}  // namespace kv
