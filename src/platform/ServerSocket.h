#pragma once
// The one TCP connection to the game server, as the connection sees it:
// connect, close, write, and four events. Behind an interface so that tests
// drive the events themselves, and so that the real socket (with Qt Network
// under it) lives in a module the program loads after its first window.
#include <QByteArray>
#include <QString>
#include <functional>

namespace kv {

class ServerSocket {
public:
    virtual ~ServerSocket() = default;
    virtual void connectToHost(const QString& host, quint16 port) = 0;
    // Closes the connection; the Close event is not raised for a close of
    // our own, only when the server ends the connection.
    virtual void close() = 0;
    virtual bool isClosed() const = 0;
    // False when the bytes could not be written.
    virtual bool write(const QByteArray& bytes) = 0;
    // Sends what was written and waits up to `ms` for data from the server,
    // handling nothing but this socket: onData runs for what arrives, while
    // the close and error events wait for the event loop. Returns at the
    // first data; without a connection it only waits.
    virtual void waitForData(int ms) = 0;

    std::function<void()> onConnect;
    std::function<void()> onClose;
    std::function<void()> onError;
    std::function<void(const QByteArray&)> onData;
};

}  // namespace kv
