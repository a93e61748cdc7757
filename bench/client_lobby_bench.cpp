// The lobby's traffic through a whole client (offscreen, its lobby window
// shown): every message is fed through the client's socket, framed,
// dispatched and handled by the client's own handlers, models and widgets.
// Each benchmark is one of the lobby's speed goals, timed (in processor time
// of the client's thread) without the repaint
// (the message alone; the frame after it is drawn untimed) and with it (the
// message and the next frame: render and paint), and says in its label
// whether the goal is met. The chat panes take the lines a message brings on
// the frame after it, so a chat line's layout counts with the repaint.
#include "ClientRig.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <map>
#include <random>

namespace {

using kvbench::ClientRig;
using kvbench::framed;

// The processor time of the client's thread: the machine the benchmarks run
// on may be busy, and waiting for a core is no cost of the client's.
struct Clock {
    using time_point = double;
    static double now()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    }
};

// One client per benchmark, kept over the benchmark's runs (the library runs
// a benchmark several times to find its iteration count) and ended before
// the application.
std::map<std::string, std::unique_ptr<ClientRig>>& rigs()
{
    static std::map<std::string, std::unique_ptr<ClientRig>> all;
    return all;
}

// `prepare` runs once on the new client.
ClientRig& rigFor(const char* benchmark, long arg,
                  const std::function<void(ClientRig&)>& prepare = {})
{
    auto& r = rigs()[std::string(benchmark) + "/" + std::to_string(arg)];
    if (!r) {
        r = std::make_unique<ClientRig>();
        if (prepare)
            prepare(*r);
    }
    return *r;
}

double seconds(Clock::time_point from) { return Clock::now() - from; }

// Puts the goal on the benchmark: a counter and a label saying whether the
// mean `value` met it (`below`: the goal is an upper bound).
void report(benchmark::State& st, double value, double goal, bool below, const char* unit)
{
    const bool met = below ? value < goal : value >= goal;
    st.counters["goal"] = goal;
    st.counters["measured"] = value;
    st.SetLabel(std::string(below ? "goal < " : "goal >= ") + std::to_string(int(goal)) + " " + unit + ": "
                + (met ? "met" : "MISSED"));
}

