#include "platform/ui/FontFamilies.h"

#include <QFont>
#include <QStringList>

namespace kv {

namespace {
struct FontPair {
    const char* name;
    const char* standIn;
};
constexpr FontPair kStandIns[] = {
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
};
}  // namespace

QString DisplayFontFamily(const QString& name)
{
    for (const FontPair& p : kStandIns)
        if (name.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(p.standIn);
    return name;
}

void InstallFontSubstitutions()
{
    for (const FontPair& p : kStandIns) {
        const QString name = QString::fromLatin1(p.name);
        // Checked first so that a repeated call adds no duplicate entry.
        if (!QFont::substitutes(name).contains(QLatin1String(p.standIn)))
            QFont::insertSubstitution(name, QString::fromLatin1(p.standIn));
    }
}

}  // namespace kv
