#pragma once
// The client's data folder: settings, saved games and chat excerpts of one
// user. It lives in $XDG_DATA_HOME/Kvirol (usually ~/.local/share/Kvirol)
// unless KVIROL_DATA_DIR names another folder (the tests always do).
#include <QFileDevice>
#include <QString>

namespace kv {

// The rights of everything the client makes in its data folder, which are
// the data folder's own: the user's alone (folders 0700, files 0600).
QFileDevice::Permissions privateFolderRights();
QFileDevice::Permissions privateFileRights();

// Makes the folder `path` with the private rights, unless it exists (an
// existing folder is left as it is). Its parent must exist or is made with
// the usual rights. False when the folder is not there afterwards.
bool makePrivateFolder(const QString& path);

// Gives an open file (a QFile, or a QSaveFile before its commit) the private
// rights, whatever the process's file mode creation mask let it have.
void keepPrivate(QFileDevice& file);

// The data folder's path, without a trailing slash. Nothing is created.
QString dataFolderPath();

// The folder of the running program, where pictures, sounds and the
// settings template lie.
QString programFolder();

// Prepares the data folder at start-up. When `folder` does not exist yet it
// is created (mode 0700) and the template "Pref.ini" of `templateFolder`, if
// there is one, is copied into it (mode 0600). An existing folder is left
// alone, also when it holds no settings file. Returns true when this was the
// first run (the folder was missing); a failed creation or copy is not an
// error here: every setting then reads empty and takes its default.
bool prepareDataFolder(const QString& folder, const QString& templateFolder);

} // namespace kv
