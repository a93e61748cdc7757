// Chat lines into a pane: 10,000 mixed lines (senders, colours, smileys,
// links) appended to one chat pane, timed per line in blocks so that a pane
// that slows down as it grows shows up; and the tokenizer alone. A stand-in:
// the pane is never shown, so nothing is laid out for the screen;
// client_lobby_bench times chat lines through a whole client.
#include "chat/ChatTokenizer.h"
#include "chat/ui/ChatPaneRenderer.h"
#include "chat/ui/ChatPaneView.h"
#include "ResidentMemory.h"

#include <QApplication>
#include <QDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include <string>

namespace {

using kvbench::residentKiB;

QString programFolder()
{
    const QByteArray dir = qgetenv("KV_ASSETS_DIR");
    return dir.isEmpty() ? QStringLiteral(KV_BENCH_ASSETS_DIR) : QString::fromLocal8Bit(dir);
}

QString mixedLine(int i)
{
    static const char* lines[] = {
        "Pera: zdravo svima :) kako ste?",
        "Server: Partija 123456 je završena.",
        "Mika: vidi (ovde)http://klub.rs/pref/UplataKredita.htm pa javi :))",
        "! Zika je stigao u Klub",
        "Kibic: www.klub.rs/pravila i :P :p ;) {05",
        "Admin: obaveštenje o ligi, detalji na https://klub.rs/liga?m=12 :D",
        "Pera: obična poruka bez ičega posebnog, nešto duža da bi bila kao prava rečenica",
        "Mika: :( :( :( nema sreće",
    };
    return QString::fromUtf8(lines[i % 8]);
}


// 10,000 lines per iteration, in ten blocks of 1,000; the counters give the
// time per line of the first and the last block and the memory added.
void BM_StandIn_UnshownPane_AppendMixedLines(benchmark::State& state)
{
    const kv::SmileyPictures pictures(programFolder());
    const std::array<QString, 4> players = {QString(), QStringLiteral("Pera"), QStringLiteral("Mika"),
                                            QStringLiteral("Zika")};
    double firstBlockUs = 0, lastBlockUs = 0;
    long grewKiB = 0;
    for (auto _ : state) {
        kv::ChatPaneView pane;
        const long before = residentKiB();
        for (int block = 0; block < 10; ++block) {
            const auto start = std::chrono::steady_clock::now();
            for (int i = block * 1000; i < (block + 1) * 1000; ++i) {
                if (i % 2)
                    kv::AddTableChatLineTo(pane, mixedLine(i), false, QStringLiteral("Pera"), players, 1.0, pictures);
                else
                    kv::AddLobbyChatLineTo(pane, kv::MakeLobbyChatLine(mixedLine(i), i % 7, false, false, 10, 0, 1.0),
                                           pictures);
            }
            const double us =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / 1000;
            if (block == 0)
                firstBlockUs = us;
            lastBlockUs = us;
        }
        grewKiB = residentKiB() - before;
        benchmark::DoNotOptimize(pane.document()->characterCount());
    }
    state.counters["us_per_line_first_1000"] = firstBlockUs;
    state.counters["us_per_line_last_1000"] = lastBlockUs;
    state.counters["pane_KiB"] = double(grewKiB);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_StandIn_UnshownPane_AppendMixedLines)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_TokenizeLine(benchmark::State& state)
{
    const std::array<QString, 4> players;
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::TokenizeTableLine(mixedLine(i++), false, QStringLiteral("Pera"), players, 1.0, false));
}
BENCHMARK(BM_TokenizeLine);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
