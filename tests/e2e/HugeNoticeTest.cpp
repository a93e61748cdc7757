// A server message of a megabyte of unbroken text must not hold the client
// up: it is dropped whole, and the keep-alive after it is answered at once.
// A long notice within the limit is shown, wrapped in the lobby's chat pane.
// The time to the answer is the processor time the process spends on it, so
// a busy machine does not stretch it.
#include "app/client/Client.h"
#include "lobby/ui/F9.h"
#include "practice-server/lib/PracticeServer.h"
#include "protocol/Codecs.h"
#include "protocol/MessageFramer.h"
#include "session/Settings.h"
#include "shell/ChatLines.h"
#include "support/MessageBoxRecorder.h"
#include "support/TestSupport.h"
#include "support/TestSettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <ctime>
#include <gtest/gtest.h>

namespace {

using kv::practice::PracticeOptions;
using kv::practice::PracticeServer;

// The budget of the real client; a build with the sanitizers runs several
// times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kSecond = 3000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr qint64 kSecond = 3000;
#else
constexpr qint64 kSecond = 1000;
#endif
#else
constexpr qint64 kSecond = 1000;
#endif

// Processor time of the whole process (client and server), in milliseconds.
qint64 processorMs() { return qint64(std::clock()) * 1000 / CLOCKS_PER_SEC; }

kv::ChatPaneView* lobbyPane()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* lobby = qobject_cast<kv::F9*>(w))
            return lobby->chatPane(1);  // the personal pane takes the server's notices
    return nullptr;
}

}  // namespace

TEST(HugeNotice, IsDroppedAndTheNextKeepAliveIsAnsweredWithinASecond)
{
    PracticeOptions o;
    o.port = 0;
    o.pingIntervalMs = 0;  // the test sends the keep-alives
    PracticeServer server(o);
    server.accounts().add({QStringLiteral("Pera"), QStringLiteral("tajna12"), QStringLiteral("0")});
    ASSERT_TRUE(server.listen());

    kvtest::ScratchDir dir;
    {
        kvtest::TestSettings s(dir.path());
        s.WriteIniValue(QStringLiteral("Pref"), QStringLiteral("KorIme"), QStringLiteral("Pera"));
        s.WriteIniValue(QStringLiteral("Pref"), QStringLiteral("Lozinka"), kv::ScramblePassword(QStringLiteral("tajna12")));
    }
    kv::ClientOptions options;
    options.dataFolder = dir.path();
    options.endProgram = [] {};
    options.messageBoxes = std::make_unique<kvtest::MessageBoxRecorder>();
    kv::Client client(std::move(options));
    client.connectToServer({QStringLiteral("kvirol"), QStringLiteral("--server=127.0.0.1:%1").arg(server.port())});
    ASSERT_TRUE(kvtest::waitUntil([&] { return server.loginCount() == 1 && client.g.session.IsConnected; }));

    // Sends a keep-alive and gives the processor time to its answer, -1 when
    // none came.
    auto keepAlive = [&] {
        const int before = int(server.received().count(QStringLiteral("K")));
        const qint64 start = processorMs();
        server.sendTo(QStringLiteral("Pera"), QStringLiteral("M"));
        if (!kvtest::waitUntil([&] { return server.received().count(QStringLiteral("K")) > before; }, 10000))
            return qint64(-1);
        return processorMs() - start;
    };
    const qint64 plain = keepAlive();  // the welcome's work is done by its end
    ASSERT_GE(plain, 0);

    // A megabyte of unbroken text, then the keep-alive.
    server.sendServerNotice(QStringLiteral("0"), QString(1 << 20, QLatin1Char('x')));
    const qint64 afterHuge = keepAlive();
    EXPECT_GE(afterHuge, 0);
    EXPECT_LT(afterHuge, kSecond) << "the keep-alive after a 1 MB notice";
    EXPECT_TRUE(client.g.session.IsConnected);

    // Within the limit: shown in the lobby, wrapped anywhere, still quick.
    const QString longWord(kv::kMaxIncomingMessage / 4, QLatin1Char('y'));
    server.sendServerNotice(QStringLiteral("0"), longWord);
    const qint64 afterLong = keepAlive();
    EXPECT_GE(afterLong, 0);
    EXPECT_LT(afterLong, kSecond) << "the keep-alive after a notice of " << longWord.size() << " characters";
    kv::ChatPaneView* pane = lobbyPane();
    ASSERT_NE(pane, nullptr);
    const QString shown = pane->toPlainText().remove(kv::kZeroWidthSpace);  // the pane's break chances
    EXPECT_TRUE(shown.contains(longWord));
    EXPECT_FALSE(shown.contains(QStringLiteral("xxxxxxxxxx")));
    EXPECT_EQ(pane->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}
