// Random bytes from the "server" into a whole client (offscreen): its own
// handlers, the table engine's relay handlers, the lobby and the windows.
// The first byte picks the scene (in the lobby, seated at a table, following
// a table as a spectator, or still logging in), the second the seat; the rest
// arrives in reads of input-chosen sizes, with the talon-flip hold, the
// connection's timer and the event loop run in between. No input may crash
// the client.
#include "NullEnds.h"
#include "app/client/Client.h"
#include "engine/TableEngine.h"
#include "table/TableSession.h"
#include "table/ui/Form1.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using kvfuzz::NullSocket;

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

kv::Client* client = nullptr;

kv::Client& theClient()
{
    if (client)
        return *client;
    static QTemporaryDir data;
    kv::ClientOptions o;
    o.dataFolder = data.path();
    o.programFolder = QStringLiteral(KV_ASSETS);
    o.endProgram = [] {};
    o.socket = std::make_unique<NullSocket>();
    o.arguments = QStringList{QStringLiteral("kvirol")};
    o.messageBoxes = std::make_unique<kvfuzz::NullMessageBoxes>();
    o.pauseScale = 0;
    client = new kv::Client(std::move(o));
    client->showStartWindow(QString());
    if (auto* table = qobject_cast<kv::Form1*>(client->tableWindow()))
        table->pauseFactor = 0;
    return *client;
}

// Puts the client into the scene the input asks for.
void enterScene(kv::Client& c, int scene, int seat)
{
    kv::SessionGlobals& s = c.g.session;
    s.IsConnected = scene != 3;
    s.AwaitingReconnect = false;
    s.UserName = QStringLiteral("Ana");
    s.IsAtTable = scene == 1;
    s.IsSpectating = scene == 2;
    s.MySeat = scene == 1 ? seat : scene == 2 ? 3 + seat : 0;
    c.g.lobby.SpectatorViewSeat = scene == 2 ? QString::number(seat) : QString();
    const QString names[4] = {QString(), QStringLiteral("Ana"), QStringLiteral("Boris"), QStringLiteral("Ceca")};
    for (int i = 1; i <= 3; ++i)
        c.g.table.PlayerNames[i] = scene == 1 || scene == 2 ? names[i] : QString();
    if (scene == 1 || scene == 2)
        c.showTableWindow();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qInstallMessageHandler(quiet);
    // Never destroyed: the client lives to the end of the process, and Qt's
    // teardown at exit would run after its windows' resources are gone.
    auto* app = new QApplication(*argc, *argv);
    app->setQuitOnLastWindowClosed(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    kv::Client& c = theClient();
    enterScene(c, data[0] % 4, data[1] % 3 + 1);
    kv::ServerConnection& connection = c.server.connection();
    connection.setManualTimers(true);

    std::size_t at = 2;
    while (at < size) {
        // A control byte: the size of the next read, and what happens around it.
        const std::uint8_t control = data[at++];
        if (control & 0x40)
            c.tableEngine().HoldIncoming = !c.tableEngine().HoldIncoming;
        const std::size_t n = std::min<std::size_t>((control & 0x1F) + 1, size - at);
        connection.WsServer_DataArrival(QByteArray(reinterpret_cast<const char*>(data + at), qsizetype(n)));
        at += n;
        if (control & 0x20)
            connection.TimerSaljiPod_Timer();
        if (control & 0x80)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    c.tableEngine().HoldIncoming = false;
    connection.TimerSaljiPod_Timer();
    QCoreApplication::sendPostedEvents();
    return 0;
}
