#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "MergeChainBoard.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/sdl/OffscreenBackend.h"
#include "scenes/GameScene.h"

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

}  // namespace
