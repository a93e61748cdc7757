#include "platform/IniFile.h"

// Minimal reader until the full settings store lands: reads only.
#include "platform/Text.h"

#include <QFile>

namespace kv {

IniFile::IniFile(QString path) : path_(std::move(path)) {}

QString IniFile::read(const QString& section, const QString& key) const
{
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = decodeCp1250(f.readAll()).split(QLatin1Char('\n'));
    bool in = false;
    for (QString line : lines) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            in = line.mid(1, line.indexOf(QLatin1Char(']')) - 1).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (in && eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return {};
}

bool IniFile::write(const QString&, const QString&, const QString&) { return false; }

}  // namespace kv
