#pragma once
// The one way the client and the practice server write a file whole: the new
// bytes go to a temporary file beside it, which replaces the file only when
// every byte reached it. A full disk leaves the old file as it was and is
// reported, never a cut or empty file in its place.
#include <QByteArray>
#include <QString>

namespace kv {

// The rights of the written file.
enum class WholeFileRights {
    Private,  // its owner's alone (the data folder's rights, see DataFolder.h)
    Usual,    // a new file the usual ones; a file replaced keeps its own
};

// Writes `bytes` as the whole new content of the file `path`. False, with
// the reason in `error`, when any of them could not be written (the disk is
// full, the folder is missing or not writable): the file is then left as it
// was, or not made.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, WholeFileRights rights, QString* error = nullptr);

}  // namespace kv
