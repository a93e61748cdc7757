#include "app/client/Client.h"

#include "platform/DataFolder.h"
#include "session/ServerConfig.h"
#include "session/Settings.h"

namespace kv {

Client::Client(QObject* parent)
    : QObject(parent),
      server(
          g, [this] { return g.window.DataFolder.isEmpty() ? dataFolderPath() : g.window.DataFolder; }, sessionView,
          serverHandlers)
{
}

Client::~Client() = default;

void Client::connectToServer(const QStringList& arguments)
{
    const QString folder = g.window.DataFolder.isEmpty() ? dataFolderPath() : g.window.DataFolder;
    const ServerEndpoint endpoint = ResolveServerEndpoint(Settings(folder), arguments);
    server.state.ServerAddress = endpoint.address;
    server.state.ServerPort = endpoint.port;
    server.connection().StartServerConnection();
}

}  // namespace kv
