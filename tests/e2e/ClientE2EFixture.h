#pragma once
// A practice server on a free loopback port with the member "Pera", and real
// clients started against it as a member starts one (the start window's OK),
// each in the test's scratch data folder; helpers that type into fields and
// press picture buttons with real events.
#include "app/client/Client.h"
#include "LobbyE2E.h"
#include "platform/TrayIcon.h"
#include "platform/UrlOpener.h"
#include "practice-server/lib/PracticeServer.h"
#include "protocol/Codecs.h"
#include "session/Settings.h"
#include "session/ui/Form2.h"
#include "shell/ui/PictureButton.h"
#include "E2EInput.h"
#include "support/MessageBoxRecorder.h"
#include "support/TestSupport.h"
#include "support/TestSettings.h"

#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace kvtest {

using kv::practice::PracticeOptions;
using kv::practice::PracticeServer;

struct Balloons final : kv::TrayIcon {
    QStringList* shown;
    Balloons(kv::TrayIconClicks& clicks, QStringList* s) : TrayIcon(clicks), shown(s) {}

protected:
    void addIcon(const QString&, const QString&) override {}
    void removeIcon() override {}
    void showBalloon(const QString& text, const QString&, int) override { *shown << text; }
};

struct NoBrowser final : kv::UrlOpener {
    bool openUrl(const QString&) override { return false; }
};

class ClientE2ETest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PracticeOptions o;
        o.port = 0;
        o.pingIntervalMs = 0;
        server = std::make_unique<PracticeServer>(o);
        server->setLog([this](const QString& line) { log << line; });
        server->accounts().add({QStringLiteral("Pera"), QStringLiteral("tajna12"), QStringLiteral("0"), QString()});
        ASSERT_TRUE(server->listen());
        folder = scratch.file(QStringLiteral("Kvirol"));  // not there yet: the first run
    }

    // `commandLine`: the program's start argument, which confirms the start
    // window at once; without one the test presses its OK.
    std::unique_ptr<kv::Client> startClient(const QString& commandLine = QString())
    {
        kv::ClientOptions o;
        o.dataFolder = folder;
        o.programFolder = kvtest::assetsDir();
        o.arguments = QStringList{QStringLiteral("kvirol"), QStringLiteral("--server=127.0.0.1:%1").arg(port ? port : server->port())};
        o.tray = [this](kv::TrayIconClicks& clicks) { return std::make_unique<Balloons>(clicks, &balloons); };
        o.urlOpener = std::make_unique<NoBrowser>();
        o.endProgram = [this] { ++ends; };
        o.messageBoxes = std::make_unique<MessageBoxRecorder>(&boxes);
        auto client = std::make_unique<kv::Client>(std::move(o));
        // The start window's OK: the data folder, then the table window, which
        // connects.
        kv::Form2* start = client->showStartWindow(commandLine);
        if (commandLine.isEmpty())
            start->model().Command1_MouseUp(Qt::LeftButton);
        return client;
    }

    // A name and password remembered from an earlier run.
    void storeCredentials(const QString& name, const QString& password)
    {
        QDir().mkpath(folder);
        kvtest::TestSettings s(folder);
        s.WriteIniValue(QStringLiteral("Pref"), QStringLiteral("KorIme"), name);
        s.WriteIniValue(QStringLiteral("Pref"), QStringLiteral("Lozinka"), kv::ScramblePassword(password));
    }

    QString lobbyText(kv::Client& c)
    {
        return kvtest::lobbyChatText(c);
    }
    bool welcomed(kv::Client& c) { return lobbyText(c).contains(QStringLiteral("Dobrodošli u Kvirol!")); }
    QString pref(const char* key) const
    {
        return kvtest::TestSettings(folder).ReadIniValue(QStringLiteral("Pref"), QLatin1String(key));
    }
    std::string trace() const { return log.join(QLatin1Char('\n')).toStdString(); }

    kvtest::ScratchDir scratch;
    QString folder;
    std::unique_ptr<PracticeServer> server;
    QStringList log;
    QStringList balloons;
    QStringList boxes;  // the message boxes the clients showed
    quint16 port = 0;   // where the clients connect; 0: the practice server
    int ends = 0;
};

}  // namespace kvtest
