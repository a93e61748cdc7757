// End to end in the lobby window: a member with a remembered password is
// welcomed into the shaped lobby, drags it by its top band, minimises it to
// the tray with its title button (the server hears "away") and brings it back
// ("back"), and is logged out by the session timer after his idle time.
#include "app/client/Client.h"
#include "app/client/ClientLobby.h"
#include "lobby/ui/F9.h"
#include "practice-server/lib/PracticeServer.h"
#include "protocol/Codecs.h"
#include "session/Settings.h"
#include "session/ui/Form2.h"
#include "support/ClientFakes.h"
#include "support/TestSupport.h"
#include "support/TestSettings.h"

#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

using kv::practice::PracticeOptions;
using kv::practice::PracticeServer;

void send(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButtons held)
{
    QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

class LobbyE2ETest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PracticeOptions o;
        o.port = 0;
        o.pingIntervalMs = 1000;
        o.replyAllowanceMs = kvtest::scaledMs(10000);  // a busy machine answers late
        server = std::make_unique<PracticeServer>(o);
        server->setLog([this](const QString& line) { log << line; });
        server->accounts().add({QStringLiteral("Pera"), QStringLiteral("tajna12"), QStringLiteral("0"), QString()});
        ASSERT_TRUE(server->listen());
        folder = scratch.file(QStringLiteral("Kvirol"));
        QDir().mkpath(folder);
        kvtest::TestSettings settings(folder);
        settings.WriteIniValue(kv::keys::KorIme, QStringLiteral("Pera"));
        settings.WriteIniValue(kv::keys::Lozinka, kv::ScramblePassword(QStringLiteral("tajna12")));

        kv::ClientOptions c;
        c.dataFolder = folder;
        c.programFolder = kvtest::assetsDir();
        c.arguments = QStringList{QStringLiteral("kvirol"), QStringLiteral("--server=127.0.0.1:%1").arg(server->port())};
        c.endProgram = [this] { ++ends; };
        c.tray = kvtest::recordingTray(&tray);
        client = std::make_unique<kv::Client>(std::move(c));
        tray->desktopTray = desktopTray;
        client->lobby().timer1IntervalMs = 250;
        client->showStartWindow(QString())->model().Command1_MouseUp(Qt::LeftButton);
    }

    int received(const QString& shown) const { return int(log.filter(QStringLiteral("<- ") + shown).size()); }
    QString lobbyText() const
    {
        kv::F9* lobby = client->lobby().existingWindow();
        return lobby ? lobby->chatPane(0)->toPlainText() : QString();
    }
    std::string trace() const { return log.join(QLatin1Char('\n')).toStdString(); }

    kvtest::ScratchDir scratch;
    QString folder;
    std::unique_ptr<PracticeServer> server;
    QStringList log;
    int ends = 0;
    bool desktopTray = true;
    kvtest::RecordingTray* tray = nullptr;
    std::unique_ptr<kv::Client> client;
};

// A desktop without a notification area.
class LobbyWithoutTrayE2ETest : public LobbyE2ETest {
protected:
    void SetUp() override
    {
        desktopTray = false;
        LobbyE2ETest::SetUp();
    }
};

TEST_F(LobbyE2ETest, TheMemberMovesMinimisesRestoresAndIsLoggedOutWhenIdle)
{
    ASSERT_TRUE(kvtest::waitUntil([&] { return client->lobby().existingWindow() && client->lobby().existingWindow()->isVisible(); }))
        << trace();
    kv::F9* lobby = client->lobby().existingWindow();
    EXPECT_FALSE(lobby->mask().isEmpty());
    EXPECT_FALSE(client->existingTableWindow()->isVisible());
    EXPECT_TRUE(lobby->timer1()->isActive());

    // Dragged by the top band.
    const QPoint before = lobby->pos();
    send(lobby, QEvent::MouseButtonPress, QPointF(700, 20), Qt::LeftButton);
    send(lobby, QEvent::MouseMove, QPointF(740, 50), Qt::LeftButton);
    send(lobby, QEvent::MouseButtonRelease, QPointF(740, 50), Qt::NoButton);
    EXPECT_EQ(lobby->pos(), before + QPoint(40, 30));

    // Minimised to the tray: the server hears "away"; back: "back".
    const int away = received(QStringLiteral("<1>0"));
    QLabel* minimise = lobby->minimizeButton();
    send(minimise, QEvent::MouseButtonPress, QPointF(7, 9), Qt::LeftButton);
    send(minimise, QEvent::MouseButtonRelease, QPointF(7, 9), Qt::NoButton);
    EXPECT_FALSE(lobby->isVisible());
    ASSERT_TRUE(kvtest::waitUntil([&] { return received(QStringLiteral("<1>0")) == away + 1; })) << trace();
    client->trayIcon().LeftClick();  // a left click on the tray icon
    EXPECT_TRUE(lobby->isVisible());
    ASSERT_TRUE(kvtest::waitUntil([&] { return received(QStringLiteral("<1>1")) == 1; })) << trace();

    // Idle for 119 minutes 50 seconds, the session timer logs him out; the
    // server's pings keep the silence watchdog quiet meanwhile.
    client->g.lobby.IdleTicks = 1438;
    ASSERT_TRUE(kvtest::waitUntil([&] { return lobbyText().contains(QStringLiteral("više od 120 minuta ste neaktivni!")); }))
        << trace();
    EXPECT_FALSE(client->g.session.IsConnected);
    EXPECT_FALSE(lobby->timer1()->isActive());
    EXPECT_TRUE(kvtest::waitUntil([&] { return server->connectionCount() == 0; })) << trace();
    EXPECT_FALSE(lobbyText().contains(QStringLiteral("Prekinuta je veza")));
    EXPECT_EQ(ends, 0);
}

// Without a notification area nothing could bring a hidden lobby back: the
// minimised lobby stays on the task bar, and coming back from there is
// "back" for the server.
TEST_F(LobbyWithoutTrayE2ETest, AMinimisedLobbyStaysWhereTheMemberCanRestoreIt)
{
    ASSERT_TRUE(kvtest::waitUntil([&] { return client->lobby().existingWindow() && client->lobby().existingWindow()->isVisible(); }))
        << trace();
    kv::F9* lobby = client->lobby().existingWindow();
    ASSERT_FALSE(client->trayIcon().available());
    kvtest::spinEventsFor(100);
    const int away = received(QStringLiteral("<1>0"));
    QLabel* minimise = lobby->minimizeButton();
    send(minimise, QEvent::MouseButtonPress, QPointF(7, 9), Qt::LeftButton);
    send(minimise, QEvent::MouseButtonRelease, QPointF(7, 9), Qt::NoButton);
    ASSERT_TRUE(kvtest::waitUntil([&] { return received(QStringLiteral("<1>0")) == away + 1; })) << trace();
    EXPECT_TRUE(lobby->isMinimized());
    EXPECT_TRUE(lobby->isVisible());
    EXPECT_TRUE(client->F9().Visible);

    // The member restores it from the task bar.
    lobby->showNormal();
    ASSERT_TRUE(kvtest::waitUntil([&] { return received(QStringLiteral("<1>1")) == 1; })) << trace();
    EXPECT_TRUE(lobby->isVisible());
    EXPECT_FALSE(lobby->isMinimized());
}

}  // namespace
