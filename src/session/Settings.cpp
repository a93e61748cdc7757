/*
 * Keeps the client's settings in Pref.ini through IniFile, with an in-memory overlay of values
 * whose write was refused, so reads return the member's latest choice for the rest of the run. A
 * failed write is reported once through SettingsPort, and again only after a write has succeeded
 * in between. Erasing is writing an empty value, but a refused erase restores whatever a read
 * returned before it. The free functions build the lobby's failure line, the signed number text,
 * and the site and share addresses with their defaults.
 */
#include "session/Settings.h"

#include <QUrl>
#include <optional>

namespace kv {

namespace {

// Joins the name forms of section and key with a newline into one hash key, e.g. Pref and Zvuk
// give nameForm("Pref") + "\n" + nameForm("Zvuk").
QString unsavedKey(const QString& section, const QString& key)
{
    return IniFile::nameForm(section) + QLatin1Char('\n') + IniFile::nameForm(key);
}

}  // namespace

Settings::Settings(const QString& dataFolder, SettingsPort& port)
    : ini_(dataFolder + QStringLiteral("/Pref.ini"))
    , port_(port)
{
}

QString Settings::ReadIniValue(const QString& section, const QString& key) const
{
    const auto unsaved = unsaved_.constFind(unsavedKey(section, key));
    // A value kept from a refused write wins over the file, which still holds the older value.
    return unsaved != unsaved_.cend() ? *unsaved : ini_.read(section, key);
}

bool Settings::store(const QString& section, const QString& key, const QString& value)
{
    const QString at = unsavedKey(section, key);
    // On success the overlay entry is dropped, so later reads come from the file again.
    if (ini_.write(section, key, value)) {
        unsaved_.remove(at);
        return true;
    }
    // The member's choice holds for this run, as the lobby's line says.
    unsaved_.insert(at, IniFile::readBack(value));
    return false;
}

bool Settings::WriteIniValue(const QString& section, const QString& key, const QString& value)
{
    // A success clears failureTold_, so the next failure is reported again.
    if (store(section, key, value)) {
        failureTold_ = false;
        return true;
    }
    if (!failureTold_) {
        failureTold_ = true;
        port_.SettingsNotSaved(SettingsNotSavedText());
    }
    return false;
}

bool Settings::EraseIniValue(const QString& section, const QString& key)
{
    // A value this run kept because an earlier write was refused is the
    // one the member still has: a refused erase leaves it, not the file's.
    const QString at = unsavedKey(section, key);
    const auto kept = unsaved_.constFind(at);
    // Captured before the write, because a refused write makes store insert the empty value into
    // the overlay.
    const std::optional<QString> before = kept != unsaved_.cend() ? std::optional<QString>(*kept) : std::nullopt;
    if (WriteIniValue(section, key, QString()))
        return true;
    // Puts back the earlier kept value, or removes the entry so reads fall through to the file's
    // value.
    if (before)
        unsaved_.insert(at, *before);
    else
        unsaved_.remove(at);
    return false;
}

QString Settings::ReadIniValue(const SettingKey& k) const
{
    return ReadIniValue(QString::fromLatin1(k.section), QString::fromLatin1(k.key));
}

bool Settings::WriteIniValue(const SettingKey& k, const QString& value)
{
    return WriteIniValue(QString::fromLatin1(k.section), QString::fromLatin1(k.key), value);
}

void Settings::WriteIniValueAtExit(const SettingKey& k, const QString& value)
{
    // Calls store directly: the port is not called and failureTold_ is left unchanged.
    store(QString::fromLatin1(k.section), QString::fromLatin1(k.key), value);
}

QString SettingsNotSavedText()
{
    return QStringLiteral("Podešavanja nisu sačuvana: datoteka Pref.ini ne može da se upiše! "
                          "Važe samo dok je program otvoren.");
}

QString SignedText(long long value)
{
    // E.g. 1500 gives " 1500", 0 gives " 0" and -30 gives "-30".
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

QString WebSiteAddress(const Settings& settings)
{
    const QString v = settings.ReadIniValue(keys::WebSite).trimmed();
    // A missing or blank setting gives the built-in default address.
    return v.isEmpty() ? QString::fromLatin1(keys::kDefaultWebSite) : v;
}

QString ShareAddress(const Settings& settings)
{
    QString pattern = settings.ReadIniValue(keys::ShareUrl).trimmed();
    if (pattern.isEmpty())
        pattern = QString::fromLatin1(keys::kDefaultShareUrl);
    // The site is percent-encoded before it is put in for each "%1", so "a b" goes in as "a%20b".
    const QString site = QString::fromLatin1(QUrl::toPercentEncoding(WebSiteAddress(settings)));
    return pattern.replace(QStringLiteral("%1"), site);
}

} // namespace kv
