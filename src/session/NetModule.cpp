#include "session/NetModule.h"

#include <QCoreApplication>
#include <QLibrary>

namespace kv {

QStringList DefaultNetModulePaths()
{
    return {QCoreApplication::applicationDirPath() + QStringLiteral("/libkvnet.so"),
            QStringLiteral(KV_SOCKET_MODULE)};
}

void* ResolveNetModuleFunction(const char* symbol, const QStringList& candidates)
{
    for (const QString& path : candidates.isEmpty() ? DefaultNetModulePaths() : candidates) {
        if (path.isEmpty())
            continue;
        // A QLibrary leaves its library loaded when it ends; loading it again
        // later only counts up.
        QLibrary module(path);
        if (const QFunctionPointer f = module.resolve(symbol))
            return reinterpret_cast<void*>(f);
    }
    return nullptr;
}

}  // namespace kv
