#include "session/net/TcpServerSocket.h"

#include <QTcpSocket>

namespace kv {

TcpServerSocket::TcpServerSocket(QObject* parent) : QObject(parent), socket_(new QTcpSocket(this))
{
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket_, &QTcpSocket::connected, this, [this] {
        if (onConnect)
            onConnect();
    });
    connect(socket_, &QTcpSocket::readyRead, this, [this] {
        const QByteArray bytes = socket_->readAll();
        if (!bytes.isEmpty() && onData)
            onData(bytes);
    });
    connect(socket_, &QTcpSocket::disconnected, this, [this] {
        if (!closingOurselves_ && onClose)
            onClose();
    });
    connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // The server's own close is reported once, as the Close event.
        if (error == QAbstractSocket::RemoteHostClosedError || closingOurselves_)
            return;
        if (onError)
            onError();
    });
}

TcpServerSocket::~TcpServerSocket()
{
    closingOurselves_ = true;
    socket_->abort();
}

void TcpServerSocket::connectToHost(const QString& host, quint16 port)
{
    if (socket_->state() != QAbstractSocket::UnconnectedState)
        close();
    socket_->connectToHost(host, port);
}

void TcpServerSocket::close()
{
    // What was written last still goes out as far as the system takes it.
    if (socket_->state() == QAbstractSocket::ConnectedState)
        socket_->flush();
    closingOurselves_ = true;
    socket_->abort();
    closingOurselves_ = false;
}

bool TcpServerSocket::isClosed() const { return socket_->state() == QAbstractSocket::UnconnectedState; }

bool TcpServerSocket::write(const QByteArray& bytes)
{
    if (socket_->state() != QAbstractSocket::ConnectedState)
        return false;
    return socket_->write(bytes) == bytes.size();
}

}  // namespace kv
