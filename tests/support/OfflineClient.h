#pragma once
// A real Client with no server behind it, for the tests of its windows: its
// socket reaches nothing, its connect loop waits on timers that never fire,
// and its tray icon records instead of showing.
#include "app/client/Client.h"
#include "support/ClientFakes.h"
#include "support/TestSupport.h"

#include <memory>

namespace kvtest {

inline std::unique_ptr<kv::Client> MakeOfflineClient(const QString& dataFolder)
{
    kv::ClientOptions o;
    o.dataFolder = dataFolder;
    o.programFolder = assetsDir();
    o.endProgram = [] {};
    o.socket = std::make_unique<OfflineSocket>();
    o.tray = recordingTray(nullptr);
    auto client = std::make_unique<kv::Client>(std::move(o));
    client->server.connection().setManualTimers(true);
    return client;
}

}  // namespace kvtest
