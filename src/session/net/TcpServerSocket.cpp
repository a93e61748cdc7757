#include "session/net/TcpServerSocket.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTcpSocket>
#include <QTimer>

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
        if (!closingOurselves_)
            raise(onClose);
    });
    connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // The server's own close is reported once, as the Close event; a wait
        // of our own that ends without data is no error of the connection.
        if (error == QAbstractSocket::RemoteHostClosedError || closingOurselves_
            || (waiting_ && error == QAbstractSocket::SocketTimeoutError))
            return;
        raise(onError);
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

void TcpServerSocket::raise(const std::function<void()>& event)
{
    if (!waiting_) {
        if (event)
            event();
        return;
    }
    // The member of the event is read when it runs: the owner may have
    // replaced or cleared it by then.
    const bool close = &event == &onClose;
    QTimer::singleShot(0, this, [this, close] {
        if (const auto& e = close ? onClose : onError)
            e();
    });
}

void TcpServerSocket::waitForData(int ms)
{
    QElapsedTimer clock;
    clock.start();
    if (socket_->state() == QAbstractSocket::ConnectedState) {
        waiting_ = true;
        socket_->flush();
        // Inside the socket's own readyRead (a handler that pauses) the
        // socket does not emit readyRead again: what the wait received is
        // read here.
        const bool arrived = socket_->waitForReadyRead(qMax(ms, 0));
        const QByteArray bytes = socket_->readAll();
        waiting_ = false;
        if (!bytes.isEmpty() && onData)
            onData(bytes);
        if (arrived)
            return;
    }
    if (const qint64 left = ms - clock.elapsed(); left > 0)
        QThread::msleep(ulong(left));
}

bool TcpServerSocket::isClosed() const { return socket_->state() == QAbstractSocket::UnconnectedState; }

bool TcpServerSocket::write(const QByteArray& bytes)
{
    if (socket_->state() != QAbstractSocket::ConnectedState)
        return false;
    return socket_->write(bytes) == bytes.size();
}

}  // namespace kv
