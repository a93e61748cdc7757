#include "app/client/Client.h"
#include "app/client/ClientLobby.h"
#include "chat/ui/ChatPaneView.h"
#include "engine/TableEngine.h"
#include "lobby/LobbyWindowModel.h"
#include "lobby/ui/F9.h"
#include "records/HandRecordFile.h"
#include "support/ClientFakes.h"
#include "support/FullDisk.h"
#include "support/TestSupport.h"
#include "table/GameRecord.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace kv;

namespace {

// The client's boxes as the member reads them: before each "OK" he may do
// something (make room on the disk).
class BoxesReadByTheMember final : public MessageBoxes {
public:
    BoxesReadByTheMember(QStringList* shown, std::function<void()>* beforeOk) : shown_(shown), beforeOk_(beforeOk) {}
    void ShowMessageBox(const QString& text) override
    {
        *shown_ << text;
        if (*beforeOk_)
            (*beforeOk_)();
    }

private:
    QStringList* shown_;
    std::function<void()>* beforeOk_;
};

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
        o.messageBoxes = std::make_unique<BoxesReadByTheMember>(&boxes, &beforeOk);
        client = std::make_unique<Client>(std::move(o));
        client->trayIcon().AddTrayIcon(QStringLiteral("icon16.png"), QStringLiteral("Kvirol"));
    }
    kvtest::ScratchDir data;
    QStringList steps;
    kvtest::RecordingTray* tray = nullptr;
    QStringList boxes;
    std::function<void()> beforeOk;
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

namespace {

// How the program ends: the lobby's "Kraj", or the box of a connection that
// could not be made again.
enum class End { Kraj, FailedConnection };
// The disk: it took everything, or refused a hand and the game's record and
// has room again before the end, before the box's "OK", or not at all.
enum class Disk { TookAll, RoomBeforeTheEnd, RoomBeforeOk, StillFull };

struct KeptAtTheEndCase {
    const char* name;
    End end;
    Disk disk;
};

}  // namespace

// A hand and the game's record for the server that the disk refused are
// kept by the client; every way the program ends tries them once more. What
// is still refused is named in a box that asks for room before its "OK"
// (under the text of the end's own box), "OK" tries once more, and what the
// disk refuses even then is named as lost before the end. With nothing
// kept, no box but the end's own.
TEST(SaveAndQuit, WhatTheDiskRefusedIsTriedOnceMoreAndNamedBeforeTheEnd)
{
    const QString gameFile = QStringLiteral("Part000042-Ana       -Boris     -Ceca      -030-1");
    const QString failed = QStringLiteral("Ne može se uspostaviti konekcija sa Serverom. Pokušajte kasnije...");
    const QString refused = QStringLiteral("Ruka 1 partije 42 nije upisana: disk je ne prima.\n"
                                           "Zapis partije za Server nije upisan: disk ga ne prima.\n");
    const QString askForRoom = refused + QStringLiteral("Oslobodite mesto na disku pre nego što pritisnete \"OK\".");
    const QString lost = refused + QStringLiteral("Na disku i dalje nema mesta, pa se ovo gubi sa zatvaranjem programa.");
    const KeptAtTheEndCase cases[] = {
        {"nothing kept, Kraj", End::Kraj, Disk::TookAll},
        {"room before Kraj", End::Kraj, Disk::RoomBeforeTheEnd},
        {"room before OK, Kraj", End::Kraj, Disk::RoomBeforeOk},
        {"still full, Kraj", End::Kraj, Disk::StillFull},
        {"nothing kept, failed connection", End::FailedConnection, Disk::TookAll},
        {"room before the failed connection", End::FailedConnection, Disk::RoomBeforeTheEnd},
        {"room before OK, failed connection", End::FailedConnection, Disk::RoomBeforeOk},
        {"still full, failed connection", End::FailedConnection, Disk::StillFull},
    };
    for (const KeptAtTheEndCase& c : cases) {
        SCOPED_TRACE(c.name);
        QuitFixture f;
        Client& client = *f.client;
        client.g.session.MySeat = 1;
        client.g.session.CurrentGameId = QStringLiteral("000042");
        TableEngine& table = client.tableEngine();
        table.ReviewFileName = gameFile;
        table.DealRecord = QString(32, QLatin1Char('0'));
        std::optional<kvtest::FullDisk> disk;
        if (c.disk != Disk::TookAll) {
            disk.emplace();
            ASSERT_TRUE(disk->full());
        }
        table.SaveHandRecord(false);
        table.SaveP1(0);  // without a connection: for Part.dat
        const QString record = PendingRecordFileText(BuildGameRecord(table, 0), kDefaultRecordSumAddend);
        if (c.disk == Disk::RoomBeforeTheEnd)
            disk.reset();
        if (c.disk == Disk::RoomBeforeOk)
            f.beforeOk = [&] { disk.reset(); };

        if (c.end == End::Kraj) {
            client.lobby().model().FKraj_Click();
        } else {
            ServerConnection& connection = client.server.connection();
            connection.setManualTimers(true);
            connection.StartServerConnection();
            for (int tick = 2; tick <= 12; ++tick)
                connection.TimerServer_Timer();
        }
        disk.reset();

        const QString own = c.end == End::FailedConnection ? failed : QString();
        QStringList boxes;
        if (c.disk == Disk::RoomBeforeOk || c.disk == Disk::StillFull)
            boxes << (own.isEmpty() ? askForRoom : own + QStringLiteral("\n\n") + askForRoom);
        else if (!own.isEmpty())
            boxes << own;
        if (c.disk == Disk::StillFull)
            boxes << lost;
        EXPECT_EQ(f.boxes.join(QStringLiteral("\n---\n")).toStdString(), boxes.join(QStringLiteral("\n---\n")).toStdString());
        EXPECT_EQ(f.steps.count(QStringLiteral("end")), 1);
        EXPECT_EQ(f.steps.last(), QStringLiteral("end"));

        const QString folder = client.g.window.DataFolder;
        const bool written = c.disk != Disk::StillFull;
        EXPECT_EQ(HandRecordCount(QDir(HandRecordFolder(folder)).filePath(gameFile)), written ? 1 : 0);
        EXPECT_EQ(ReadPendingRecordFile(folder), written ? std::optional<QString>(record) : std::nullopt);
    }
}

