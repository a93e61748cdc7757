/*
 * Makes the real socket from the network module on the first connect and relays its four events to
 * this wrapper's own callbacks. Until a socket exists, the wrapper reports closed, write fails and
 * close does nothing. A module that does not load produces an error event instead.
 */
#include "session/LazyServerSocket.h"

#include "session/NetModule.h"

#include <QThread>
#include <QTimer>

namespace kv {

namespace {

using Factory = ServerSocket* (*)();

Factory loadFactory(const QStringList& candidates)
{
    return reinterpret_cast<Factory>(ResolveNetModuleFunction("kvCreateServerSocket", candidates));
}

}  // namespace

QStringList DefaultSocketModulePaths() { return DefaultNetModulePaths(); }

bool PreloadServerSocketModule(const QStringList& candidates) { return loadFactory(candidates) != nullptr; }

LazyServerSocket::LazyServerSocket(QStringList moduleCandidates) : candidates_(std::move(moduleCandidates)) {}

LazyServerSocket::~LazyServerSocket() = default;

void LazyServerSocket::connectToHost(const QString& host, quint16 port)
{
    // While no socket has been made, each connect looks the module up again, so a later attempt
    // can still succeed.
    if (!real_) {
        const Factory make = loadFactory(candidates_);
        real_.reset(make ? make() : nullptr);
        if (real_) {
            // The wrapper's callback is read when the event fires, not when it is relayed, so
            // handlers set after connecting still receive events.
            real_->onConnect = [this] {
                if (onConnect)
                    onConnect();
            };
            real_->onClose = [this] {
                if (onClose)
                    onClose();
            };
            real_->onError = [this] {
                if (onError)
                    onError();
            };
            real_->onData = [this](const QByteArray& bytes) {
                if (onData)
                    onData(bytes);
            };
        }
    }
    if (real_) {
        real_->connectToHost(host, port);
        return;
    }
    // The error is queued at zero delay so it arrives after connectToHost returns. context_ drops
    // it if this object is destroyed first.
    QTimer::singleShot(0, &context_, [this] {
        if (onError)
            onError();
    });
}

void LazyServerSocket::close()
{
    if (real_)
        real_->close();
}

bool LazyServerSocket::isClosed() const { return !real_ || real_->isClosed(); }

bool LazyServerSocket::write(const QByteArray& bytes) { return real_ && real_->write(bytes); }

void LazyServerSocket::waitForData(int ms)
{
    if (real_)
        real_->waitForData(ms);
    else if (ms > 0)
        QThread::msleep(ulong(ms));
}

}  // namespace kv
