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
#include <QCloseEvent>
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
        this->socket = socket.get();
        o.socket = std::move(socket);
        o.messageBoxes = std::make_unique<BoxesReadByTheMember>(&boxes, &beforeOk);
        client = std::make_unique<Client>(std::move(o));
        client->trayIcon().AddTrayIcon(QStringLiteral("icon16.png"), QStringLiteral("Kvirol"));
    }
    kvtest::ScratchDir data;
    QStringList steps;
    kvtest::RecordingTray* tray = nullptr;
    kvtest::OfflineSocket* socket = nullptr; // the client's
    QStringList boxes;
    std::function<void()> beforeOk;
    std::unique_ptr<Client> client;
};

// The game whose hand and record for the server the end's tests keep.
const QString kKeptGameFile = QStringLiteral("Part000042-Ana       -Boris     -Ceca      -030-1");
// The end's boxes as they name that hand and record: the one that asks for
// room before its "OK", and the last one, naming them as lost.
const QString kRefusedLines = QStringLiteral("Ruka 1 partije 42 nije upisana: disk je ne prima.\n"
                                             "Zapis partije za Server nije upisan: disk ga ne prima.\n");
const QString kAskForRoom = kRefusedLines + QStringLiteral("Oslobodite mesto na disku pre nego što pritisnete \"OK\".");
const QString kLost = kRefusedLines + QStringLiteral("Na disku i dalje nema mesta, pa se ovo gubi sa zatvaranjem programa.");
const QString kFailedConnection = QStringLiteral("Ne može se uspostaviti konekcija sa Serverom. Pokušajte kasnije...");

// Seats the client in game 42 and writes a hand of it and, as after a lost
// connection, the game's record to Part.dat: on a full disk both are
// refused and kept by the client. Returns the Part.dat text the end writes.
QString writeAHandAndTheRecord(Client& client)
{
    client.g.session.MySeat = 1;
    client.g.session.CurrentGameId = QStringLiteral("000042");
    TableEngine& table = client.tableEngine();
    table.ReviewFileName = kKeptGameFile;
    table.DealRecord = QString(32, QLatin1Char('0'));
    table.SaveHandRecord(false);
    table.SaveP1(0);  // without a connection: for Part.dat
    return PendingRecordFileText(BuildGameRecord(table, 0), kDefaultRecordSumAddend);
}

// The hand and the record in their files once the end is over, or neither.
void expectKeptRecordsWritten(const Client& client, const QString& record, bool written)
{
    const QString folder = client.g.window.DataFolder;
    EXPECT_EQ(HandRecordCount(QDir(HandRecordFolder(folder)).filePath(kKeptGameFile)), written ? 1 : 0);
    EXPECT_EQ(ReadPendingRecordFile(folder), written ? std::optional<QString>(record) : std::nullopt);
}

// The boxes shown, one string for a readable failure.
std::string boxesText(const QStringList& boxes) { return boxes.join(QStringLiteral("\n---\n")).toStdString(); }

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
        std::optional<kvtest::FullDisk> disk;
        if (c.disk != Disk::TookAll) {
            disk.emplace();
            ASSERT_TRUE(disk->full());
        }
        const QString record = writeAHandAndTheRecord(client);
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

        const QString own = c.end == End::FailedConnection ? kFailedConnection : QString();
        QStringList boxes;
        if (c.disk == Disk::RoomBeforeOk || c.disk == Disk::StillFull)
            boxes << (own.isEmpty() ? kAskForRoom : own + QStringLiteral("\n\n") + kAskForRoom);
        else if (!own.isEmpty())
            boxes << own;
        if (c.disk == Disk::StillFull)
            boxes << kLost;
        EXPECT_EQ(boxesText(f.boxes), boxesText(boxes));
        EXPECT_EQ(f.steps.count(QStringLiteral("end")), 1);
        EXPECT_EQ(f.steps.last(), QStringLiteral("end"));

        expectKeptRecordsWritten(client, record, c.disk != Disk::StillFull);
    }
}

namespace {

// The window system's close (Alt+F4) sent to the lobby window as it stands.
void closeByTheWindowSystem(Client& client)
{
    QCloseEvent close;
    QApplication::sendEvent(client.lobby().window(), &close);
}

struct CloseCase {
    const char* name;
    Disk disk;
};

}  // namespace

