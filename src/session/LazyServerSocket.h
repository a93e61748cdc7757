#pragma once
// The connection's socket, made from the socket module when it is first
// needed (or loaded ahead once the first window is shown): Qt Network and
// the libraries under it stay out of the program's start.
#include "platform/ServerSocket.h"

#include <QObject>
#include <QStringList>

#include <memory>

namespace kv {

class LazyServerSocket final : public ServerSocket {
public:
    // `moduleCandidates`: paths of the module, tried in turn; empty: beside
    // the program, then where the build made it.
    explicit LazyServerSocket(QStringList moduleCandidates = {});
    ~LazyServerSocket() override;

    // Connecting makes the real socket. Without a module that loads, the
    // attempt fails as a connection does: the error event follows.
    void connectToHost(const QString& host, quint16 port) override;
    void close() override;
    bool isClosed() const override;
    bool write(const QByteArray& bytes) override;
    void waitForData(int ms) override;

private:
    QStringList candidates_;
    std::unique_ptr<ServerSocket> real_;
    QObject context_;  // ends a pending error event with the socket
};

// The paths the socket module is looked for at when none are given.
QStringList DefaultSocketModulePaths();

// Loads the socket module (the network module, which has the web fetcher
// too) now and keeps it loaded for the run; true when it is there. Later
// sockets and fetchers are made from it without a wait.
bool PreloadServerSocketModule(const QStringList& candidates = DefaultSocketModulePaths());

}  // namespace kv
