// A server that accepts the connection and never answers the login does not
// keep the member waiting for ever: ten ticks of the login's watch without a
// word from it end the attempt with the failed connection's box and the
// orderly end, after a start from the start window and after a "!" start
// alike. The ticks are shortened; the server is a bare listening socket.
#include "ClientE2EFixture.h"
#include "app/client/Client.h"
#include "session/LazyServerSocket.h"
#include "session/ServerSession.h"
#include "session/Settings.h"
#include "session/ui/Form2.h"
#include "support/MessageBoxRecorder.h"
#include "support/TestSupport.h"
#include "support/TestSettings.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

// Accepts every connection and keeps what it reads; writes nothing.
class SilentServer {
public:
    SilentServer()
    {
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                ++accepted;
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { received += s->readAll(); });
            }
        });
    }
    bool listen() { return server_.listen(QHostAddress::LocalHost, 0); }
    quint16 port() const { return server_.serverPort(); }

    int accepted = 0;
    QByteArray received;

private:
    QTcpServer server_;
};

// The "!" start connects to port 10000 of this machine, which other programs
// of the test machine may hold: this socket tells where the client sent it
// and connects to the silent server instead.
class RedirectedSocket final : public kv::ServerSocket {
public:
    RedirectedSocket(quint16 port, QString* asked) : port_(port), asked_(asked)
    {
        inner_.onConnect = [this] { raise(onConnect); };
        inner_.onClose = [this] { raise(onClose); };
        inner_.onError = [this] { raise(onError); };
        inner_.onData = [this](const QByteArray& bytes) {
            if (onData)
                onData(bytes);
        };
    }
    void connectToHost(const QString& host, quint16 port) override
    {
        *asked_ = QStringLiteral("%1:%2").arg(host).arg(port);
        inner_.connectToHost(QStringLiteral("127.0.0.1"), port_);
    }
    void close() override { inner_.close(); }
    bool isClosed() const override { return inner_.isClosed(); }
    bool write(const QByteArray& bytes) override { return inner_.write(bytes); }
    void waitForData(int ms) override { inner_.waitForData(ms); }

private:
    static void raise(const std::function<void()>& event)
    {
        if (event)
            event();
    }
    kv::LazyServerSocket inner_;
    quint16 port_;
    QString* asked_;
};

class SilentServerE2E : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen());
        folder = scratch.file(QStringLiteral("Kvirol"));
        QDir().mkpath(folder);
        kvtest::TestSettings s(folder);
        s.WriteIniValue(QStringLiteral("Pref"), QStringLiteral("KorIme"), QStringLiteral("Pera"));
        s.WriteIniValue(QStringLiteral("Pref"), QStringLiteral("Lozinka"), kv::ScramblePassword(QStringLiteral("tajna12")));
    }

    // A client started as a member starts it: the start window's OK, or the
    // start argument `commandLine`, which confirms it at once.
    std::unique_ptr<kv::Client> start(const QString& commandLine, std::unique_ptr<kv::ServerSocket> socket = {})
    {
        kv::ClientOptions o;
        o.dataFolder = folder;
        o.programFolder = kvtest::assetsDir();
        o.arguments = QStringList{QStringLiteral("kvirol"), QStringLiteral("--server=127.0.0.1:%1").arg(server.port())};
        o.tray = [this](kv::TrayIconClicks& clicks) { return std::make_unique<kvtest::Balloons>(clicks, &balloons); };
        o.urlOpener = std::make_unique<kvtest::NoBrowser>();
        o.endProgram = [this] { ++ends; };
        o.messageBoxes = std::make_unique<kvtest::MessageBoxRecorder>(&boxes);
        o.socket = std::move(socket);
        auto client = std::make_unique<kv::Client>(std::move(o));
        // Ticks of 100 ms instead of 5 s: the login goes out (within the
        // connect loop's 300 ms) well before the tenth.
        client->server.connection().setLoginWatchInterval(100);
        kv::Form2* window = client->showStartWindow(commandLine);
        if (commandLine.isEmpty())
            window->model().Command1_MouseUp(Qt::LeftButton);
        return client;
    }

    // The login went out, nothing came back, and the watch gave up.
    void expectGivenUp(kv::Client& client)
    {
        ASSERT_TRUE(kvtest::waitUntil([&] { return ends == 1; }, 10000)) << server.received.toStdString();
        EXPECT_EQ(server.accepted, 1);
        EXPECT_TRUE(server.received.startsWith('~')) << server.received.toStdString();
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Ne može se uspostaviti konekcija sa Serverom. Pokušajte kasnije...")});
        EXPECT_FALSE(client.g.session.IsConnected);
        EXPECT_EQ(client.g.lobby.ServerSilenceTicks, 10);
        EXPECT_FALSE(client.server.connection().timerLoginWatchEnabled());
    }

    kvtest::ScratchDir scratch;
    QString folder;
    SilentServer server;
    QStringList boxes, balloons;
    int ends = 0;
};

TEST_F(SilentServerE2E, ALoginThatIsNeverAnsweredEndsAfterTenTicks)
{
    auto client = start(QString());
    ASSERT_NO_FATAL_FAILURE(expectGivenUp(*client));
    EXPECT_EQ(client->server.connection().remotePort(), server.port());
}

TEST_F(SilentServerE2E, AfterABangStartTooTheLoginIsOwedAtOnce)
{
    QString asked;
    auto client = start(QStringLiteral("!Pera"), std::make_unique<RedirectedSocket>(server.port(), &asked));
    ASSERT_NO_FATAL_FAILURE(expectGivenUp(*client));
    EXPECT_EQ(asked, QStringLiteral("127.0.0.1:10000"));
    EXPECT_EQ(client->g.session.CommandLineText, QStringLiteral("!Pera"));
}

}  // namespace
