#include "session/ServerSession.h"

#include "platform/ServerSocket.h"

#include <QElapsedTimer>

namespace kv {

ServerSession::ServerSession(Globals& g, const Settings& settings, SessionView& view,
                             ServerMessageHandlers& handlers, std::unique_ptr<ServerSocket> socket)
    : connection_(g, state, settings, view, handlers, std::move(socket)),
      dispatcher_(g, state, loginDialog, connection_, handlers, view, &connection_)
{
    connection_.setLoginDialog(&loginDialog);
    connection_.setBatchHandler([this](const QString& batch) { dispatcher_.DispatchServerMessages(batch); });
}

void ServerSession::PauseAnsweringKeepAlives(int ms)
{
    QElapsedTimer clock;
    clock.start();
    // The keep-alives behind the running message in its batch.
    dispatcher_.AnswerWaitingKeepAlives();
    for (;;) {
        for (int n = connection_.TakeWaitingKeepAlives(); n > 0; --n)
            connection_.SaljiS(QString(QChar(ServerDispatcher::kKeepAliveAnswer)));
        const qint64 left = ms - clock.elapsed();
        // Waiting sends the answers; with no time left it only sends them.
        connection_.WaitForData(int(qMax<qint64>(left, 0)));
        if (left <= 0)
            break;
    }
}

}  // namespace kv
