// The lobby's lists from the server: a welcome with 500 members, 60 open
// tables and 150 running games, and one member's arrival and departure,
// each as a received batch through the framing and the dispatcher into the
// lists (the lobby's models, no window). Reports the time per welcome and
// per presence update. A stand-in: without the client's handlers, chat lines
// and windows; client_lobby_bench times the same messages through a whole
// client.
#include "../fuzz/NullEnds.h"
#include "engine/TableEngine.h"
#include "engine/TableView.h"
#include "lobby/ClubDispatch.h"
#include "lobby/LobbyListUpdates.h"
#include "lobby/LobbyModel.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "platform/Text.h"
#include "protocol/Codecs.h"
#include "protocol/MessageSink.h"
#include "state/Globals.h"
#include "session/ServerSession.h"
#include "platform/ServerSocket.h"
#include "state/MenuHolder.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using kvfuzz::NullSink;
using kvfuzz::NullSocket;

// Appends the decimal index to the prefix: name("Clan", 7) gives "Clan7", the member the Rig logs
// in as.
QString name(const char* prefix, int i) { return QString::fromLatin1(prefix) + QString::number(i); }

// The welcome "3" with its five parts.
QString welcome()
{
    // The parts are joined with the same separator that ShowWelcome splits on: part 0 is the
    // greeting, part 1 is empty, and parts 2, 3 and 4 are the members, tables and games.
    const QChar sep = kv::ListSeparator();
    QString members, tables, games;
    // Each member entry has a fixed width: "3-", the name padded to 10 characters, then " 20".
    for (int i = 0; i < 500; ++i)
        members += QStringLiteral("3-") + kv::padRight(name("Clan", i), 10) + QStringLiteral(" 20");
    // A table entry is two names padded to 10 characters, fixed text, and the index as three
    // zero-padded digits; for example, i = 7 ends in "007".
    for (int i = 0; i < 60; ++i)
        tables += kv::padRight(name("Sto", i), 10) + kv::padRight(name("Sta", i), 10) + QStringLiteral("33A-0215")
                  + QStringLiteral("03") + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
    // A game entry is three padded names, three values encoded as 16-bit integers, fixed text, and
    // the packed digits of a six-digit id; for example, i = 5 packs "100005" followed by
    // "03003332".
    for (int i = 0; i < 150; ++i) {
        for (const char* p : {"Ig", "Ih", "Ii"})
            games += kv::padRight(name(p, i), 10);
        games += kv::EncodeInt16(12) + kv::EncodeInt16(-40) + kv::EncodeInt16(0) + QStringLiteral("A-52");
        games += kv::PackDigitPairs(QStringLiteral("%1").arg(100000 + i, 6, 10, QLatin1Char('0')) + QStringLiteral("03003332"));
    }
    return QStringLiteral("3Dobrodošli") + sep + sep + members + sep + tables + sep + games;
}

// The lists behind the dispatcher, as the client wires them.
struct Lobby final : kvfuzz::NullHandlers {
    // Members are built in declaration order, and later ones take references to earlier ones
    // (table to g through random, club to table, listsPort to club, lists to listsPort), so
    // reordering them would hand over references to unconstructed objects.
    kv::Globals g;
    kv::LobbyModel F9;
    kv::MenuHolderModel menus;
    NullSink sink;
    kv::NullTableView tableView;
    kv::ManualClock clock;
    kv::SeededRandom random{1};
    kvfuzz::NullClubView view;
    kvfuzz::NullEnginePort tablePort;
    kv::TableEngine table{g, sink, tableView, tablePort, clock, random};
    // The club reaches the table engine through a callback that captures this instead of holding a
    // direct reference.
    kv::ClubDispatch club{g, F9, menus.frmMenu, menus.frmMenu1, [this]() -> kv::TableEngine& { return table; }, view};
    // Forwards a member's removal from the lists to the club's offline handling and answers both
    // league queries with empty strings.
    struct ListsPort final : kv::LobbyListUpdatesPort {
        explicit ListsPort(kv::ClubDispatch& c) : club(c) {}
        void RemoveMember(const QString& b) override { club.HandlePlayerOffline(b); }
        QString LeagueCupPeriods() const override { return {}; }
        QString WeeklyLeagueNumber() const override { return {}; }
        kv::ClubDispatch& club;
    } listsPort{club};
    kv::LobbyListUpdates lists{g, F9, club.s, view, listsPort};

    void ShowWelcome(const QString& p) override
    {
        // QStringList::value returns an empty string for a missing index, so a welcome with fewer
        // parts fills the remaining lists with empty text rather than reading out of range.
        const QStringList parts = p.split(kv::ListSeparator());
        lists.FillOnlinePlayersGrid(parts.value(2));
        lists.FillOpenTablesGrid(parts.value(3));
        lists.FillRunningGamesGrid(parts.value(4));
    }
    // Any nonzero quiet value becomes true.
    void HandlePlayerOnline(const QString& p, int quiet) override { club.HandlePlayerOnline(p, quiet != 0); }
    void HandlePlayerOffline(const QString& p) override { club.HandlePlayerOffline(p); }
};

// Appends the message terminator and encodes in CP1250, giving the bytes the framing expects from
// the socket.
QByteArray framed(const QString& message) { return kv::encodeCp1250(message + kv::MsgEnd()); }

struct Rig {
    Lobby lobby;
    kvfuzz::NullSettingsPort settingsPort;
    const kv::Settings settings{QString(), settingsPort};
    std::unique_ptr<kv::ServerSession> session;
    kvfuzz::NullSessionView view;
    Rig()
    {
        // Set before the session object is made, which happens only in this body.
        lobby.g.session.IsConnected = true;
        lobby.g.session.UserName = QStringLiteral("Clan7");
        session = std::make_unique<kv::ServerSession>(lobby.g, settings, view, lobby,
                                                      std::make_unique<NullSocket>());
        // Timers then run only when called, so none of their work falls inside the timed loops.
        session->connection().setManualTimers(true);
    }
};

void BM_StandIn_ModelsOnly_Welcome(benchmark::State& st)
{
    Rig rig;
    const QByteArray batch = framed(welcome());
    // The same batch is fed on every iteration.
    for (auto _ : st)
        rig.session->connection().WsServer_DataArrival(batch);
    // After the repeated welcomes, the check expects 500 member rows and four rows for each of the
    // 60 tables and 150 games, 4 × 210 = 840.
    if (rig.lobby.F9.Grid1.Rows() != 500 || rig.lobby.F9.Grid2.Rows() != 4 * 210)
        st.SkipWithError("the lists were not filled");
}
BENCHMARK(BM_StandIn_ModelsOnly_Welcome)->Unit(benchmark::kMillisecond);

void BM_StandIn_ModelsOnly_PresenceUpdate(benchmark::State& st)
{
    Rig rig;
    // One welcome fills the lists before timing, so the updates act on full lists.
    rig.session->connection().WsServer_DataArrival(framed(welcome()));
    // One member arrives and leaves again: two updates per iteration.
    const QByteArray arrive = framed(QStringLiteral("K3-00Novi"));
    // The arrival and the departure name the same member, so the lists return to the same size
    // after every iteration.
    const QByteArray leave = framed(QStringLiteral("F32Novi"));
    for (auto _ : st) {
        rig.session->connection().WsServer_DataArrival(arrive);
        rig.session->connection().WsServer_DataArrival(leave);
    }
    // Two updates per iteration, so items per second counts single updates.
    st.SetItemsProcessed(st.iterations() * 2);
}
BENCHMARK(BM_StandIn_ModelsOnly_PresenceUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // Created first and kept alive for every benchmark that the calls below run.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
