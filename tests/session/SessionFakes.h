#pragma once
// Recording stand-ins for what the session talks to: the socket and the send
// primitives here, the view and the other subsystems' handlers in the tests'
// support.
#include "platform/ServerSocket.h"
#include "support/RecordingSink.h"
#include "support/SessionPortFakes.h"

#include <QStringList>
#include <QThread>

namespace kvtest {

// A socket whose events the test raises; writes are recorded as text.
class FakeSocket final : public kv::ServerSocket {
public:
    void connectToHost(const QString& host, quint16 port) override
    {
        connects << QStringLiteral("%1:%2").arg(host).arg(port);
        closed = false;
    }
    void close() override
    {
        ++closes;
        closed = true;
    }
    bool isClosed() const override { return closed; }
    bool write(const QByteArray& bytes) override
    {
        if (failWrites)
            return false;
        written << bytes;
        return true;
    }
    // A wait delivers the next of `arriving` at once; with none left it
    // waits the time out.
    void waitForData(int ms) override
    {
        ++waits;
        if (!arriving.isEmpty()) {
            const QByteArray bytes = arriving.takeFirst();
            if (onData)
                onData(bytes);
            return;
        }
        QThread::msleep(ulong(qMax(ms, 0)));
    }
    // The requests written, each without its Chr(255), decoded.
    QStringList requests() const;

    QList<QByteArray> arriving;
    int waits = 0;

    QStringList connects;
    QList<QByteArray> written;
    int closes = 0;
    bool closed = true;
    bool failWrites = false;
};

}  // namespace kvtest
