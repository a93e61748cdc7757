#pragma once
// A practice server with the club's side on, on a free loopback port, with
// members who all use the password "tajna12"; its log is kept.
#include "practice-server/lib/PracticeServer.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace kvtest {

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
    std::string trace() const { return log.join(QLatin1Char('\n')).toStdString(); }

    std::unique_ptr<kv::practice::PracticeServer> server;
    QStringList log;
};

}  // namespace kvtest
