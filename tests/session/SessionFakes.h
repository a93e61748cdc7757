#pragma once
// Recording stand-ins for what the session talks to: the socket and the send
// primitives here, the view and the other subsystems' handlers in the tests'
// support.
#include "platform/ServerSocket.h"
#include "support/RecordingSink.h"
#include "support/SessionPortFakes.h"

#include <QStringList>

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
    // The requests written, each without its Chr(255), decoded.
    QStringList requests() const;

    QStringList connects;
    QList<QByteArray> written;
    int closes = 0;
    bool closed = true;
    bool failWrites = false;
};

}  // namespace kvtest
