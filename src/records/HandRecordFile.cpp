#include "records/HandRecordFile.h"

#include "engine/GameFileName.h"
#include "platform/DataFolder.h"
#include <QFile>
#include <QFileInfo>

#include <limits>

namespace kv {

QString HandRecordFolder(const QString& dataFolder) { return GameFilesFolder(dataFolder); }

int HandRecordCount(const QString& path)
{
    const qint64 size = QFileInfo(path).size();
    if (size <= 0)
        return 0;
    return int(std::min<qint64>(size / HandRecord::kSize, std::numeric_limits<qint16>::max()));
}

std::optional<HandRecord> ReadHandRecord(const QString& path, int n)
{
    if (n < 1 || n > HandRecordCount(path))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(qint64(n - 1) * HandRecord::kSize))
        return std::nullopt;
    const QByteArray bytes = file.read(HandRecord::kSize);
    if (bytes.size() != HandRecord::kSize)
        return std::nullopt;
    return HandRecord::fromBytes(bytes);
}

bool WriteHandRecord(const QString& path, int n, const HandRecord& record)
{
    if (n < 1)
        return false;
    const QString folder = QFileInfo(path).absolutePath();
    if (!makePrivateFolder(folder))
        return false;
    QFile file(path);
    // A new file is made with the data folder's rights.
    if (!file.open(QIODevice::ReadWrite, privateFileRights()))
        return false;
    if (!file.seek(qint64(n - 1) * HandRecord::kSize))
        return false;
    const QByteArray bytes = record.toBytes();
    if (file.write(bytes) != bytes.size())
        return false;
    return file.flush();
}

}  // namespace kv
