/*
 * Finds the client's data folder and program folder, and makes folders and files with owner-only
 * rights. prepareDataFolder creates the data folder once, copies the settings template into it,
 * and reports whether the folder was missing.
 */
#include "platform/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace kv {

QString dataFolderPath()
{
    const QString own = QString::fromLocal8Bit(qgetenv("KVIROL_DATA_DIR"));
    QString path = own;
    // An empty KVIROL_DATA_DIR counts as unset, so the standard per-user data location is used
    // instead.
    if (path.isEmpty())
        path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Kvirol");
    // cleanPath drops a trailing slash and doubled separators; for example, "/tmp/kv//" gives
    // "/tmp/kv".
    path = QDir::cleanPath(path);
    return path;
}

QString programFolder()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QFileDevice::Permissions privateFolderRights()
{
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
}

QFileDevice::Permissions privateFileRights() { return QFileDevice::ReadOwner | QFileDevice::WriteOwner; }

bool makePrivateFolder(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return true;
    // mkpath makes any missing parents with the default rights, and a failure there shows up as
    // mkdir failing below.
    QDir().mkpath(info.absolutePath());
    // Made private from the start, so no other user ever sees it open.
    return QDir().mkdir(path, privateFolderRights()) || QFileInfo(path).isDir();
}

void keepPrivate(QFileDevice& file) { file.setPermissions(privateFileRights()); }

bool prepareDataFolder(const QString& folder, const QString& templateFolder)
{
    const QFileInfo info(folder);
    // A symbolic link at the path counts as existing, even a dangling one that exists() misses, so
    // nothing is created or copied.
    if (info.exists() || info.isSymLink())
        return false;

    const QString parent = info.absolutePath();
    QDir().mkpath(parent);
    // Created private from the start, so no other user ever sees it open.
    if (!QDir().mkdir(folder, privateFolderRights()))
        return true;
    QCoreApplication::processEvents();

    const QString source = templateFolder + QStringLiteral("/Pref.ini");
    const QString target = folder + QStringLiteral("/Pref.ini");
    if (QFileInfo::exists(source) && QFile::copy(source, target))
        QFile::setPermissions(target, privateFileRights());
    QCoreApplication::processEvents();
    return true;
}

} // namespace kv
