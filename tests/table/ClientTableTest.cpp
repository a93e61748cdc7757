#include "app/client/Client.h"
#include "engine/TableEngine.h"
#include "support/ClientFakes.h"
#include "support/MessageBoxRecorder.h"
#include "support/TestSupport.h"
#include "table/TableSession.h"
#include "table/ui/Form1.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace kv;

namespace {

// `socket` gets the client's socket, which records each connect.
std::unique_ptr<Client> makeClient(const kvtest::ScratchDir& home, const QString& programFolder, int* ended,
                                   kvtest::OfflineSocket** socket, QStringList* boxes = nullptr)
{
    ClientOptions o;
    o.dataFolder = home.path();
    o.programFolder = programFolder;
    o.endProgram = [ended] { ++*ended; };
    o.messageBoxes = std::make_unique<kvtest::MessageBoxRecorder>(boxes);
    auto s = std::make_unique<kvtest::OfflineSocket>();
    *socket = s.get();
    o.socket = std::move(s);
    auto client = std::make_unique<Client>(std::move(o));
    // The connect loop's ticks wait for the test; only its first, which
    // connects, runs at the start.
    client->server.connection().setManualTimers(true);
    return client;
}

}  // namespace

TEST(ClientTable, ClubModeStartsTheConnectionOnce)
{
    kvtest::ScratchDir home;
    int ended = 0;
    kvtest::OfflineSocket* socket = nullptr;
    auto client = makeClient(home, kvtest::assetsDir(), &ended, &socket);
    auto* table = qobject_cast<Form1*>(client->tableWindow());
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    // The start-up gives the window its outline.
    EXPECT_EQ(table->mask().boundingRect(), QRect(1, 1, 942, 732));
    EXPECT_EQ(socket->connects.size(), 1);
    // The start-up's "Prijavljivanje igrača..." gives way to the connection's.
    EXPECT_EQ(client->tableEngine().Status.Caption, QStringLiteral("Povezivanje na Server"));
    EXPECT_TRUE(client->menus.frmMenu.Zvuk1.Checked);  // the menu holder's sound items follow the setting
    // The table model works on the client's one menu model.
    EXPECT_EQ(&client->tableEngine().frmMenu, &client->menus.frmMenu);
    EXPECT_EQ(client->g.settings.SoundSetting, QStringLiteral("1"));
    client->showTableWindow();
    EXPECT_EQ(socket->connects.size(), 1);  // loaded once
    EXPECT_EQ(ended, 0);
}

TEST(ClientTable, ReviewModeListsTheSavedGamesWithoutConnecting)
{
    kvtest::ScratchDir home;
    int ended = 0;
    kvtest::OfflineSocket* socket = nullptr;
    auto client = makeClient(home, kvtest::assetsDir(), &ended, &socket);
    client->g.session.ReviewMode = 1;
    QDir(home.path()).mkpath(QStringLiteral("Partije"));
    QFile f(home.file(QStringLiteral("Partije/Part000042-Ana       -Boško     -Ćira      -030-2")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    client->tableWindow();
    EXPECT_TRUE(socket->connects.isEmpty());
    // Without a start window the list comes from the data folder itself.
    EXPECT_EQ(client->tableSession().lblUkPartija1.Caption, QStringLiteral("1"));
    EXPECT_EQ(client->tableSession().GridPP.cell(1, 2), QStringLiteral("Boško     "));
}

TEST(ClientTable, BadMonthFileEndsTheProgramInOrder)
{
    kvtest::ScratchDir home, program;
    int ended = 0;
    QStringList boxes;
    kvtest::OfflineSocket* socket = nullptr;
    auto client = makeClient(home, program.path(), &ended, &socket, &boxes);  // no Meseci.txt there
    client->tableWindow();
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Fajl 'Meseci.txt' ne postoji!")});
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(socket->connects.isEmpty());
}
