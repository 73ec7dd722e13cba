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
#include "base/engine/Engine.h"
#include "base/engine/Paths.h"
#include "base/engine/headless/HeadlessBackend.h"
#include "base/engine/headless/TempDir.h"
#include "base/engine/sdl/OffscreenBackend.h"
#include "base/engine/sdl/SoftwareFrame.h"
#include "scenes/AccessLook.h"
#include "scenes/GameScene.h"
#include "scenes/showcase/ShowcaseScenes.h"

namespace {

using namespace pipfold;

// The game scene, a game under way, stepped on the headless backend and
// drawn only when timed, with SDL's software renderer into a 1080 × 1920 surface.
struct OffscreenGame {
    engine::TempDir data{"pipfold-bench-game-draw-"};
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::SoftwareFrame> view;
    explicit OffscreenGame(const char* scene = GameScene::kName, bool play = true) {
        engine::Paths::SetDataDirOverride(data.path());
        engine::EngineOptions o;
        o.prefsPath = ":memory:";
        engine = std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessBackend>(), o);
        std::string error;
        view = engine::SoftwareFrame::Create(error);
        if (!view) throw std::runtime_error(error);
        GameScene::Register();
        ShowcaseScenes::Register();
        engine->LoadSceneNow(scene);
        engine->Step();
        engine->Step();
        if (play) bench::StartPastTutorial();
    }
    ~OffscreenGame() {
        engine.reset();
        engine::Paths::ClearDataDirOverride();
    }
    OffscreenGame(const OffscreenGame&) = delete;
    OffscreenGame& operator=(const OffscreenGame&) = delete;

    void Clear() const {
        SDL_Renderer* r = view->renderer();
        SDL_SetRenderDrawColor(r, 20, 30, 40, 255);
        SDL_RenderClear(r);
        SDL_RenderFlush(r);
        view->drawer().Invalidate();
    }
    void Draw() const { view->Draw(*engine); }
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

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    auto at = v.begin() + static_cast<std::ptrdiff_t>(q * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), at, v.end());
    return *at;
}

// Times each draw and reports it in full-surface clears measured in the same
// run: `clears` (mean), `clears_median` and `clears_p99` over single frames.
class FrameClock {
  public:
    void Time(const OffscreenGame& g) {
        auto t0 = std::chrono::steady_clock::now();
        g.Draw();
        benchmark::ClobberMemory();
        ms_.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
        double area = 0;
        for (const SDL_Rect& d : g.view->drawer().damage()) area += double(d.w) * d.h;
        redrawn_.push_back(area / (1080.0 * 1920.0));
    }
    void Report(benchmark::State& state, const OffscreenGame& g) const {
        double clearMs = MedianClearMs(g, 101);
        double total = 0;
        for (double v : ms_) total += v;
        double frameMs = total / static_cast<double>(std::max<size_t>(ms_.size(), 1));
        state.counters["clear_ms"] = clearMs;
        state.counters["frame_ms"] = frameMs;
        state.counters["clears"] = frameMs / clearMs;
        state.counters["clears_median"] = Quantile(ms_, 0.5) / clearMs;
        state.counters["clears_p99"] = Quantile(ms_, 0.99) / clearMs;
        // The share of the screen redrawn.
        state.counters["redrawn_median"] = Quantile(redrawn_, 0.5);
        state.counters["redrawn_p99"] = Quantile(redrawn_, 0.99);
    }

  private:
    std::vector<double> ms_;
    std::vector<double> redrawn_;
};

// Drawing one frame of the game scene while a merge chain slides on an
// otherwise full board. The frames of the chain are stepped untimed; only
// drawing them is measured. `changed`: only what changed since the frame
// before is redrawn, as the game does; `whole`: every frame is drawn whole.
void BM_GameFrameDrawDuringMergeChain(benchmark::State& state, bool changed) {
    OffscreenGame g;
    g.view->drawer().SetDamageTracking(changed);
    bench::DealMergeChain();
    // Fill the caches of sized pictures and rendered texts as a running game has them.
    for (int i = 0; i < 40; ++i) {
        g.engine->Step();
        g.Draw();
    }
    bench::DealMergeChain();
    g.Draw();
    long frames = 0;
    FrameClock clock;
    size_t cachePeak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new deal changes the whole board at once; the chain starts on it drawn.
        if (++frames % 40 == 0) {
            bench::DealMergeChain();
            g.Draw();
        }
        g.engine->Step();
        state.ResumeTiming();
        clock.Time(g);
        cachePeak = std::max(cachePeak, g.view->drawer().atlas().copyBytes());
    }
    clock.Report(state, g);
    // The most the resized and tinted copies held at once: what a chain needs kept.
    state.counters["copies_peak_MB"] = static_cast<double>(cachePeak) / (1 << 20);
}
BENCHMARK_CAPTURE(BM_GameFrameDrawDuringMergeChain, changed, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrameDrawDuringMergeChain, whole, false)->Unit(benchmark::kMillisecond);

// A frame of a scene left alone: the board after a merge chain has settled,
// the main menu the game opens on, the pause panel. Besides the drawing in
// clears, `frame_us_median` and `frame_us_p99` give the whole frame (its
// logic step and its drawing) in microseconds. With `look`, at the largest
// text size in the light theme: every text is fitted and every colour swapped.
enum class Rest { Board, Menu, Pause };
void BM_FrameDrawAtRest(benchmark::State& state, Rest rest, bool look = false) {
    using Clock = std::chrono::steady_clock;
    OffscreenGame g(rest == Rest::Pause ? "PauseShowcase" : GameScene::kName, rest == Rest::Board);
    if (look) AccessLook::Apply({150, false, false, AccessSettings::Theme::Light});
    if (rest == Rest::Board) bench::DealMergeChain();
    for (int i = 0; i < 240; ++i) {
        g.engine->Step();
        g.Draw();
    }
    FrameClock clock;
    std::vector<double> stepUs;
    std::vector<double> frameUs;
    for (auto _ : state) {
        state.PauseTiming();
        const auto t0 = Clock::now();
        g.engine->Step();
        stepUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        state.ResumeTiming();
        const auto t1 = Clock::now();
        clock.Time(g);
        frameUs.push_back(stepUs.back() +
                          std::chrono::duration<double, std::micro>(Clock::now() - t1).count());
    }
    clock.Report(state, g);
    state.counters["frame_us_median"] = Quantile(frameUs, 0.5);
    state.counters["frame_us_p99"] = Quantile(frameUs, 0.99);
    state.counters["step_us_median"] = Quantile(stepUs, 0.5);
    if (look) AccessLook::Apply({});
}
BENCHMARK_CAPTURE(BM_FrameDrawAtRest, board, Rest::Board)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameDrawAtRest, menu, Rest::Menu)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameDrawAtRest, pause, Rest::Pause)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameDrawAtRest, board_large_light, Rest::Board, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameDrawAtRest, menu_large_light, Rest::Menu, true)
    ->Unit(benchmark::kMillisecond);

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
    engine::TempDir data("pipfold-bench-game-draw-");
    engine::Paths::SetDataDirOverride(data.path());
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
