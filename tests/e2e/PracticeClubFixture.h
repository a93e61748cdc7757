#pragma once
// A practice server with the club's side on, on a free loopback port, with
// members who all use the password "tajna12"; its log is kept.
#include "app/client/Client.h"
#include "platform/UrlOpener.h"
#include "practice-server/lib/PracticeServer.h"
#include "protocol/Codecs.h"
#include "session/Settings.h"
#include "support/MessageBoxRecorder.h"
#include "support/TestSupport.h"
#include "support/TestSettings.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace kvtest {

// The member's browser: the addresses it was asked to open.
struct RecordingBrowser final : kv::UrlOpener {
    explicit RecordingBrowser(QStringList* opened) : opened_(opened) {}
    bool openUrl(const QString& address) override
    {
        *opened_ << address;
        return true;
    }

private:
    QStringList* opened_;
};

class PracticeClubFixture : public ::testing::Test {
protected:
    void startServer(std::initializer_list<const char*> members)
    {
        kv::practice::PracticeOptions o;
        o.port = 0;
        o.pingIntervalMs = 0;
        server = std::make_unique<kv::practice::PracticeServer>(o);
        server->setLog([this](const QString& line) { log << line; });
        for (const char* n : members)
            server->accounts().add({QString::fromLatin1(n), QStringLiteral("tajna12"), QStringLiteral("0"), {}});
        ASSERT_TRUE(server->listen());
    }
    // A client of `name`, whose name and password are stored in `dir`, logging
    // in to the server at once; `prepare` runs before it connects.
    std::unique_ptr<kv::Client> loginMember(const QString& name, ScratchDir& dir,
                                            std::function<void()> endProgram = [] {},
                                            const std::function<void(kv::Client&)>& prepare = {})
    {
        kvtest::TestSettings s(dir.path());
        s.WriteIniValue(QStringLiteral("Pref"), QStringLiteral("KorIme"), name);
        s.WriteIniValue(QStringLiteral("Pref"), QStringLiteral("Lozinka"), kv::ScramblePassword(QStringLiteral("tajna12")));
        kv::ClientOptions o;
        o.dataFolder = dir.path();
        o.programFolder = assetsDir();
        o.endProgram = std::move(endProgram);
        o.messageBoxes = std::make_unique<MessageBoxRecorder>();
        o.urlOpener = std::make_unique<RecordingBrowser>(&opened);
        o.pauseScale = 0;
        auto client = std::make_unique<kv::Client>(std::move(o));
        if (prepare)
            prepare(*client);
        client->connectToServer({QStringLiteral("kvirol"), QStringLiteral("--server=127.0.0.1:%1").arg(server->port())});
        return client;
    }
    std::string trace() const { return log.join(QLatin1Char('\n')).toStdString(); }

    std::unique_ptr<kv::practice::PracticeServer> server;
    QStringList log;
    QStringList opened;  // what the clients asked the browser to open
};

}  // namespace kvtest
