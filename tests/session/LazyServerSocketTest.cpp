// The connection's socket made from its module at the first connect.
#include "session/LazyServerSocket.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

template <typename Done>
bool spinUntil(Done done, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

}  // namespace

// Without a module that loads, a connect fails the way an unreachable server
// does: one error event, after the call has returned; nothing can be written.
TEST(LazyServerSocket, WithoutItsModuleAConnectEndsInOneErrorEvent)
{
    int errors = 0;
    {
        kv::LazyServerSocket socket({QStringLiteral("/nonexistent/libkvnet.so")});
        socket.onError = [&] { ++errors; };
        socket.onConnect = [] { FAIL() << "no module, no connection"; };
        EXPECT_TRUE(socket.isClosed());
        socket.connectToHost(QStringLiteral("127.0.0.1"), 1);
        EXPECT_EQ(errors, 0);  // not from inside the call
        EXPECT_TRUE(spinUntil([&] { return errors > 0; }));
        EXPECT_FALSE(socket.write("x"));
        socket.close();
        EXPECT_TRUE(socket.isClosed());
    }
    // A socket ended with its error still pending raises nothing afterwards.
    {
        kv::LazyServerSocket gone({QStringLiteral("/nonexistent/libkvnet.so")});
        gone.onError = [&] { ++errors; };
        gone.connectToHost(QStringLiteral("127.0.0.1"), 1);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(errors, 1);
}

// With the module the build made, the socket connects, sends and receives,
// and reports the server's close.
TEST(LazyServerSocket, FromItsModuleConnectsSendsReceivesAndSeesTheClose)
{
    ASSERT_TRUE(kv::PreloadServerSocketModule());
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    kv::LazyServerSocket socket;
    bool connected = false, closed = false;
    QByteArray received;
    socket.onConnect = [&] { connected = true; };
    socket.onData = [&](const QByteArray& bytes) { received += bytes; };
    socket.onClose = [&] { closed = true; };
    socket.connectToHost(QStringLiteral("127.0.0.1"), server.serverPort());
    ASSERT_TRUE(spinUntil([&] { return connected && server.hasPendingConnections(); }));
    QTcpSocket* peer = server.nextPendingConnection();
    EXPECT_FALSE(socket.isClosed());
    EXPECT_TRUE(socket.write("ping"));
    ASSERT_TRUE(spinUntil([&] { return peer->bytesAvailable() >= 4; }));
    EXPECT_EQ(peer->readAll(), QByteArray("ping"));
    peer->write("pong");
    ASSERT_TRUE(spinUntil([&] { return received == "pong"; }));
    peer->disconnectFromHost();
    EXPECT_TRUE(spinUntil([&] { return closed; }));
}