// The desktop's own boxes: each stands over the windows until the member's
// "OK", and the end goes on from there. Under a real X server with
// KV_SCREENSHOT_DIR set (scripts/screenshots.sh) the two boxes of a disk
// that stays full are drawn: end-room-for-kept-records.png and
// end-kept-records-lost.png (the whole screen).
TEST(SaveAndQuit, TheDesktopsBoxesWaitForTheMembersOk)
{
    kvtest::ScratchDir home;
    ClientOptions o;
    o.dataFolder = home.file("Kvirol");
    o.programFolder = kvtest::assetsDir();
    int ended = 0;
    o.endProgram = [&] { ++ended; };
    o.socket = std::make_unique<kvtest::OfflineSocket>();
    o.tray = kvtest::recordingTray(nullptr);
    Client client(std::move(o));
    client.server.connection().setManualTimers(true);
    client.tableWindow()->show();
    client.g.session.MySeat = 1;
    client.g.session.CurrentGameId = QStringLiteral("100002");
    TableEngine& table = client.tableEngine();
    table.ReviewFileName = QStringLiteral("Part100002-Ana       -Partner1  -Partner2  -100-1");
    table.DealRecord = QString(32, QLatin1Char('0'));
    kvtest::spinEventsFor(200);

    // Each box is read as it stands, then closed by its "OK".
    const bool onScreen = QGuiApplication::platformName() == QLatin1String("xcb");
    QStringList texts;
    QList<QPixmap> shots;
    int endedWhileShown = 0;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        look.stop();
        kvtest::spinEventsFor(300);
        texts << box->text();
        endedWhileShown += ended;
        shots << (onScreen ? QGuiApplication::primaryScreen()->grabWindow(0) : box->grab());
        box->button(QMessageBox::Ok)->click();
        look.start();
    });
    look.start(100);
    {
        kvtest::FullDisk disk;
        ASSERT_TRUE(disk.full());
        table.SaveHandRecord(false);
        table.SaveHandRecord(false);
        table.SaveP1(0);
        client.SaveAndQuit();
    }
    look.stop();
    const QString refused = QStringLiteral("Ruke 1 i 2 partije 100002 nisu upisane: disk ih ne prima.\n"
                                           "Zapis partije za Server nije upisan: disk ga ne prima.\n");
    EXPECT_EQ(texts, (QStringList{refused + QStringLiteral("Oslobodite mesto na disku pre nego što pritisnete \"OK\"."),
                                  refused + QStringLiteral("Na disku i dalje nema mesta, pa se ovo gubi sa "
                                                           "zatvaranjem programa.")}));
    EXPECT_EQ(endedWhileShown, 0);
    EXPECT_EQ(ended, 1);

    const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
    if (!dir.isEmpty() && onScreen && shots.size() == 2) {
        EXPECT_TRUE(shots[0].save(dir + QStringLiteral("/end-room-for-kept-records.png")));
        EXPECT_TRUE(shots[1].save(dir + QStringLiteral("/end-kept-records-lost.png")));
    }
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
