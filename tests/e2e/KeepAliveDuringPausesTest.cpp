// The server's keep-alive is answered while the client pauses (ten lobby
// flashes hold it 3.2 s) and after any single message within the size cap:
// a real client against the practice server over loopback.
#include "app/client/Client.h"
#include "platform/Text.h"
#include "practice-server/lib/PracticeServer.h"
#include "protocol/MessageFramer.h"
#include "reports/ReportPanes.h"
#include "session/Settings.h"
#include "support/MessageBoxRecorder.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

using kv::practice::PracticeOptions;
using kv::practice::PracticeServer;

// The time the keep-alive's answer may take. The goal is 100 ms in the
// plain build; a build with the sanitizers runs several times slower, and a
// busy machine adds its own delays.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kBudgetMs = 1500;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr qint64 kBudgetMs = 1500;
#else
constexpr qint64 kBudgetMs = 300;
#endif
#else
constexpr qint64 kBudgetMs = 300;
#endif

class KeepAliveDuringPauses : public ::testing::Test {
protected:
    void SetUp() override
    {
        PracticeOptions o;
        o.port = 0;
        o.pingIntervalMs = 0;  // the test sends the keep-alives
        server = std::make_unique<PracticeServer>(o);
        server->accounts().add({QStringLiteral("Pera"), QStringLiteral("tajna12"), QStringLiteral("0")});
        ASSERT_TRUE(server->listen());
        {
            kv::Settings s(dir.path());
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
            {QStringLiteral("kvirol"), QStringLiteral("--server=127.0.0.1:%1").arg(server->port())});
        ASSERT_TRUE(kvtest::waitUntil([&] { return server->loginCount() == 1 && client->g.session.IsConnected; }));
        kvtest::spinEventsFor(100);
    }

    int answers() const { return int(server->received().count(QStringLiteral("K"))); }

    // Sends `messages`, each as the server sends it, then a keep-alive; the
    // time from the keep-alive to its answer, -1 when none came.
    qint64 keepAliveAfter(const QStringList& messages)
    {
        const int before = answers();
        for (const QString& m : messages)
            server->sendTo(QStringLiteral("Pera"), m);
        QElapsedTimer t;
        t.start();
        server->sendTo(QStringLiteral("Pera"), QStringLiteral("M"));
        if (!kvtest::waitUntil([&] { return answers() > before; }, 30000))
            return -1;
        return t.elapsed();
    }

    kvtest::ScratchDir dir;
    std::unique_ptr<PracticeServer> server;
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
    EXPECT_LT(answered, kBudgetMs);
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
    const qsizetype cap = kv::kMaxIncomingMessage - 16;
    auto filled = [cap](const QString& head, const QString& record) {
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
        {"AN", filled(QStringLiteral("AN") + name + QStringLiteral("x"), QString(kv::ListSeparator()))},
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
        EXPECT_LT(answered, kBudgetMs);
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
