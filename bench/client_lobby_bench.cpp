// The lobby's traffic through a whole client (offscreen, its lobby window
// shown): every message is fed through the client's socket, framed,
// dispatched and handled by the client's own handlers, models and widgets.
// Each benchmark is one of the lobby's speed goals, timed in processor time
// of the whole process (every thread: Qt's own threads work for the frames
// too), and says in its label whether the goal is met. A message is timed
// alone (its frame drawn untimed after it) and with the frame it causes
// (render and paint); the chat panes take the lines a message brings on the
// frame after it, so a chat line's layout counts with the frame.
#include "ClientRig.h"
#include "protocol/MessageFramer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
// Run under callgrind with --collect-atstart=no, the timed parts alone are
// counted (ClientRig.h gives CALLGRIND_TOGGLE_COLLECT).

#include <chrono>
#include <functional>
#include <map>
#include <random>

namespace {

using kvbench::ClientRig;
using kvbench::framed;

// The processor time of the whole process: the machine the benchmarks run
// on may be busy, and waiting for a core is no cost of the client's.
struct Clock {
    using time_point = double;
    static double now() { return kvbench::processCpuSeconds(); }
};

// The wall time each benchmark of single messages runs for: a frame a
// refresh, some hundred samples.
constexpr double kPerMessageWallSeconds = 3;

// What a message with its frame may cost: the ten-minute stream's share of
// a core (5 %) over its thirty messages a second.
constexpr double kFrameBudgetUs = 0.05 * 1e6 / 30;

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
// `what` names the case; `whenMissed` is said after a miss.
void report(benchmark::State& st, double value, double goal, bool below, const char* unit,
            const std::string& what = {}, const std::string& whenMissed = {})
{
    const bool met = below ? value < goal : value >= goal;
    st.counters["goal"] = goal;
    st.counters["measured"] = value;
    st.SetLabel((what.empty() ? std::string() : what + ", ") + (below ? "goal < " : "goal >= ")
                + std::to_string(int(goal)) + " " + unit + ": " + (met ? "met" : "MISSED")
                + (met || whenMissed.empty() ? std::string() : " (" + whenMissed + ")"));
}

// A measure reported without a goal (a stress size, beyond what the club
// sends).
void reportOnly(benchmark::State& st, double value, const char* unit, const std::string& what)
{
    st.counters["measured"] = value;
    st.SetLabel(what + ", a stress size: no goal (" + unit + ")");
}

double mean(const std::vector<double>& v)
{
    double sum = 0;
    for (double x : v)
        sum += x;
    return v.empty() ? 0 : sum / double(v.size());
}

// The welcome with 500 members, 60 tables and 150 games, from its arrival to
// its painted frame, with everything the first welcome needs built: the
// lobby window shows with the welcome and its first paint counts, and so do
// the window's building and its paint buffer, which the client does while
// it connects (timed there, in the call that builds them).
// A new client logged in (untimed but for that) for each iteration; the
// first iteration of the process is also the first of the process (the
// fonts' and styles' first use).
void BM_FirstWelcome(benchmark::State& st)
{
    const QByteArray welcome = framed(kvbench::welcomeMessage(QString::fromLatin1(ClientRig::kOwn)));
    static double processFirstMs = -1;
    std::vector<double> ms, buildMs, welcomeMs;
    for (auto _ : st) {
        auto rig = std::make_unique<ClientRig>(false);
        rig->frame();
        const auto start = Clock::now();
        CALLGRIND_TOGGLE_COLLECT;
        rig->feed(welcome);
        rig->frame();
        CALLGRIND_TOGGLE_COLLECT;
        const double welcomeSeconds = seconds(start);
        if (rig->lobbyBuiltUntimed())
            st.SkipWithError("the lobby window was built before the welcome where it went untimed");
        const double s = welcomeSeconds + rig->lobbyBuildSeconds();
        st.SetIterationTime(s);
        ms.push_back(s * 1e3);
        buildMs.push_back(rig->lobbyBuildSeconds() * 1e3);
        welcomeMs.push_back(welcomeSeconds * 1e3);
        if (processFirstMs < 0)
            processFirstMs = s * 1e3;
        if (!rig->lobbyShown() || rig->members() != 500)
            st.SkipWithError("the welcome did not show the lobby with its members");
        rig.reset();
    }
    st.counters["process_first_ms"] = processFirstMs;
    st.counters["window_build_ms"] = mean(buildMs);
    st.counters["welcome_to_paint_ms"] = mean(welcomeMs);
    report(st, mean(ms), 16, true, "ms", "the lobby window built, the welcome applied and painted");
}
BENCHMARK(BM_FirstWelcome)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Times each message alone (`repaint` false; the frame after it is drawn
// untimed) against `goalUs`, or with the frame after it against
// `frameGoalUs`. Every iteration waits for the screen's next refresh, which
// costs no processor time: these benchmarks run for a wall time of their
// own (kPerMessageWallSeconds: their "Time" column is wall time, waits
// included), and their goal is judged on the processor time of each message
// ("measured", its mean, with p50_us and p90_us beside it).
template <class NextMessage>
void perMessage(benchmark::State& st, ClientRig& rig, bool repaint, double goalUs, double frameGoalUs,
                NextMessage next)
{
    std::vector<double> us;
    for (auto _ : st) {
        const QByteArray bytes = framed(next());
        const auto start = Clock::now();
        CALLGRIND_TOGGLE_COLLECT;
        rig.feed(bytes);
        if (repaint)
            rig.frame();
        CALLGRIND_TOGGLE_COLLECT;
        const double s = seconds(start);
        us.push_back(s * 1e6);
        if (!repaint)
            rig.frame();
    }
    st.counters["p50_us"] = kvbench::percentile(us, 0.5);
    st.counters["p90_us"] = kvbench::percentile(us, 0.9);
    report(st, mean(us), repaint ? frameGoalUs : goalUs, true, "us");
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
    perMessage(st, rig, st.range(0) != 0, 50, kFrameBudgetUs, [&] {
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
BENCHMARK(BM_PresenceUpdate)->ArgName("repaint")->Arg(0)->Arg(1)->UseRealTime()->MinTime(kPerMessageWallSeconds)->Unit(benchmark::kMicrosecond);

// A line of the club chat, its pane holding its most lines already.
void BM_LobbyChatLineAtBound(benchmark::State& st)
{
    ClientRig& rig = rigFor("BM_LobbyChatLineAtBound", st.range(0), [](ClientRig& r) {
        // More lines than the pane keeps.
        for (int i = 0; i < 600; ++i) {
            r.feed(framed(kvbench::chatMessage(i)));
            r.frame();
        }
    });
    int i = 0;
    perMessage(st, rig, st.range(0) != 0, 200, kFrameBudgetUs, [&] { return kvbench::chatMessage(i++); });
}
BENCHMARK(BM_LobbyChatLineAtBound)->ArgName("repaint")->Arg(0)->Arg(1)->UseRealTime()->MinTime(kPerMessageWallSeconds)->Unit(benchmark::kMicrosecond);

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
                rig.frame();
        }
        const double t = seconds(start);
        st.SetIterationTime(t);
        total += t;
        if (!repaint)
            rig.frame();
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
        CALLGRIND_TOGGLE_COLLECT;
        for (int k = 0; k < 30; ++k, ++i) {
            const QString name = kvbench::numbered("Prolaz", (i / 3) % 60);
            QString m;
            switch (k % 3) {
            case 0: m = kvbench::chatMessage(i); break;
            case 1: m = kvbench::arrival(name); break;
            default: m = kvbench::departure(name); break;
            }
            rig.feed(framed(m));
            rig.frame();
        }
        CALLGRIND_TOGGLE_COLLECT;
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
    perMessage(st, rig, st.range(0) != 0, 16000, 16000, [] {
        return kvbench::welcomeMessage(QString::fromLatin1(ClientRig::kOwn));
    });
}
BENCHMARK(BM_LaterWelcome)->ArgName("repaint")->Arg(0)->Arg(1)->UseRealTime()->MinTime(kPerMessageWallSeconds)->Unit(benchmark::kMillisecond);

// --- reports and the keep-alive ----------------------------------------------

// A report message filled with `record` up to the size cap of a message.
QString filledToCap(const QString& head, const QString& record)
{
    const qsizetype cap = kv::kMaxIncomingMessage - 16;
    QString m = head;
    while (m.size() + record.size() <= cap)
        m += record;
    return m;
}

// A member's interrupted games as the club sends them ("AN": the name, the
// 53-character records of the interrupted games, Chr(254), then each
// complained game followed by Chr(254)), about `bytes` long.
QString interruptedGames(qsizetype bytes)
{
    const QChar sep = kv::ListSeparator();
    QString m = QStringLiteral("AN") + kv::padRight(QString::fromLatin1(ClientRig::kOwn), 10);
    QString complained;
    for (int i = 0; i < 8; ++i)
        complained += kv::PackDigitPairs(QStringLiteral("%1").arg(200000 + i, 6, 10, QLatin1Char('0')))
                      + QStringLiteral("261201") + kv::padRight(kvbench::numbered("Zalba", i), 10) + QStringLiteral("1")
                      + QStringLiteral("Odbijeno: igra je odigrana po pravilima.") + sep;
    for (int i = 0; m.size() + 53 + 1 + complained.size() <= bytes; ++i) {
        m += kv::PackDigitPairs(QStringLiteral("%1").arg(100000 + i, 6, 10, QLatin1Char('0')));
        for (const char* p : {"Ig", "Ih", "Ii"})
            m += kv::padRight(kvbench::numbered(p, i % 300), 10);
        m += QStringLiteral("261201") + kv::PackDigitPairs(QStringLiteral("0050"));
        m += kv::EncodeInt16(12) + kv::EncodeInt16(-40) + kv::EncodeInt16(28);
        m += QStringLiteral("1") + QString::number(i % 4) + QStringLiteral("x");
    }
    return m + sep + complained;
}

// The reports of the goals: a real-sized "AN" (a real one is at most about
// 27 KB) and, as stress sizes, each kind of report at the size cap.
struct ReportCase {
    const char* name;
    QString message;
    double goalMs;  // 0: a stress size, reported without a goal
};

const std::vector<ReportCase>& reportCases()
{
    static const std::vector<ReportCase> cases = [] {
        const QString name = QStringLiteral("Pera      ");
        return std::vector<ReportCase>{
            {"AN 32 KB", interruptedGames(32 * 1024), 16},
            {"AN at the cap", filledToCap(QStringLiteral("AN") + name + QStringLiteral("x"),
                                          QStringLiteral("1") + kv::ListSeparator()), 0},
            {"q4 at the cap", filledToCap(QStringLiteral("q4"), QStringLiteral("2612011234")), 0},
            {"qA at the cap", filledToCap(QStringLiteral("qA"), QStringLiteral("Mika      1234")), 0},
            {":4 at the cap", filledToCap(QStringLiteral(":4"), QStringLiteral("2612011234")), 0},
        };
    }();
    return cases;
}

// The report the last iteration opened closed, and the lobby drawn without
// it (untimed), so that the next report is opened and drawn anew.
void closeTheReport(ClientRig& rig)
{
    rig.client().reportPanes.CmdSysInfo_MouseUp();
    rig.client().reportPanes.CmdOK_MouseUp();
    rig.client().lobby().render();
    rig.frame();
}

// A report applied and drawn: the message and every frame it causes, until
// the window has nothing left to draw. Each iteration closes the pane first
// (untimed), so that every report is drawn anew.
void BM_ReportAppliedAndDrawn(benchmark::State& st)
{
    const ReportCase& c = reportCases()[size_t(st.range(0))];
    ClientRig& rig = rigFor("BM_ReportAppliedAndDrawn", st.range(0));
    const QByteArray bytes = framed(c.message);
    std::vector<double> ms;
    for (auto _ : st) {
        closeTheReport(rig);
        const auto start = Clock::now();
        CALLGRIND_TOGGLE_COLLECT;
        rig.feed(bytes);
        rig.frame();
        CALLGRIND_TOGGLE_COLLECT;
        const double s = seconds(start);
        st.SetIterationTime(s);
        ms.push_back(s * 1e3);
    }
    if (c.goalMs > 0)
        report(st, mean(ms), c.goalMs, true, "ms", c.name);
    else
        reportOnly(st, mean(ms), "ms", c.name);
}
BENCHMARK(BM_ReportAppliedAndDrawn)->ArgName("report")->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A keep-alive that reaches the socket while a report is applied, the best
// case (the report's writing looks at the socket as it goes, and the frame
// does before it draws): the processor time of the process from the
// report's read to the answer, and the wall time beside it. The worst case
// follows.
void BM_KeepAliveWhileReportApplied(benchmark::State& st)
{
    const ReportCase& c = reportCases()[size_t(st.range(0))];
    ClientRig& rig = rigFor("BM_KeepAliveWhileReportApplied", st.range(0));
    const QByteArray bytes = framed(c.message);
    const QByteArray keepAlive = framed(QStringLiteral("M"));
    std::vector<double> ms, wallMs;
    for (auto _ : st) {
        closeTheReport(rig);
        rig.socket().awaitKeepAliveAnswer();
        const auto wallStart = std::chrono::steady_clock::now();
        const auto start = Clock::now();
        rig.socket().arrive(keepAlive);
        rig.feed(bytes);
        ClientRig::waitFor([&] { return rig.socket().keepAliveAnsweredAt >= 0; }, 60000);
        const double s = rig.socket().keepAliveAnsweredAt - start;
        wallMs.push_back(std::chrono::duration<double, std::milli>(rig.socket().keepAliveAnsweredWall - wallStart).count());
        st.SetIterationTime(s);
        ms.push_back(s * 1e3);
        if (!rig.socket().written.contains('K'))
            st.SkipWithError("the keep-alive was not answered");
        rig.frame();
    }
    st.counters["wall_ms"] = mean(wallMs);
    report(st, mean(ms), 100, true, "ms", c.name);
}
BENCHMARK(BM_KeepAliveWhileReportApplied)->ArgName("report")->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The worst case of the keep-alive beside a report: it reaches the socket
// just as the frame that draws the report starts, after the frame has
// answered what had come, so it waits for the whole drawing (render and
// paint) before the event loop reads it. The processor time of the process
// from its arrival to the answer, the wall time beside it.
void BM_KeepAliveAsReportFrameStarts(benchmark::State& st)
{
    const ReportCase& c = reportCases()[size_t(st.range(0))];
    ClientRig& rig = rigFor("BM_KeepAliveAsReportFrameStarts", st.range(0));
    const QByteArray bytes = framed(c.message);
    const QByteArray keepAlive = framed(QStringLiteral("M"));
    std::vector<double> ms, wallMs;
    for (auto _ : st) {
        closeTheReport(rig);
        rig.feed(bytes);
        if (!rig.client().lobby().frame().pending()) {
            st.SkipWithError("the report left no frame to draw");
            break;
        }
        rig.socket().awaitKeepAliveAnswer();
        rig.socket().arriveAfterNextLook(keepAlive, true);
        ClientRig::waitFor([&] { return rig.socket().keepAliveAnsweredAt >= 0; }, 60000);
        if (rig.socket().arrivesAfterNextLook() || !rig.socket().written.contains('K')) {
            st.SkipWithError("the keep-alive did not arrive at the frame, or was not answered");
            break;
        }
        const double s = rig.socket().keepAliveAnsweredAt - rig.socket().arrivedAt;
        wallMs.push_back(
            std::chrono::duration<double, std::milli>(rig.socket().keepAliveAnsweredWall - rig.socket().arrivedWall)
                .count());
        st.SetIterationTime(s);
        ms.push_back(s * 1e3);
        rig.frame();
    }
    st.counters["wall_ms"] = mean(wallMs);
    report(st, mean(ms), 100, true, "ms", std::string(c.name) + ", M as the frame starts to draw",
           c.goalMs > 0 ? std::string() : "a stress size: real reports are far below it, and the goal stays for them");
}
BENCHMARK(BM_KeepAliveAsReportFrameStarts)->ArgName("report")->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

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
