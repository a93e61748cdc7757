// Where the client looks for the game server.
#include "session/ServerConfig.h"
#include "session/Settings.h"
#include "support/TestSupport.h"
#include "support/TestSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerConfigTest, SettingsCommandLineAndThePracticeServerDefault)
{
    struct Case {
        const char* address;
        const char* port;
        QStringList args;
        const char* expectAddress;
        int expectPort;
    };
    const QList<Case> cases = {
        {"", "", {}, "127.0.0.1", 10000},
        {"", "10100", {}, "127.0.0.1", 10100},
        {"klub.example", "", {}, "klub.example", 10551},
        {"klub.example", "abc", {}, "klub.example", 10551},
        {"klub.example", "20000", {}, "klub.example", 20000},
        {"klub.example", "", {"kvirol", "--server=127.0.0.1:10000"}, "127.0.0.1", 10000},
        {"", "", {"--server=host.example"}, "host.example", 10551},
        {"", "", {"--server=[::1]:10001"}, "::1", 10001},
        {"", "", {"--server="}, "127.0.0.1", 10000},
        {"", "", {"--server=h:99999"}, "h", 10551},
    };
    for (const Case& c : cases) {
        // Each case gets its own scratch folder, so no setting leaks into the next.
        kvtest::ScratchDir dir;
        kvtest::TestSettings s(dir.path());
        s.WriteIniValue("Pref", "ServerAddress", QLatin1String(c.address));
        s.WriteIniValue("Pref", "ServerPort", QLatin1String(c.port));
        const kv::ServerEndpoint e = kv::ResolveServerEndpoint(s, c.args);
        EXPECT_EQ(e.address, QLatin1String(c.expectAddress)) << c.address << c.args.join(' ').toStdString();
        EXPECT_EQ(e.port, c.expectPort) << c.address << c.args.join(' ').toStdString();
    }
    // Only the --server argument is removed; the rest keep their order.
    EXPECT_EQ(kv::WithoutServerOptions({"kvirol", "--server=x", "!Pera"}), (QStringList{"kvirol", "!Pera"}));
}

}  // namespace
