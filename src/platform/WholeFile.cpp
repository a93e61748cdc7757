#include "platform/WholeFile.h"

#include "platform/DataFolder.h"

#include <QSaveFile>

namespace kv {

bool WriteWholeFile(const QString& path, const QByteArray& bytes, WholeFileRights rights, QString* error)
{
    QSaveFile file(path);
    // The reason first: cancelWriting() puts its own in its place. After a
    // failed commit() there is nothing left to cancel.
    const auto failed = [&] {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return failed();
    if (rights == WholeFileRights::Private)
        keepPrivate(file);
    // A write that fits the file's buffer only fills the buffer, and the
    // buffer's flush in commit() may fail without commit() knowing it: the
    // temporary file would replace the old one all the same. A write that
    // does not fit goes to the disk at once and may come back short without
    // an error. So every byte must be taken, and the buffer flushed, before
    // the commit.
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit())
        return failed();
    return true;
}

}  // namespace kv
