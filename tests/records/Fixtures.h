#pragma once
// The committed hand record fixtures (made by tools/hand-records).
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

namespace kvtest {

// The whole content of a file; empty when it cannot be read.
inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QString recordFixturesDir()
{
    return QDir::cleanPath(assetsDir() + QStringLiteral("/../tests/records/fixtures/Partije"));
}

}  // namespace kvtest
