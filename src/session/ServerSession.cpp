#include "session/ServerSession.h"

#include "platform/ServerSocket.h"

namespace kv {

ServerSession::ServerSession(Globals& g, std::function<QString()> dataFolder, SessionView& view,
                             ServerMessageHandlers& handlers, std::unique_ptr<ServerSocket> socket)
    : connection_(g, state, std::move(dataFolder), view, handlers, std::move(socket)),
      dispatcher_(g, state, loginDialog, connection_, handlers, view, &connection_)
{
    connection_.setLoginDialog(&loginDialog);
    connection_.setBatchHandler([this](const QString& batch) { dispatcher_.DispatchServerMessages(batch); });
}

}  // namespace kv
