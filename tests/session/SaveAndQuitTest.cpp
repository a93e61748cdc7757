#include "app/client/Client.h"
#include "chat/ui/ChatPaneView.h"
#include "lobby/ui/F9.h"
#include "support/ClientFakes.h"
#include "support/FullDisk.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace kv;

namespace {

struct QuitFixture {
    explicit QuitFixture(const QByteArray& ini = {})
    {
        if (!ini.isEmpty()) {
            QFile f(data.file("Pref.ini"));
            f.open(QIODevice::WriteOnly);
            f.write(ini);
        }
        ClientOptions o;
        o.dataFolder = data.path();
        o.programFolder = data.path();
        o.endProgram = [this] { steps.append("end"); };
        o.tray = kvtest::recordingTray(&tray, &steps);
        auto socket = std::make_unique<kvtest::OfflineSocket>(&steps);
        // As the table window's start-up leaves them: the icon shown, the
        // connection's socket open.
        socket->connectToHost(QStringLiteral("127.0.0.1"), 10000);
        o.socket = std::move(socket);
        client = std::make_unique<Client>(std::move(o));
        client->trayIcon().AddTrayIcon(QStringLiteral("icon16.png"), QStringLiteral("Kvirol"));
    }
    kvtest::ScratchDir data;
    QStringList steps;
    kvtest::RecordingTray* tray = nullptr;
    std::unique_ptr<Client> client;
};

}  // namespace

TEST(SaveAndQuit, FromAFailedConnectWritesTheProposalsButNoLobbyPosition)
{
    QuitFixture f;
    f.client->SaveAndQuit();
    EXPECT_EQ(f.steps, QStringList({"tray", "socket", "end"}));
    EXPECT_EQ(kvtest::fileBytes(f.data.file("Pref.ini")), QByteArray("[Pref]\r\nBuleK=150\r\nRefeiK=3\r\n"));
    EXPECT_FALSE(f.client->F9().Timer1Enabled);
}

TEST(SaveAndQuit, AVisibleLobbyStoresItsPositionAsSignedText)
{
    QuitFixture f("[Pref]\r\nBuleK=200\r\nRefeiK=5\r\n[PrefC]\r\nTop2= 1\r\n");
    LobbyModel& lobby = f.client->F9();
    lobby.Visible = true;
    lobby.Top = 1200;
    lobby.Left = -30;
    lobby.Timer1Enabled = true;
    lobby.Label9.Caption = "220";
    f.client->SaveAndQuit();
    EXPECT_EQ(kvtest::fileBytes(f.data.file("Pref.ini")),
              QByteArray("[Pref]\r\nBuleK=220\r\nRefeiK=5\r\n[PrefC]\r\nTop2= 1200\r\nLeft2=-30\r\n"));
    EXPECT_FALSE(lobby.Timer1Enabled);
}

TEST(SaveAndQuit, EveryStepRunsEvenWhenOneFails)
{
    QuitFixture f;
    f.tray->failRemove = true;
    f.client->SaveAndQuit();
    EXPECT_EQ(f.steps, QStringList({"socket", "end"}));
    EXPECT_EQ(f.client->settings().ReadIniValue(keys::BuleK), "150");

    // Without a data folder nothing can be written, and the exit still ends.
    ClientOptions o;
    o.dataFolder = f.data.file("missing");
    o.programFolder = f.data.path();
    int ended = 0;
    o.endProgram = [&] { ++ended; };
    Client c(std::move(o));
    c.SaveAndQuit();
    EXPECT_EQ(ended, 1);
}

// The orderly exit's writes on a full disk tell nobody: the program ends.
// A write before it is told in the lobby's messages pane.
TEST(SaveAndQuit, OnAFullDiskItsWritesAreNotToldAsAnEarlierOneIs)
{
    QuitFixture f;
    {
        kvtest::FullDisk disk;
        ASSERT_TRUE(disk.full());
        f.client->SaveAndQuit();
    }
    EXPECT_EQ(f.steps, QStringList({"tray", "socket", "end"}));
    EXPECT_FALSE(QFile::exists(f.data.file("Pref.ini")));
    EXPECT_EQ(f.client->accountView.existingLobbyWindow(), nullptr);  // a line would have made it

    {
        kvtest::FullDisk disk;
        ASSERT_TRUE(disk.full());
        f.client->settings().WriteIniValue(keys::Zvuk, QStringLiteral("3"));
    }
    const F9* lobby = f.client->accountView.existingLobbyWindow();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->chatPane(1)->toPlainText(), SettingsNotSavedText());
    EXPECT_EQ(lobby->chatPane(0)->toPlainText(), "");
}

TEST(LobbyProposalDefaults, StoredValuesAreCheckedAsTheLobbyLoads)
{
    const struct { const char* stored; const char* bule; const char* refe; } cases[] = {
        {"", "150", "3"},
        {"40", "40", "3"},
        {"300", "300", "3"},
        {"310", "150", "3"},  // beyond the slider's maximum
        {"400", "150", "3"},
        {"30", "150", "3"},
        {"410", "150", "3"},
        {"155", "150", "3"},
        {"abc", "150", "abc"},  // a text reads as 0: too few bule, but refe 0 is allowed
        {"5", "150", "5"},
        {"6", "150", "3"},
        {"-1", "150", "3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LobbyModel::validBule(c.stored), QString(c.bule)) << c.stored;
        EXPECT_EQ(LobbyModel::validRefe(c.stored), QString(c.refe)) << c.stored;
    }
}
