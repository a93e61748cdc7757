/*
 * Reads and checks hand record file names by fixed 1-based character positions. It also finds the
 * single file that belongs to one game and seat in the data folder's "Partije" subfolder. Names
 * are cleaned one character for one, so field positions never shift.
 */
#include "engine/GameFileName.h"

#include "platform/Text.h"

#include <QDir>

namespace kv {

QString FileSafeName(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        // "/", C0 controls, DEL and C1 controls become "_". The length is unchanged.
        if (u == u'/' || u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F))
            c = QLatin1Char('_');
    }
    return out;
}

namespace {
QString trimRight(QString s)
{
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    return s;
}
}  // namespace

GameFileParts ParseGameFileName(const QString& fileName)
{
    GameFileParts p;
    p.GameNumber = Mid(fileName, 5, 6);
    p.Names[1] = trimRight(Mid(fileName, 12, 10));
    p.Names[2] = trimRight(Mid(fileName, 23, 10));
    p.Names[3] = trimRight(Mid(fileName, 34, 10));
    p.Bule = Mid(fileName, 45, 3);
    p.Seat = ValInt(Right(fileName, 1));
    return p;
}

QString GameFilesFolder(const QString& dataFolder) { return QDir(dataFolder).filePath(QStringLiteral("Partije")); }

bool IsGameFileOf(const QString& fileName, const QString& gameId, int seat)
{
    constexpr int kNameLength = 49;
    // A name matches only at exactly 49 characters. It must start with "Part", have the game id at
    // characters 5..10, dashes at 11 and 44, and end in "-" plus the seat's last digit, e.g. "-2"
    // for seat 2.
    return fileName.size() == kNameLength && gameId.size() == 6 && Left(fileName, 4) == QLatin1String("Part")
           && Mid(fileName, 5, 6) == gameId && Mid(fileName, 11, 1) == QLatin1String("-")
           && Mid(fileName, 44, 1) == QLatin1String("-") && Mid(fileName, 48, 2) == QLatin1Char('-') + QString::number(seat % 10);
}

QString OnlyGameFileOf(const QString& dataFolder, const QString& gameId, int seat)
{
    if (dataFolder.isEmpty())
        return {};
    QString found;
    const QStringList names = QDir(GameFilesFolder(dataFolder)).entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) {
        if (!IsGameFileOf(name, gameId, seat))
            continue;
        // A second match makes the result ambiguous, so the function returns empty.
        if (!found.isEmpty())
            return {};
        found = name;
    }
    return found;
}

}  // namespace kv
