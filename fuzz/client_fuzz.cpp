// Random bytes from the "server" into a whole client (offscreen): its own
// handlers, the table engine's relay handlers, the lobby and the windows.
// The first byte picks the scene (in the lobby, seated at a table, following
// a table as a spectator, or still logging in), the second the seat; the rest
// arrives in reads of input-chosen sizes, with the talon-flip hold, the
// connection's timer and the event loop run in between. No input may crash
// the client.
//
// Every input gets a client of its own, on a data folder of its own, which is
// gone before the next input: what an input does depends on that input
// alone, so an input the fuzzer saves (crash-*, leak-*, timeout-*) does the
// same again when given alone:
//   build-test/fuzz/client_fuzz crash-<sha1>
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
#include <memory>

namespace {

using kvfuzz::NullSocket;

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// A client started as a member starts one, on the data folder `folder`.
std::unique_ptr<kv::Client> newClient(const QString& folder)
{
    kv::ClientOptions o;
    o.dataFolder = folder;
    o.programFolder = QStringLiteral(KV_ASSETS);
    o.endProgram = [] {};
    o.socket = std::make_unique<NullSocket>();
    o.arguments = QStringList{QStringLiteral("kvirol")};
    o.messageBoxes = std::make_unique<kvfuzz::NullMessageBoxes>();
    o.pauseScale = 0;
    auto client = std::make_unique<kv::Client>(std::move(o));
    client->showStartWindow(QString());
    if (auto* table = qobject_cast<kv::Form1*>(client->tableWindow()))
        table->pauseFactor = 0;
    return client;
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
    // Never destroyed: libFuzzer ends the process with exit() from its own
    // driver, and the application is needed by every input until then.
    auto* app = new QApplication(*argc, *argv);
    app->setQuitOnLastWindowClosed(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    QTemporaryDir folder;
    std::unique_ptr<kv::Client> client = newClient(folder.path());
    kv::Client& c = *client;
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
    // Gone with everything it made before the next input.
    client.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
