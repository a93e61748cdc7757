// End to end over loopback: clients log in to the practice server, receive
// the welcome, lose the connection when the server closes it, and log in
// again on their own.
#include "app/client/Client.h"
#include "practice-server/lib/PracticeServer.h"
#include "protocol/Codecs.h"
#include "state/Globals.h"
#include "session/ServerSession.h"
#include "session/Settings.h"
#include "support/MessageBoxRecorder.h"
#include "support/SessionPortFakes.h"
#include "support/TestSupport.h"
#include "support/TestSettings.h"

#include <gtest/gtest.h>

namespace {

using kv::practice::PracticeOptions;
using kv::practice::PracticeServer;

class LoginE2ETest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PracticeOptions o;
        o.port = 0;  // a free port
        o.club = false;  // the welcome alone, with the member in its list
        o.pingIntervalMs = 200;
        // A ping every 200 ms, but as long as a busy machine needs for the reply.
        o.replyAllowanceMs = kvtest::scaledMs(10000);
        server = std::make_unique<PracticeServer>(o);
        server->setLog([this](const QString& line) { log << line; });
        server->accounts().add({QStringLiteral("Pera"), QStringLiteral("tajna12"), QStringLiteral("2")});
        ASSERT_TRUE(server->listen());
    }
    void storeCredentials(const QString& folder, const QString& name, const QString& password)
    {
        kvtest::TestSettings s(folder);
        s.WriteIniValue(QStringLiteral("Pref"), QStringLiteral("KorIme"), name);
        s.WriteIniValue(QStringLiteral("Pref"), QStringLiteral("Lozinka"), kv::ScramblePassword(password));
    }
    QString serverOption() const { return QStringLiteral("--server=127.0.0.1:%1").arg(server->port()); }

    std::unique_ptr<PracticeServer> server;
    QStringList log;
};

// The welcome as the session hands it over.
struct WelcomeRecorder final : kvtest::RecordingHandlers {
    QStringList welcomes;
    void ShowWelcome(const QString& payload) override { welcomes << payload; }
};

TEST_F(LoginE2ETest, SessionLogsInReceivesTheWelcomeAndLogsInAgainAfterTheServerCloses)
{
    kvtest::ScratchDir dir;
    storeCredentials(dir.path(), QStringLiteral("Pera"), QStringLiteral("tajna12"));
    kv::Globals g;
    kvtest::RecordingSessionView view;
    WelcomeRecorder handlers;
    kvtest::TestSettings settings(dir.path());
    kv::ServerSession session(g, settings, view, handlers);
    session.state.ServerAddress = QStringLiteral("127.0.0.1");
    session.state.ServerPort = server->port();

    session.connection().StartServerConnection();
    ASSERT_TRUE(kvtest::waitUntil([&] { return !handlers.welcomes.isEmpty(); })) << log.join('\n').toStdString();
    EXPECT_TRUE(g.session.IsConnected);
    EXPECT_EQ(g.session.UserName, "Pera");
    EXPECT_EQ(g.session.JudgeLevel, "2");
    const QStringList parts = handlers.welcomes.at(0).split(kv::ListSeparator());
    ASSERT_EQ(parts.size(), 5);
    EXPECT_TRUE(parts.at(2).contains(QStringLiteral("Pera")));

    // Stays connected through several keep-alive rounds.
    EXPECT_TRUE(kvtest::waitUntil([&] { return server->received().count(QStringLiteral("K")) >= 3; }))
        << log.join('\n').toStdString();
    EXPECT_TRUE(g.session.IsConnected);
    EXPECT_EQ(server->connectionCount(), 1);

    server->closeAllConnections();
    ASSERT_TRUE(kvtest::waitUntil([&] { return handlers.welcomes.size() == 2; })) << log.join('\n').toStdString();
    EXPECT_TRUE(g.session.IsConnected);
    EXPECT_TRUE(g.session.AwaitingReconnect);  // cleared by the welcome's own handler
    EXPECT_EQ(server->loginCount(), 2);
}

TEST_F(LoginE2ETest, ClientLogsInWithStoredCredentialsAndReconnects)
{
    kvtest::ScratchDir dir;
    storeCredentials(dir.path(), QStringLiteral("Pera"), QStringLiteral("tajna12"));
    kv::ClientOptions options;
    options.dataFolder = dir.path();
    options.endProgram = [] {};
    QStringList boxes;
    options.messageBoxes = std::make_unique<kvtest::MessageBoxRecorder>(&boxes);
    kv::Client client(std::move(options));

    client.connectToServer({QStringLiteral("kvirol"), serverOption()});
    ASSERT_TRUE(kvtest::waitUntil([&] { return server->loginCount() == 1 && client.g.session.JudgeLevel == "2"; }))
        << log.join('\n').toStdString();
    EXPECT_TRUE(client.g.session.IsConnected);

    client.F9().Timer1Enabled = true;  // as the welcome leaves it
    server->closeAllConnections();
    ASSERT_TRUE(kvtest::waitUntil([&] { return server->loginCount() == 2; })) << log.join('\n').toStdString();
    // The loss stopped the lobby's timer; the welcome of the new login
    // clears the wait and starts it again.
    EXPECT_TRUE(kvtest::waitUntil([&] { return !client.g.session.AwaitingReconnect; }));
    EXPECT_TRUE(client.F9().Timer1Enabled);
    EXPECT_TRUE(kvtest::waitUntil([&] { return client.g.session.IsConnected; }));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(LoginE2ETest, FirstContactBringsTheLoginDialogRequest)
{
    kvtest::ScratchDir dir;
    kv::ClientOptions options;
    options.dataFolder = dir.path();
    options.endProgram = [] {};
    options.messageBoxes = std::make_unique<kvtest::MessageBoxRecorder>();
    kv::Client client(std::move(options));
    client.connectToServer({serverOption()});
    ASSERT_TRUE(kvtest::waitUntil([&] { return client.server.loginDialog.Shown; })) << log.join('\n').toStdString();
    EXPECT_TRUE(server->received().contains(QStringLiteral("O")));
    EXPECT_EQ(server->loginCount(), 0);
}

TEST_F(LoginE2ETest, NoServerEndsWithTheMessageBoxAfterTwelveTicks)
{
    const quint16 port = server->port();
    server.reset();  // nothing listens there any more
    kvtest::ScratchDir dir;
    int quits = 0;
    kv::ClientOptions options;
    options.dataFolder = dir.path();
    options.endProgram = [&] { ++quits; };  // the orderly exit ends here
    QStringList boxes;
    options.messageBoxes = std::make_unique<kvtest::MessageBoxRecorder>(&boxes);
    kv::Client client(std::move(options));
    client.connectToServer({QStringLiteral("--server=127.0.0.1:%1").arg(port)});
    ASSERT_TRUE(kvtest::waitUntil([&] { return quits == 1; }, 8000));
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Ne može se uspostaviti konekcija sa Serverom. Pokušajte kasnije...")});
    EXPECT_EQ(client.server.state.ConnectTicks, 12);
}

}  // namespace
