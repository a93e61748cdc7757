// Random bytes from the "server" into the receive buffer and the dispatcher,
// in reads of input-chosen sizes, with the talon-flip hold switched on and
// off in between; the club messages, member services, the reminder and
// presence run on a lobby model. No input may crash the client.
#include "engine/TableEngine.h"
#include "engine/TableView.h"
#include "lobby/ClubDispatch.h"
#include "lobby/LobbyModel.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "state/MenuHolder.h"
#include "NullEnds.h"
#include "state/Globals.h"
#include "session/ServerSession.h"

#include <QCoreApplication>
#include <cstddef>
#include <cstdint>

using kvfuzz::NullSocket;

using kvfuzz::NullSink;

namespace {

// The club's handlers on a lobby model and a table model of their own.
class ClubHandlers final : public kvfuzz::NullHandlers {
public:
    explicit ClubHandlers(kv::Globals& g, kv::MessageSink& sink)
        : table(g, sink, tableView, tablePort, clock, random),
          club(g, lobby, frmMenu, frmMenu1, [this]() -> kv::TableEngine& { return table; }, view)
    {
    }
    void HandleClubMessage(const QString& p) override { club.HandleClubMessage(p); }
    void HandleMemberServiceMessage(const QString& p) override { club.HandleMemberServiceMessage(p); }
    void Podsetnik(const QString& p) override { club.Podsetnik(p); }
    void HandlePlayerOnline(const QString& p, int quiet) override { club.HandlePlayerOnline(p, quiet != 0); }
    void HandlePlayerOffline(const QString& p) override { club.HandlePlayerOffline(p); }
    void HandlePlayerConnectionLost(const QString& p) override { club.HandlePlayerConnectionLost(p); }
    void HandlePlayerTableState(const QString& p) override { club.HandlePlayerTableState(p); }
    void ObrisiDvaIgraca(const QString& p) override { club.ObrisiDvaIgraca(p); }
    void ObrisiGrid2(const QString& p) override { club.ObrisiGrid2(p); }
    void HandleLobbyFlash(const QString&) override { club.HandleLobbyFlash(); }
    void HandlePrivateTargetLeft(const QString&) override { club.HandlePrivateTargetLeft(); }

    kv::NullTableView tableView;
    kvfuzz::NullEnginePort tablePort;
    kv::ManualClock clock;
    kv::SeededRandom random{1};
    kv::TableEngine table;
    kv::LobbyModel lobby;
    kv::FrmMenuModel frmMenu;
    kv::FrmMenu1Model frmMenu1;
    kvfuzz::NullClubView view;
    kv::ClubDispatch club;
};


}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kv::Globals g;
    g.session.IsConnected = true;
    kvfuzz::NullSessionView view;
    NullSink tableSink;
    ClubHandlers handlers(g, tableSink);
    kvfuzz::NullSettingsPort settingsPort;
    const kv::Settings settings(QString(), settingsPort);
    kv::ServerSession session(g, settings, view, handlers, std::make_unique<NullSocket>());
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
        if ((control & 0xC0) == 0xC0) {
            g.session.IsAtTable = !g.session.IsAtTable;
            handlers.view.tableVisible = !handlers.view.tableVisible;
        }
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
