// Start-up: the client's time to its first painted start window against a
// bare Qt window's, both as fresh processes, measured in one run. A third
// process, the bare window with one line of text, shows what setting up the
// system's fonts costs any window that shows text. Each is started
// --runs=N times (default 15), in turns; the figures are medians of
// the processor time the process had used at its first paint, and of the
// wall time from the start of the process to that paint. The client starts
// with a data folder of its own that an earlier start has already made.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Sample {
    double cpuMs = -1;
    double wallMs = -1;
};

Sample runOnce(const QString& program, const QStringList& args, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    Sample s;
    QByteArray out;
    while (p.state() != QProcess::NotRunning || p.bytesAvailable() > 0) {
        p.waitForReadyRead(50);
        out += p.readAllStandardOutput();
        const qsizetype at = out.indexOf("painted ");
        if (at >= 0 && out.indexOf('\n', at) > at) {
            s.wallMs = double(t.nsecsElapsed()) / 1e6;
            s.cpuMs = out.mid(at + 8, out.indexOf('\n', at) - at - 8).toDouble() / 1000.0;
            break;
        }
        if (t.elapsed() > 30000)
            break;
    }
    p.waitForFinished(5000);
    if (p.state() != QProcess::NotRunning)
        p.kill();
    p.waitForFinished(1000);
    return s;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int runs = 15;
    for (const QString& a : app.arguments())
        if (a.startsWith(QLatin1String("--runs=")))
            runs = std::max(1, a.mid(7).toInt());

    QTemporaryDir data;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KVIROL_DATA_DIR"), data.path());
    env.insert(QStringLiteral("KVIROL_FIRST_PAINT_PROBE"), QStringLiteral("1"));
    const QString client = QStringLiteral(KV_KVIROL);
    const QString bare = QStringLiteral(KV_BARE_WINDOW);

    struct Program {
        const char* name;
        QString path;
        QStringList args;
    };
    const Program programs[3] = {
        {"bare Qt window", bare, {}},
        {"  with text   ", bare, {QStringLiteral("--text")}},
        {"client        ", client, {}},
    };
    runOnce(client, {}, env);  // the first start makes the data folder
    runOnce(bare, {}, env);
    std::vector<double> cpu[3], wall[3];
    for (int i = 0; i < runs; ++i) {
        for (int k = 0; k < 3; ++k) {
            const Sample s = runOnce(programs[k].path, programs[k].args, env);
            if (s.cpuMs < 0) {
                std::fprintf(stderr, "%s did not paint its window\n", programs[k].name);
                return 1;
            }
            cpu[k].push_back(s.cpuMs);
            wall[k].push_back(s.wallMs);
        }
    }
    double c[3], w[3];
    for (int k = 0; k < 3; ++k) {
        c[k] = median(cpu[k]);
        w[k] = median(wall[k]);
    }
    std::printf("start-up to the first painted window, median of %d runs each\n", runs);
    for (int k = 0; k < 3; ++k)
        std::printf("  %s: %7.1f ms processor, %7.1f ms wall\n", programs[k].name, c[k], w[k]);
    std::printf("  ratio         : %7.3f processor,    %7.3f wall (client / bare window)\n",
        c[2] / c[0], w[2] / w[0]);
    const double toText = c[2] / c[1];
    std::printf("  ratio to text : %7.3f processor,    %7.3f wall (client / bare window with text)\n", toText,
        w[2] / w[1]);
    std::printf("  goal: the client's processor time <= 1.1 x the window with text: %s\n",
                toText <= 1.1 ? "met" : "MISSED");
    return 0;
}
