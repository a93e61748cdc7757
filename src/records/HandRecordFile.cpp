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
    const QFileInfo info(path);
    const qint64 size = info.isFile() ? info.size() : 0;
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

namespace {

// A refused write leaves no part of a record behind, and no file without a
// whole hand: the review would list it as a game.
void cutBack(QFile& file, int wholeRecords)
{
    if (wholeRecords > 0) {
        file.resize(qint64(wholeRecords) * HandRecord::kSize);
        return;
    }
    file.close();
    if (QFileInfo(file.fileName()).isFile())
        file.remove();
}

}  // namespace

bool WriteHandRecord(const QString& path, int n, const HandRecord& record)
{
    const int whole = HandRecordCount(path);
    if (n < 1 || n > whole + 1)
        return false;
    const QString folder = QFileInfo(path).absolutePath();
    if (!makePrivateFolder(folder))
        return false;
    QFile file(path);
    // A new file is made with the data folder's rights. Unbuffered: a
    // refused write must not wait in a buffer to be written at the close,
    // after the file was cut back.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered, privateFileRights()))
        return false;
    const QByteArray bytes = record.toBytes();
    if (!file.seek(qint64(n - 1) * HandRecord::kSize) || file.write(bytes) != bytes.size() || !file.flush()) {
        cutBack(file, whole);
        return false;
    }
    // A partial record after the last whole one (a write cut off by a
    // crash) goes with the first whole write.
    if (n <= whole && file.size() % HandRecord::kSize != 0)
        file.resize(qint64(whole) * HandRecord::kSize);
    return true;
}

}  // namespace kv
