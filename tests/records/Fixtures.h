#pragma once
// The committed hand record fixtures (made by tools/hand-records).
#include "support/TestSupport.h"

#include <QDir>

namespace kvtest {

inline QString recordFixturesDir()
{
    return QDir::cleanPath(assetsDir() + QStringLiteral("/../tests/records/fixtures/Partije"));
}

}  // namespace kvtest