// The window system's close of the lobby is one of the program's ends. The
// table hears first that the seat is gone (its message let go out before
// any box), the icon goes, the connection closes and the lobby's timer
// stops; then what the disk refused has its last try and is named as at
// every end, and the program ends once. Nothing is written to the settings.
// With nothing kept it ends at once, with no box.
TEST(SaveAndQuit, TheWindowSystemsCloseOfTheLobbyTriesWhatIsKeptAndNamesItBeforeTheEnd)
{
    const QByteArray ini("[Pref]\r\nBuleK=200\r\nRefeiK=5\r\n[PrefC]\r\nTop2= 1200\r\nLeft2= 300\r\n");
    const QString seatGone = QStringLiteral("}") + Chr(5) + QStringLiteral("1") + Chr(23);
    const CloseCase cases[] = {
        {"nothing kept", Disk::TookAll},
        {"room before the close", Disk::RoomBeforeTheEnd},
        {"room before OK", Disk::RoomBeforeOk},
        {"still full at OK", Disk::StillFull},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        QuitFixture f(ini);
        Client& client = *f.client;
        std::optional<kvtest::FullDisk> disk;
        if (c.disk != Disk::TookAll) {
            disk.emplace();
            ASSERT_TRUE(disk->full());
        }
        const QString record = writeAHandAndTheRecord(client);
        if (c.disk == Disk::RoomBeforeTheEnd)
            disk.reset();
        // At the table, connected, the lobby shown with its session timer
        // running, as the welcome and the game's start leave them.
        client.g.session.IsConnected = true;
        client.g.session.IsAtTable = true;
        client.lobby().show();
        client.F9().Timer1Enabled = true;
        client.lobby().render();
        ASSERT_TRUE(client.lobby().window()->timer1()->isActive());
        // What stands when the first box waits for the member.
        QStringList stepsAtTheBox;
        QStringList sentAtTheBox;
        bool timerAtTheBox = true;
        f.beforeOk = [&] {
            if (f.boxes.size() == 1) {
                stepsAtTheBox = f.steps;
                sentAtTheBox = f.socket->requests();
                timerAtTheBox = client.lobby().window()->timer1()->isActive();
            }
            if (c.disk == Disk::RoomBeforeOk)
                disk.reset();
        };

        closeByTheWindowSystem(client);
        disk.reset();

        QStringList boxes;
        if (c.disk == Disk::RoomBeforeOk || c.disk == Disk::StillFull)
            boxes << kAskForRoom;
        if (c.disk == Disk::StillFull)
            boxes << kLost;
        EXPECT_EQ(boxesText(f.boxes), boxesText(boxes));
        EXPECT_EQ(f.steps, QStringList({"tray", "socket", "end"}));
        EXPECT_EQ(f.socket->requests(), QStringList{seatGone});
        if (!boxes.isEmpty()) {
            EXPECT_EQ(stepsAtTheBox, QStringList({"tray", "socket"}));
            EXPECT_EQ(sentAtTheBox, QStringList{seatGone});
            EXPECT_FALSE(timerAtTheBox);
        }
        EXPECT_FALSE(client.lobby().window()->timer1()->isActive());
        EXPECT_FALSE(client.g.session.IsConnected);
        EXPECT_EQ(kvtest::fileBytes(f.data.file("Pref.ini")), ini);

        expectKeptRecordsWritten(client, record, c.disk != Disk::StillFull);
    }
}

namespace {

// Where the connection stands when the first way out is taken: the first
// login's answer awaited; lost, the loop connecting again; the loop's
// connection made and its login's answer awaited.
enum class Stage { LoginAwaited, Reconnecting, ReconnectLogin };
// The ways out: the lobby's "Kraj", the table's end command, the window
// system's close of the lobby, the connect loop or the login's watch running
// out (each a failed connection).
enum class Way { Kraj, TableEnd, Close, LoopRunsOut, WatchRunsOut };
// What else comes while the first box waits, besides the connection's
// timers ticking as long as they run: nothing, the member's second way out,
// or an error the socket reports only now (one held back by a pause).
enum class Meanwhile { Nothing, Kraj, TableEnd, Close, SocketError };

struct OneEndCase {
    const char* name;
    Stage stage;
    Way first;
    Meanwhile meanwhile;
};

// The connection's timers as their QTimers fire them: a tick each while it
// runs; how many ticks ran. Bounded, as the loop and the watch are.
int tickWhileTheyRun(ServerConnection& connection)
{
    int ticks = 0;
    for (int round = 0; round < 20; ++round) {
        const bool loop = connection.timerServerEnabled();
        const bool watch = connection.timerLoginWatchEnabled();
        if (!loop && !watch)
            break;
        if (loop)
            connection.TimerServer_Timer();
        if (watch)
            connection.TimerLoginWatch_Timer();
        ticks += int(loop) + int(watch);
    }
    return ticks;
}

// What the lobby's two panes show (nothing before its window is made).
QString lobbyLines(Client& client)
{
    const F9* lobby = client.accountView.existingLobbyWindow();
    return lobby ? lobby->chatPane(0)->toPlainText() + lobby->chatPane(1)->toPlainText() : QString();
}

} // namespace

