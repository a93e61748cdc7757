#pragma once
// The practice server in a test: started on a free loopback port with a few
// members, and members driven over raw sockets.
#include "platform/Text.h"
#include "practice-server/lib/PracticeServer.h"
#include "session/LoginRequest.h"
#include "support/TestSupport.h"

#include <QTcpSocket>
#include <cstdio>
#include <memory>

namespace kvtest {

inline const QString kMemberPassword = QStringLiteral("tajna12");

// A listening practice server (no keep-alive pings) whose members are
// `names`, each with kMemberPassword. KV_PRACTICE_LOG=1 shows its log.
inline std::unique_ptr<kv::practice::PracticeServer> startPracticeServer(kv::practice::PracticeOptions o,
                                                                         const QStringList& names)
{
    o.port = 0;
    o.pingIntervalMs = 0;
    auto server = std::make_unique<kv::practice::PracticeServer>(o);
    server->setLog([](const QString& line) {
        if (qEnvironmentVariableIsSet("KV_PRACTICE_LOG"))
            std::fprintf(stderr, "%s\n", qPrintable(line));
    });
    for (const QString& name : names)
        server->accounts().add({name, kMemberPassword, QStringLiteral("0"), QString()});
    if (!server->listen())
        return nullptr;
    return server;
}

// A member of the practice server driven over a raw socket: it logs in, sends
// messages and collects every message it receives, in order.
class RawMember {
public:
    RawMember(quint16 port, const QString& name, const QString& password = kMemberPassword, bool invisible = false)
        : name_(name)
    {
        socket_.connectToHost(QStringLiteral("127.0.0.1"), port);
        kv::LoginRequestFields f;
        f.UserName = name;
        f.UserPassword = password;
        f.MachineId = QStringLiteral("0123456789");
        f.InvisibleLogin = invisible ? QStringLiteral("1") : QStringLiteral("0");
        if (waitUntil([&] { return socket_.state() == QAbstractSocket::ConnectedState; }))
            send(kv::BuildLoginRequest(f));
    }
    const QString& name() const { return name_; }
    void send(const QString& message) { socket_.write(kv::encodeCp1250(message + kv::MsgEnd())); }
    // Closes the connection at once, with what was sent so far written out
    // and nothing waited for.
    void close()
    {
        socket_.flush();
        socket_.disconnectFromHost();
    }

    // Every message received so far, without its Chr(255).
    const QStringList& all()
    {
        pump();
        return messages_;
    }
    // Waits until a message for which `match` holds arrives after position
    // `from`; returns its index, -1 after `ms`.
    template <typename F>
    int waitFor(F match, int from = 0, int ms = 5000)
    {
        int found = -1;
        waitUntil(
            [&] {
                pump();
                for (int i = from; i < messages_.size(); ++i)
                    if (match(messages_.at(i))) {
                        found = i;
                        return true;
                    }
                return false;
            },
            ms);
        return found;
    }
    int waitForKind(const QString& prefix, int from = 0, int ms = 5000)
    {
        return waitFor([&](const QString& m) { return m.startsWith(prefix); }, from, ms);
    }
    int count(const QString& prefix)
    {
        pump();
        int n = 0;
        for (const QString& m : messages_)
            n += m.startsWith(prefix) ? 1 : 0;
        return n;
    }
    bool loggedIn() { return waitForKind(QStringLiteral("3")) >= 0; }

private:
    void pump()
    {
        buffer_ += kv::decodeCp1250(socket_.readAll());
        for (qsizetype end = buffer_.indexOf(kv::MsgEnd()); end >= 0; end = buffer_.indexOf(kv::MsgEnd())) {
            messages_ << buffer_.left(end);
            buffer_.remove(0, end + 1);
        }
    }

    QString name_;
    QTcpSocket socket_;
    QString buffer_;
    QStringList messages_;
};

}  // namespace kvtest
