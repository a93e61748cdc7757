// The server's keep-alive is answered while the client pauses (ten lobby
// flashes hold it 3.2 s) and after any single message within the size cap:
// a real client against the practice server over loopback.
#include "app/client/Client.h"
#include "platform/Text.h"
#include "practice-server/lib/PracticeServer.h"
#include "protocol/Codecs.h"
#include "protocol/MessageFramer.h"
#include "reports/ReportPanes.h"
#include "session/Settings.h"
#include "support/MessageBoxRecorder.h"
#include "support/TestSupport.h"
#include "support/TestSettings.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

using kv::practice::PracticeOptions;
using kv::practice::PracticeServer;

// The time the keep-alive's answer may take during pauses, and after a
// message as large as a message may be. The goals are 100 ms in the plain
// build; a build with the sanitizers runs several times slower, and a busy
// machine adds its own delays. The pauses' budget stays far below the 3.2 s
// that ten flashes pause; a report's budget below the minutes a report took
// when every row drew the whole grid again.
#if defined(__SANITIZE_ADDRESS__)
#define KV_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV_TEST_SANITIZED 1
#endif
#endif
#ifdef KV_TEST_SANITIZED
constexpr qint64 kPauseBudgetMs = 1500;
constexpr qint64 kMessageBudgetMs = 30000;
#else
constexpr qint64 kPauseBudgetMs = 300;
constexpr qint64 kMessageBudgetMs = 5000;
#endif

// The practice server on a thread of its own: while the client pauses, its
// thread waits, and the server must still take the answer and time it.
class ServerThread {
public:
    ServerThread()
    {
        context_.moveToThread(&thread_);
        thread_.start();
        run([this] {
            PracticeOptions o;
            o.port = 0;
            o.pingIntervalMs = 0;  // the test sends the keep-alives
            server_ = std::make_unique<PracticeServer>(o);
            server_->accounts().add({QStringLiteral("Pera"), QStringLiteral("tajna12"), QStringLiteral("0"), {}});
            if (server_->listen())
                port_ = server_->port();
        });
    }
    ~ServerThread()
    {
        run([this] {
            qDeleteAll(context_.children());
            server_.reset();
        });
        thread_.quit();
        thread_.wait();
    }
    quint16 port() const { return port_; }
    int logins()
    {
        int n = 0;
        run([&] { n = server_->loginCount(); });
        return n;
    }
    int answers()
    {
        int n = 0;
        run([&] { n = int(server_->received().count(QStringLiteral("K"))); });
        return n;
    }
    // Sends `messages`, then a keep-alive, and times on the server's side
    // the wait for its answer: answeredAfter() turns from -1 to the ms.
    void sendThenKeepAlive(const QStringList& messages)
    {
        answeredAfter_ = -1;
        run([this, messages] {
            const qsizetype before = server_->received().count(QStringLiteral("K"));
            for (const QString& m : messages)
                server_->sendTo(QStringLiteral("Pera"), m);
            auto clock = std::make_shared<QElapsedTimer>();
            clock->start();
            server_->sendTo(QStringLiteral("Pera"), QStringLiteral("M"));
            auto* poll = new QTimer(&context_);
            poll->setInterval(1);
            QObject::connect(poll, &QTimer::timeout, poll, [this, poll, clock, before] {
                if (server_->received().count(QStringLiteral("K")) > before) {
                    answeredAfter_ = clock->elapsed();
                    poll->deleteLater();
                }
            });
            poll->start();
        });
    }
    qint64 answeredAfter() const { return answeredAfter_; }

private:
    void run(const std::function<void()>& f) { QMetaObject::invokeMethod(&context_, f, Qt::BlockingQueuedConnection); }

    QThread thread_;
    QObject context_;
    std::unique_ptr<PracticeServer> server_;
    quint16 port_ = 0;
    std::atomic<qint64> answeredAfter_{-1};
};

