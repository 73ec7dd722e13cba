#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "MergeChainBoard.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/sdl/OffscreenBackend.h"
#include "scenes/GameScene.h"
#include "scenes/showcase/ShowcaseScenes.h"

namespace {

using namespace pipfold;

// The game scene on the offscreen backend (SDL's software renderer into a
// 1080 × 1920 surface), a game under way.
struct OffscreenGame {
    engine::OffscreenBackend* shot = nullptr;
    std::unique_ptr<engine::Engine> engine;
    OffscreenGame() {
        engine::Paths::SetDataDirOverride("/tmp/pipfold-bench-game-draw");
        std::string error;
        auto backend = engine::OffscreenBackend::Create(error);
        if (!backend) throw std::runtime_error(error);
        shot = backend.get();
        engine::EngineOptions o;
        o.prefsPath = ":memory:";
        engine = std::make_unique<engine::Engine>(std::move(backend), o);
        GameScene::Register();
        engine->LoadSceneNow(GameScene::kName);
        engine->Step();
        engine->Step();
        bench::StartPastTutorial();
    }
    ~OffscreenGame() {
        engine.reset();
        engine::Paths::ClearDataDirOverride();
    }
    OffscreenGame(const OffscreenGame&) = delete;
    OffscreenGame& operator=(const OffscreenGame&) = delete;

    void Clear() const {
        SDL_Renderer* r = shot->renderer();
        SDL_SetRenderDrawColor(r, 20, 30, 40, 255);
        SDL_RenderClear(r);
        SDL_RenderFlush(r);
    }
    void Draw() const {
        shot->drawer().Draw(*engine);
        SDL_RenderFlush(shot->renderer());
    }
};

// The yardstick: every pixel of the surface written once.
void BM_ClearSurface(benchmark::State& state) {
    OffscreenGame g;
    for (auto _ : state) {
        g.Clear();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ClearSurface)->Unit(benchmark::kMillisecond);

// Median of `n` clears of the same surface, in milliseconds.
double MedianClearMs(const OffscreenGame& g, int n) {
    std::vector<double> ms;
    for (int i = 0; i < n; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        g.Clear();
        benchmark::ClobberMemory();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    std::nth_element(ms.begin(), ms.begin() + n / 2, ms.end());
    return ms[static_cast<size_t>(n / 2)];
}

// Drawing one frame of the game scene while a merge chain slides on an
// otherwise full board. The frames of the chain are stepped untimed; only
// drawing them is measured. `clears` is the frame's cost in full-surface
// clears measured in the same run.
void BM_GameFrameDrawDuringMergeChain(benchmark::State& state) {
    OffscreenGame g;
    bench::DealMergeChain();
    // Fill the caches of sized pictures and rendered texts as a running game has them.
    for (int i = 0; i < 40; ++i) g.engine->Step();
    bench::DealMergeChain();
    long frames = 0;
    double drawnMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (++frames % 40 == 0) bench::DealMergeChain();
        g.engine->Step();
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        g.Draw();
        benchmark::ClobberMemory();
        drawnMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                       .count();
    }
    double clearMs = MedianClearMs(g, 101);
    double frameMs = drawnMs / static_cast<double>(std::max<long>(frames, 1));
    state.counters["clear_ms"] = clearMs;
    state.counters["frame_ms"] = frameMs;
    state.counters["clears"] = frameMs / clearMs;
}
BENCHMARK(BM_GameFrameDrawDuringMergeChain)->Unit(benchmark::kMillisecond);

// Bytes resident now, from /proc/self/statm (0 where it cannot be read).
double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// The pause screenshot scene played for range(0) frames and drawn every
// frame: the panel pops in, its buttons pulse. Counters: the most the picture
// and text caches held at once, the memory resident at the end and the
// process's peak (which includes the benchmarks run before this one).
void BM_PausePanelPopIn(benchmark::State& state) {
    engine::Paths::SetDataDirOverride("/tmp/pipfold-bench-game-draw");
    size_t cachePeak = 0;
    double resident = 0;
    for (auto _ : state) {
        std::string error;
        auto backend = engine::OffscreenBackend::Create(error);
        if (!backend) throw std::runtime_error(error);
        engine::OffscreenBackend* shot = backend.get();
        engine::EngineOptions o;
        o.prefsPath = ":memory:";
        auto engine = std::make_unique<engine::Engine>(std::move(backend), o);
        ShowcaseScenes::Register();
        engine->LoadSceneNow("PauseShowcase");
        for (int64_t i = 0; i < state.range(0); ++i) {
            engine->Step();
            size_t held = shot->drawer().atlas().copyBytes() + shot->drawer().texts().bytes();
            cachePeak = std::max(cachePeak, held);
        }
        resident = ResidentMb();
    }
    engine::Paths::ClearDataDirOverride();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["cache_peak_MB"] = static_cast<double>(cachePeak) / (1 << 20);
    state.counters["resident_MB"] = resident;
    state.counters["resident_peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_PausePanelPopIn)->Arg(60)->Arg(240)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
