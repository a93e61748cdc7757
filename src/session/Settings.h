#pragma once
// The client's settings store: "Pref.ini" in the data folder, sections "Pref"
// (user settings) and "PrefC" (window positions). Every value is a string; a
// missing key reads as "".
#include "platform/IniFile.h"
#include "session/SettingsKeys.h"

#include <QString>

namespace kv {

class Settings {
public:
    explicit Settings(const QString& dataFolder);

    QString ReadIniValue(const QString& section, const QString& key) const;
    void WriteIniValue(const QString& section, const QString& key, const QString& value);

    QString ReadIniValue(const SettingKey& k) const;
    void WriteIniValue(const SettingKey& k, const QString& value);

    const QString& path() const { return ini_.path(); }

    // Reads while one is open share one load of the file (see IniFile).
    class ReadBatch {
    public:
        explicit ReadBatch(const Settings& s) : batch_(s.ini_) {}

    private:
        IniFile::ReadBatch batch_;
    };

private:
    IniFile ini_;
};

// A number as the settings file and the user texts write it: a leading blank
// when not negative, a minus sign otherwise (" 1500", "-30").
QString SignedText(long long value);

// The web site's address and the share page's address with the site filled in.
QString WebSiteAddress(const Settings& settings);
QString ShareAddress(const Settings& settings);

} // namespace kv
