#pragma once
// The client's settings store: "Pref.ini" in the data folder, sections "Pref"
// (user settings) and "PrefC" (window positions). Every value is a string; a
// missing key reads as "".
#include "platform/IniFile.h"
#include "session/SettingsKeys.h"

#include <QHash>
#include <QString>

namespace kv {

// What the settings store needs of the client: the member told that the
// settings file could not be written.
class SettingsPort {
public:
    virtual ~SettingsPort() = default;
    // A line in the lobby's chat with `notice`.
    virtual void SettingsNotSaved(const QString& notice) = 0;
};

class Settings {
public:
    Settings(const QString& dataFolder, SettingsPort& port);
    // One store per client: the values it could not write and whether that
    // was told live in it, so a copy would read and tell apart from it.
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    QString ReadIniValue(const QString& section, const QString& key) const;
    // Writes one value; false when the file could not be written. The value
    // then holds for this run all the same: every read gives it until the
    // program ends or the key is written again. The first failure after a
    // write that succeeded (or after the start) is told through the port;
    // further ones are not, until a write succeeds again.
    bool WriteIniValue(const QString& section, const QString& key, const QString& value);

    // Writes an empty value in place of the key's (a remembered password
    // forgotten); false when the file could not be written. What was to go
    // then stays for this run as well: every read gives what it gave before
    // the erase (the value of an earlier write refused in this run, else
    // what the file holds). A failure is told as WriteIniValue tells it.
    bool EraseIniValue(const QString& section, const QString& key);

    QString ReadIniValue(const SettingKey& k) const;
    bool WriteIniValue(const SettingKey& k, const QString& value);
    // A write at the program's end: a failure is not told, as nobody would
    // read it.
    void WriteIniValueAtExit(const SettingKey& k, const QString& value);

    const QString& path() const { return ini_.path(); }

    // Reads while one is open share one load of the file (see IniFile).
    class ReadBatch {
    public:
        explicit ReadBatch(const Settings& s) : batch_(s.ini_) {}

    private:
        IniFile::ReadBatch batch_;
    };

private:
    bool store(const QString& section, const QString& key, const QString& value);

    IniFile ini_;
    SettingsPort& port_;
    // The values whose write failed, as a read gives them, by section and
    // key (see unsavedKey).
    QHash<QString, QString> unsaved_;
    // A failure was told and no write has succeeded since.
    bool failureTold_ = false;
};

// The lobby's line for a write of the settings file that failed.
QString SettingsNotSavedText();

// A number as the settings file and the user texts write it: a leading blank
// when not negative, a minus sign otherwise (" 1500", "-30").
QString SignedText(long long value);

// The web site's address and the share page's address with the site filled in.
QString WebSiteAddress(const Settings& settings);
QString ShareAddress(const Settings& settings);

} // namespace kv