// A hand and the game's record kept from a full disk, and a connection lost
// or never answered: whichever way out comes first, its box is the only one
// and the program ends once. The connection is closed with the end's first
// step, so neither the connect loop nor the login's watch ticks while the
// box waits (nor runs out into a second box), and a loss the socket reports
// only then is neither told nor reconnected; a second way out the member
// takes meanwhile finds the end under way.
TEST(SaveAndQuit, OneEndAtATimeWhateverComesWhileItsBoxWaits)
{
    const OneEndCase cases[] = {
        { "Kraj during the reconnect loop", Stage::Reconnecting, Way::Kraj, Meanwhile::Nothing },
        { "the table's end during the reconnect loop", Stage::Reconnecting, Way::TableEnd, Meanwhile::Nothing },
        { "Kraj during the reconnect's login", Stage::ReconnectLogin, Way::Kraj, Meanwhile::Nothing },
        { "Kraj while the loop's box waits", Stage::Reconnecting, Way::LoopRunsOut, Meanwhile::Kraj },
        { "the table's end while the watch's box waits", Stage::ReconnectLogin, Way::WatchRunsOut,
            Meanwhile::TableEnd },
        { "Kraj while the first login's watch's box waits", Stage::LoginAwaited, Way::WatchRunsOut, Meanwhile::Kraj },
        { "a socket error while Kraj's box waits", Stage::LoginAwaited, Way::Kraj, Meanwhile::SocketError },
        { "the window system's close during the reconnect loop", Stage::Reconnecting, Way::Close,
            Meanwhile::Nothing },
        { "Kraj while the window system's close's box waits", Stage::Reconnecting, Way::Close, Meanwhile::Kraj },
        { "the window system's close while the loop's box waits", Stage::Reconnecting, Way::LoopRunsOut,
            Meanwhile::Close },
    };
    for (const OneEndCase& c : cases) {
        SCOPED_TRACE(c.name);
        QuitFixture f;
        Client& client = *f.client;
        ServerConnection& connection = client.server.connection();
        connection.setManualTimers(true);
        std::optional<kvtest::FullDisk> disk(std::in_place);
        ASSERT_TRUE(disk->full());
        const QString record = writeAHandAndTheRecord(client);

        connection.StartServerConnection();
        f.socket->onConnect();
        connection.TimerServer_Timer(); // the first contact goes out
        if (c.stage != Stage::LoginAwaited) {
            f.socket->onClose(); // the server is gone: the loop connects again
            ASSERT_TRUE(connection.timerServerEnabled());
        }
        if (c.stage == Stage::ReconnectLogin) {
            f.socket->onConnect();
            connection.TimerServer_Timer();
            ASSERT_TRUE(connection.timerLoginWatchEnabled());
        }

        // The member reads the first box while the program's timers run; he
        // makes room on the disk before its "OK".
        const auto meanwhile = [&] {
            if (c.meanwhile == Meanwhile::Kraj)
                client.lobby().model().FKraj_Click();
            else if (c.meanwhile == Meanwhile::TableEnd)
                client.serverHandlers.Meni3_Click();
            else if (c.meanwhile == Meanwhile::Close)
                closeByTheWindowSystem(client);
            else if (c.meanwhile == Meanwhile::SocketError)
                f.socket->onError();
        };
        int ticksWhileItWaits = -1;
        qsizetype connectsWhileItWaits = -1;
        bool toldWhileItWaits = true;
        f.beforeOk = [&] {
            if (f.boxes.size() == 1) {
                const qsizetype connects = f.socket->connects.size();
                const QString lines = lobbyLines(client);
                meanwhile();
                ticksWhileItWaits = tickWhileTheyRun(connection);
                connectsWhileItWaits = f.socket->connects.size() - connects;
                toldWhileItWaits = lobbyLines(client) != lines;
            }
            disk.reset();
        };

        if (c.first == Way::Kraj)
            client.lobby().model().FKraj_Click();
        else if (c.first == Way::TableEnd)
            client.serverHandlers.Meni3_Click();
        else if (c.first == Way::Close)
            closeByTheWindowSystem(client);
        else
            tickWhileTheyRun(connection);
        disk.reset();

        const bool failedConnection = c.first == Way::LoopRunsOut || c.first == Way::WatchRunsOut;
        EXPECT_EQ(boxesText(f.boxes),
            boxesText({failedConnection ? kFailedConnection + QStringLiteral("\n\n") + kAskForRoom : kAskForRoom}));
        EXPECT_EQ(f.steps.count(QStringLiteral("end")), 1);
        EXPECT_EQ(f.steps.last(), QStringLiteral("end"));
        EXPECT_EQ(ticksWhileItWaits, 0);
        EXPECT_EQ(connectsWhileItWaits, 0);
        EXPECT_FALSE(toldWhileItWaits); // no lost connection, no reconnect
        EXPECT_FALSE(client.g.session.IsConnected);

        expectKeptRecordsWritten(client, record, true);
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
