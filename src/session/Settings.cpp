#include "session/Settings.h"

#include <QUrl>

namespace kv {

Settings::Settings(const QString& dataFolder)
    : ini_(dataFolder + QStringLiteral("/Pref.ini"))
{
}

QString Settings::ReadIniValue(const QString& section, const QString& key) const
{
    return ini_.read(section, key);
}

void Settings::WriteIniValue(const QString& section, const QString& key, const QString& value)
{
    // A failed write is not reported: the next start reads the old value.
    ini_.write(section, key, value);
}

QString Settings::ReadIniValue(const SettingKey& k) const
{
    return ReadIniValue(QString::fromLatin1(k.section), QString::fromLatin1(k.key));
}

void Settings::WriteIniValue(const SettingKey& k, const QString& value)
{
    WriteIniValue(QString::fromLatin1(k.section), QString::fromLatin1(k.key), value);
}

QString SignedText(long long value)
{
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

QString WebSiteAddress(const Settings& settings)
{
    const QString v = settings.ReadIniValue(keys::WebSite).trimmed();
    return v.isEmpty() ? QString::fromLatin1(keys::kDefaultWebSite) : v;
}

QString ShareAddress(const Settings& settings)
{
    QString pattern = settings.ReadIniValue(keys::ShareUrl).trimmed();
    if (pattern.isEmpty())
        pattern = QString::fromLatin1(keys::kDefaultShareUrl);
    const QString site = QString::fromLatin1(QUrl::toPercentEncoding(WebSiteAddress(settings)));
    return pattern.replace(QStringLiteral("%1"), site);
}

} // namespace kv
