// One frame of the lobby's fireworks on the picture's 395 x 599 pixels: the
// fade and smear of every pixel and the walk over all particle slots, in a
// show that keeps bursting (the frame must stay well under its 14 ms; the
// aim is under 2 ms). The fade alone is timed too.
#include "lobby/LobbyFireworks.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"

#include <QString>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

class MemoryView final : public kv::FireworksView {
public:
    int Picture7Width() const override { return 395; }
    int Picture7Height() const override { return 599; }
    int CreateSurface(int w, int h) override
    {
        pixels.assign(size_t(w) * size_t(h), 0u);
        return w * 4;
    }
    void DestroySurface() override { pixels.clear(); }
    quint32* MapPixels() override { return pixels.empty() ? nullptr : pixels.data(); }
    void UnmapPixels() override {}
    void PaintSurface() override {}
    void ShowFireworks() override {}
    bool IsLobbyMinimized() const override { return false; }
    std::vector<quint32> pixels;
};

class Quiet final : public kv::FireworksHost {
public:
    void SaljiS(const QString&) override {}
    void PlaySoundFile(const QString&) override {}
};

void BM_FireworksFrame(benchmark::State& state)
{
    MemoryView view;
    Quiet host;
    kv::SeededRandom random(2024);
    bool active = true;
    kv::ManualClock clock;
    qint64 now = 0;
    kv::LobbyFireworks show(active, random, clock, view, host);
    show.RadiVatromet();
    // A busy sky: a few clicked bursts on top of the random ones, and 200
    // frames for the rockets to explode.
    for (int i = 0; i < 6; ++i)
        show.Picture7_MouseDown(1, 60 + 50 * i, 100 + 40 * i);
    for (int i = 0; i < 200; ++i) {
        clock.setMonotonicMs(now += 14);
        show.Timer2_Timer();
    }
    for (auto _ : state) {
        clock.setMonotonicMs(now += 14);
        if (!show.Timer2Enabled())
            show.RadiVatromet();
        benchmark::DoNotOptimize(show.Timer2_Timer());
    }
    state.counters["sparks"] = show.liveParticles();
}
BENCHMARK(BM_FireworksFrame)->Unit(benchmark::kMicrosecond);

void BM_FireworksFade(benchmark::State& state)
{
    std::vector<quint32> pixels(size_t(395) * 599, 0x00FFFFFFu);
    for (auto _ : state) {
        kv::FireworksFade(pixels.data(), 395, 599);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_FireworksFade)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
