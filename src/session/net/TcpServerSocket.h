#pragma once
// The real socket of the connection to the game server, on Qt Network.
#include "platform/ServerSocket.h"

#include <QObject>

class QTcpSocket;

namespace kv {

class TcpServerSocket final : public QObject, public ServerSocket {
    Q_OBJECT
public:
    explicit TcpServerSocket(QObject* parent = nullptr);
    ~TcpServerSocket() override;

    void connectToHost(const QString& host, quint16 port) override;
    void close() override;
    bool isClosed() const override;
    bool write(const QByteArray& bytes) override;
    void waitForData(int ms) override;

private:
    // The close and error events, raised now or, during a wait, from the
    // event loop.
    void raise(const std::function<void()>& event);

    QTcpSocket* socket_;
    bool closingOurselves_ = false;
    bool waiting_ = false;
};

}  // namespace kv