class KeepAliveDuringPauses : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(server.port(), 0);
        {
            kvtest::TestSettings s(dir.path());
            s.WriteIniValue(QStringLiteral("Pref"), QStringLiteral("KorIme"), QStringLiteral("Pera"));
            s.WriteIniValue(QStringLiteral("Pref"), QStringLiteral("Lozinka"),
                            kv::ScramblePassword(QStringLiteral("tajna12")));
        }
        kv::ClientOptions options;
        options.dataFolder = dir.path();
        options.endProgram = [] {};
        options.messageBoxes = std::make_unique<kvtest::MessageBoxRecorder>();
        client = std::make_unique<kv::Client>(std::move(options));
        client->connectToServer(
            {QStringLiteral("kvirol"), QStringLiteral("--server=127.0.0.1:%1").arg(server.port())});
        ASSERT_TRUE(kvtest::waitUntil([&] { return server.logins() == 1 && client->g.session.IsConnected; }));
        kvtest::spinEventsFor(100);
    }

    // Sends `messages`, then a keep-alive; the time to its answer as the
    // server saw it, -1 when none came.
    qint64 keepAliveAfter(const QStringList& messages)
    {
        server.sendThenKeepAlive(messages);
        if (!kvtest::waitUntil([&] { return server.answeredAfter() >= 0; }, 30000))
            return -1;
        return server.answeredAfter();
    }
    int answers() { return server.answers(); }

    ServerThread server;
    kvtest::ScratchDir dir;
    std::unique_ptr<kv::Client> client;
};

TEST_F(KeepAliveDuringPauses, TenLobbyFlashesDoNotHoldTheAnswer)
{
    ASSERT_GE(keepAliveAfter({}), 0);
    // Each flash pauses 320 ms: the answer must not wait the 3.2 s out.
    QStringList flashes;
    for (int i = 0; i < 10; ++i)
        flashes << QStringLiteral("U");
    const qint64 answered = keepAliveAfter(flashes);
    std::printf("ten lobby flashes: the keep-alive answered after %lld ms\n", static_cast<long long>(answered));
    ASSERT_GE(answered, 0);
    EXPECT_LT(answered, kPauseBudgetMs);
    // Answered once, and the messages held behind the pauses are all handled
    // afterwards, in their order: a second keep-alive is answered after them.
    const int after = answers();
    kvtest::spinEventsFor(200);
    EXPECT_EQ(answers(), after) << "a keep-alive answered twice";
    EXPECT_GE(keepAliveAfter({}), 0);
    EXPECT_TRUE(client->g.session.IsConnected);
}

// Reports and notices as large as a message may be, each followed by a
// keep-alive: none holds the client up, and each pane keeps its bound.
TEST_F(KeepAliveDuringPauses, AnyMessageWithinTheCapIsFollowedByAQuickAnswer)
{
    constexpr qsizetype cap = kv::kMaxIncomingMessage - 16;
    auto filled = [](const QString& head, const QString& record) {
        QString m = head;
        while (m.size() + record.size() <= cap)
            m += record;
        return m;
    };
    const QString name = QStringLiteral("Pera      ");
    const struct {
        const char* what;
        QString message;
    } cases[] = {
        // The top days and the top ratings: a grid row per record.
        {"q4", filled(QStringLiteral("q4"), QStringLiteral("2612011234"))},
        {"qA", filled(QStringLiteral("qA"), QStringLiteral("Mika      1234"))},
        {":4", filled(QStringLiteral(":4"), QStringLiteral("2612011234"))},
        // A member's interrupted games: an info pane line per separator.
        {"AN", filled(QStringLiteral("AN") + name + QStringLiteral("x"), QStringLiteral("1") + kv::ListSeparator())},
        // A notice of one unbroken word.
        {"8", filled(QStringLiteral("80"), QStringLiteral("y"))},
    };
    ASSERT_GE(keepAliveAfter({}), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LE(c.message.size(), kv::kMaxIncomingMessage);
        const qint64 answered = keepAliveAfter({c.message});
        std::printf("%s of %lld characters: the keep-alive answered after %lld ms\n", c.what,
                    static_cast<long long>(c.message.size()), static_cast<long long>(answered));
        ASSERT_GE(answered, 0);
        EXPECT_LT(answered, kMessageBudgetMs);
        EXPECT_TRUE(client->g.session.IsConnected);
    }
    // The info pane kept its bound, its latest lines after the cut line.
    const kv::InfoPaneState& info = client->reportPanes.info();
    EXPECT_LE(info.lines.size(), kv::kInfoPaneMaxLines);
    EXPECT_GT(info.lines.size(), kv::kInfoPaneMaxLines * 9 / 10);
    ASSERT_FALSE(info.lines.isEmpty());
    EXPECT_EQ(info.lines.first(), kv::ReportPanes::InfoCutLine());
    // The grid holds every row of the last top list.
    const int rows = int((cases[2].message.size() - 2) / 10);
    EXPECT_EQ(client->reportPanes.grid().rows.size(), rows + 1);
}

}  // namespace