// The welcome with 500 members, 60 tables and 150 games: the first of a
// client (a new client logged in, untimed, for each iteration; the first
// iteration of the process is also the first of the process), and a later
// one on the same client.
void BM_FirstWelcome(benchmark::State& st)
{
    const bool repaint = st.range(0) != 0;
    const QByteArray welcome = framed(kvbench::welcomeMessage(QString::fromLatin1(ClientRig::kOwn)));
    static double processFirstMs = -1;
    std::vector<double> ms;
    for (auto _ : st) {
        auto rig = std::make_unique<ClientRig>(false);
        ClientRig::frame();
        const auto start = Clock::now();
        rig->feed(welcome);
        if (repaint)
            ClientRig::frame();
        const double s = seconds(start);
        st.SetIterationTime(s);
        ms.push_back(s * 1e3);
        if (processFirstMs < 0)
            processFirstMs = s * 1e3;
        if (!rig->lobbyShown() || rig->members() != 500)
            st.SkipWithError("the welcome did not show the lobby with its members");
        rig.reset();
    }
    double sum = 0;
    for (double v : ms)
        sum += v;
    st.counters["process_first_ms"] = processFirstMs;
    report(st, ms.empty() ? 0 : sum / double(ms.size()), 16, true, "ms");
}
BENCHMARK(BM_FirstWelcome)->ArgName("repaint")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Times each message alone (`repaint` false; the frame after it is drawn
// untimed) or with the frame after it.
template <class NextMessage>
void perMessage(benchmark::State& st, ClientRig& rig, bool repaint, double goalUs, NextMessage next)
{
    std::vector<double> us;
    for (auto _ : st) {
        const QByteArray bytes = framed(next());
        const auto start = Clock::now();
        rig.feed(bytes);
        if (repaint)
            ClientRig::frame();
        const double s = seconds(start);
        st.SetIterationTime(s);
        us.push_back(s * 1e6);
        if (!repaint)
            ClientRig::frame();
    }
    double sum = 0;
    for (double v : us)
        sum += v;
    st.counters["p50_us"] = kvbench::percentile(us, 0.5);
    st.counters["p90_us"] = kvbench::percentile(us, 0.9);
    report(st, us.empty() ? 0 : sum / double(us.size()), goalUs, true, "us");
    if (!rig.lobbyShown())
        st.SkipWithError("the lobby window is not shown");
}

// A member arrives loudly ("E", with its chat line) and leaves ("F", with its
// line), another arrives quietly ("K") and leaves quietly: one message per
// iteration, the members list holding its 500.
void BM_PresenceUpdate(benchmark::State& st)
{
    ClientRig& rig = rigFor("BM_PresenceUpdate", st.range(0));
    // Each client's cycle goes on where its last run stopped.
    static std::map<long, int> next;
    int& i = next[st.range(0)];
    perMessage(st, rig, st.range(0) != 0, 50, [&] {
        const QString name = kvbench::numbered("Novi", (i / 4) % 50);
        switch (i++ % 4) {
        case 0: return kvbench::arrival(name);
        case 1: return kvbench::departure(name);
        case 2: return kvbench::quietArrival(name);
        default: return QStringLiteral("F32") + name;
        }
    });
    if (rig.members() < 500 || rig.members() > 501)
        st.SkipWithError("the members list lost its members");
}
BENCHMARK(BM_PresenceUpdate)->ArgName("repaint")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A line of the club chat, its pane holding its most lines already.
void BM_LobbyChatLineAtBound(benchmark::State& st)
{
    ClientRig& rig = rigFor("BM_LobbyChatLineAtBound", st.range(0), [](ClientRig& r) {
        // More lines than the pane keeps.
        for (int i = 0; i < 600; ++i) {
            r.feed(framed(kvbench::chatMessage(i)));
            ClientRig::frame();
        }
    });
    int i = 0;
    perMessage(st, rig, st.range(0) != 0, 200, [&] { return kvbench::chatMessage(i++); });
}
BENCHMARK(BM_LobbyChatLineAtBound)->ArgName("repaint")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The lobby's traffic: a third chat lines, two thirds presence, arriving in
// reads of 1 to 4,096 bytes, each read on its own turn of the event loop
// followed by the frame it leaves to draw.
struct Stream {
    std::vector<QByteArray> reads;
    int messages = 0;
};

const Stream& lobbyStream()
{
    static const Stream s = [] {
        std::mt19937 rng(20261215);
        Stream out;
        QByteArray all;
        for (int i = 0; i < 3000; ++i) {
            const QString name = kvbench::numbered("Gost", (i / 3) % 40);
            QString m;
            switch (i % 3) {
            case 0: m = kvbench::chatMessage(i); break;
            case 1: m = (i / 3) % 2 ? kvbench::quietArrival(name) : kvbench::arrival(name); break;
            default: m = kvbench::departure(name); break;
            }
            all += framed(m);
            ++out.messages;
        }
        for (qsizetype at = 0; at < all.size();) {
            const qsizetype n = std::min<qsizetype>(1 + rng() % 4096, all.size() - at);
            out.reads.push_back(all.mid(at, n));
            at += n;
        }
        return out;
    }();
    return s;
}

void BM_LobbyStream(benchmark::State& st)
{
    ClientRig& rig = rigFor("BM_LobbyStream", st.range(0));
    const Stream& s = lobbyStream();
    const bool repaint = st.range(0) != 0;
    double total = 0;
    for (auto _ : st) {
        const auto start = Clock::now();
        for (const QByteArray& read : s.reads) {
            rig.feed(read);
            if (repaint)
                ClientRig::frame();
        }
        const double t = seconds(start);
        st.SetIterationTime(t);
        total += t;
        if (!repaint)
            ClientRig::frame();
    }
    st.SetItemsProcessed(st.iterations() * s.messages);
    st.counters["reads"] = double(s.reads.size());
    report(st, total > 0 ? double(st.iterations()) * s.messages / total : 0, 10000, false, "msg/s");
}
BENCHMARK(BM_LobbyStream)->ArgName("repaint")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Ten chat lines and twenty presence changes a second, each message on its
// own read and followed by its frame: the processor time of the whole process
// per simulated second (one iteration), as a share of a core; and the memory
// it keeps as the simulated minutes pass.
void BM_TenMinuteStreamCpuShare(benchmark::State& st)
{
    ClientRig& rig = rigFor("BM_TenMinuteStreamCpuShare", 0);
    int i = 0;
    long rssStart = 0;
    double simulated = 0, cpu = 0;
    for (auto _ : st) {
        if (rssStart == 0)
            rssStart = kvbench::residentKiB();
        const double before = kvbench::processCpuSeconds();
        for (int k = 0; k < 30; ++k, ++i) {
            const QString name = kvbench::numbered("Prolaz", (i / 3) % 60);
            QString m;
            switch (k % 3) {
            case 0: m = kvbench::chatMessage(i); break;
            case 1: m = kvbench::arrival(name); break;
            default: m = kvbench::departure(name); break;
            }
            rig.feed(framed(m));
            ClientRig::frame();
        }
        const double used = kvbench::processCpuSeconds() - before;
        st.SetIterationTime(used);
        cpu += used;
        simulated += 1;
    }
    const double share = simulated > 0 ? 100 * cpu / simulated : 0;
    st.counters["simulated_s"] = simulated;
    st.counters["rss_growth_KiB_per_sim_min"] =
        simulated > 0 ? double(kvbench::residentKiB() - rssStart) * 60 / simulated : 0;
    report(st, share, 5, true, "% of a core");
}
BENCHMARK(BM_TenMinuteStreamCpuShare)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LaterWelcome(benchmark::State& st)
{
    ClientRig& rig = rigFor("BM_LaterWelcome", st.range(0));
    perMessage(st, rig, st.range(0) != 0, 16000, [] {
        return kvbench::welcomeMessage(QString::fromLatin1(ClientRig::kOwn));
    });
}
BENCHMARK(BM_LaterWelcome)->ArgName("repaint")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

static void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

int main(int argc, char** argv)
{
    // The offscreen platform's notes (no masks, no raise) would flood the
    // report.
    qInstallMessageHandler(quiet);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rigs().clear();
    return 0;
}
