// Random bytes from the "server" into the receive buffer and the dispatcher,
// in reads of input-chosen sizes, with the talon-flip hold switched on and
// off in between. No input may crash the client.
#include "NullSocket.h"
#include "session/Globals.h"
#include "session/ServerMessageHandlers.h"
#include "session/ServerSession.h"
#include "session/SessionView.h"

#include <QCoreApplication>
#include <cstddef>
#include <cstdint>

using kvfuzz::NullSocket;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kv::Globals g;
    g.session.IsConnected = true;
    kv::SessionView view;
    kv::ServerMessageHandlers handlers;
    kv::ServerSession session(g, [] { return QString(); }, view, handlers, std::make_unique<NullSocket>());
    kv::ServerConnection& c = session.connection();
    c.setManualTimers(true);

    std::size_t at = 0;
    while (at < size) {
        // A control byte: the size of the next read, and what happens around it.
        const std::uint8_t control = data[at++];
        if (control & 0x40)
            session.state.HoldIncoming = !session.state.HoldIncoming;
        if (control & 0x80)
            g.session.IsSpectating = !g.session.IsSpectating;
        const std::size_t n = std::min<std::size_t>((control & 0x3F) + 1, size - at);
        c.WsServer_DataArrival(QByteArray(reinterpret_cast<const char*>(data + at), qsizetype(n)));
        at += n;
        if (control & 0x20)
            c.TimerSaljiPod_Timer();
    }
    session.state.HoldIncoming = false;
    c.TimerSaljiPod_Timer();
    return 0;
}
