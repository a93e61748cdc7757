// Framing plus dispatch: a stream of 100,000 mixed server messages arriving
// in reads of random sizes, through the receive buffer and the dispatcher
// with handlers that do nothing. Reports messages per second. A stand-in for
// the framing and the dispatch alone; client_lobby_bench times a lobby stream
// through the client's own handlers and windows.
#include "../fuzz/NullEnds.h"
#include "platform/ServerSocket.h"
#include "platform/Text.h"
#include "session/ServerSession.h"
#include "state/Globals.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int kMessages = 100000;

class NullSocket final : public kv::ServerSocket {
public:
    void connectToHost(const QString&, quint16) override {}
    void close() override {}
    bool isClosed() const override { return false; }
    bool write(const QByteArray& bytes) override
    {
        written += bytes.size();
        return true;
    }
    void waitForData(int) override {}  // the handlers here never pause
    qint64 written = 0;
};

struct Stream {
    QList<QByteArray> reads;
};

const Stream& stream()
{
    static const Stream s = [] {
        std::mt19937 rng(20261214);
        const auto& table = kv::ServerDispatcher::table();
        QByteArray all;
        for (int i = 0; i < kMessages; ++i) {
            // Mostly known kinds, some unknown ones; no login refusals, which
            // would end the program.
            int kind;
            do {
                kind = rng() % 8 == 0 ? int(rng() % 255) : table[rng() % table.size()].kind;
            } while (kind == '6' || kind == 255);
            all.append(char(kind));
            const int len = int(rng() % 41);
            for (int j = 0; j < len; ++j)
                all.append(char(32 + rng() % 200));
            all.append(char(255));
        }
        Stream out;
        for (qsizetype at = 0; at < all.size();) {
            const qsizetype n = std::min<qsizetype>(1 + rng() % 4096, all.size() - at);
            out.reads.append(all.mid(at, n));
            at += n;
        }
        return out;
    }();
    return s;
}

void BM_StandIn_NullHandlers_FramingAndDispatch(benchmark::State& st)
{
    const Stream& s = stream();
    kv::Globals g;
    g.session.IsConnected = true;
    g.session.IsSpectating = true;
    kvfuzz::NullSessionView view;
    kvfuzz::NullHandlers handlers;
    auto socket = std::make_unique<NullSocket>();
    kvfuzz::NullSettingsPort settingsPort;
    const kv::Settings settings(QString(), settingsPort);
    kv::ServerSession session(g, settings, view, handlers, std::move(socket));
    session.connection().setManualTimers(true);
    for (auto _ : st) {
        for (const QByteArray& read : s.reads)
            session.connection().WsServer_DataArrival(read);
    }
    st.SetItemsProcessed(st.iterations() * kMessages);
    st.counters["reads"] = double(s.reads.size());
}
BENCHMARK(BM_StandIn_NullHandlers_FramingAndDispatch)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
