#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "MergeChainBoard.h"
#include "app/sim/SimCommand.h"
#include "base/engine/Engine.h"
#include "base/engine/Paths.h"
#include "base/engine/headless/HeadlessBackend.h"
#include "base/engine/headless/TempDir.h"
#include "board/progress/ScoreHandler.h"
#include "play/SceneContext.h"
#include "scenes/GameScene.h"

namespace {

using namespace pipfold;

// One frame of the game scene while a merge chain slides on an otherwise full board.
void BM_FrameDuringMergeChain(benchmark::State& state) {
    engine::TempDir data("pipfold-bench-game-");
    const std::string& dir = data.path();
    engine::Paths::SetDataDirOverride(dir);
    engine::EngineOptions o;
    o.prefsPath = dir + "/prefs.sqlite3";
    engine::Engine e(std::make_unique<engine::HeadlessBackend>(), o);
    GameScene::Register();
    e.LoadSceneNow(GameScene::kName);
    e.Step();
    e.Step();
    bench::StartPastTutorial();
    long frames = 0;
    auto setUp = [] { bench::DealMergeChain(); };
    setUp();
    for (auto _ : state) {
        e.Step();
        if (++frames % 40 == 0) {
            state.PauseTiming();
            setUp();
            state.ResumeTiming();
        }
    }
    engine::Paths::ClearDataDirOverride();
}
BENCHMARK(BM_FrameDuringMergeChain)->Repetitions(5)->ReportAggregatesOnly(true);

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    auto at = v.begin() + static_cast<std::ptrdiff_t>(q * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), at, v.end());
    return *at;
}

// A whole merge chain, frame by frame: one iteration deals the board, drops
// the piece and steps until the next piece is in hand, timing every frame on
// its own. A mean hides the frame that resolves a merge, so the counters give
// single frames in microseconds: the median, p99 and maximum over all frames,
// and `worst_frame_us`, the slowest frame of the chain taken as the median over
// all chains of that frame, which a stray preemption cannot move. With the
// argument 1 the preference store lives in memory, which leaves the game's own
// work without the cost of committing its writes to disk.
void BM_MergeChainFrames(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    engine::TempDir data("pipfold-bench-game-");
    const std::string& dir = data.path();
    engine::Paths::SetDataDirOverride(dir);
    engine::EngineOptions o;
    o.prefsPath = state.range(0) == 1 ? std::string(":memory:") : dir + "/prefs.sqlite3";
    engine::Engine e(std::make_unique<engine::HeadlessBackend>(), o);
    GameScene::Register();
    e.LoadSceneNow(GameScene::kName);
    e.Step();
    e.Step();
    bench::StartPastTutorial();
    std::vector<double> all;
    std::vector<std::vector<double>> byFrame;  // [frame of the chain][chain]
    for (auto _ : state) {
        bench::DealMergeChain();
        double total = 0;
        for (size_t f = 0; f == 0 || !bench::ChainSettled(); ++f) {
            const auto t0 = Clock::now();
            e.Step();
            const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
            total += us;
            all.push_back(us);
            if (byFrame.size() <= f) byFrame.emplace_back();
            byFrame[f].push_back(us);
        }
        state.SetIterationTime(total / 1e6);
        if (SceneContext::Of(engine::Engine::Current())->scoreHandler->secondaryScore != 2) {
            state.SkipWithError("the drop did not chain two merges");
            break;
        }
    }
    double worst = 0;
    for (const auto& frame : byFrame) worst = std::max(worst, Percentile(frame, 0.5));
    state.counters["frames"] = static_cast<double>(byFrame.size());
    state.counters["frame_median_us"] = Percentile(all, 0.5);
    state.counters["frame_p99_us"] = Percentile(all, 0.99);
    state.counters["frame_max_us"] = Percentile(all, 1);
    state.counters["worst_frame_us"] = worst;
    engine::Paths::ClearDataDirOverride();
}
BENCHMARK(BM_MergeChainFrames)
    ->ArgName("memory_store")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2);

// `pipfold sim --games 100 --seed 1` on one core.
void BM_Sim100Games(benchmark::State& state) {
    double gps = 0;
    for (auto _ : state) {
        std::string out, err;
        app::SimCommand::Run({"--games", "100", "--seed", "1"}, out, err);
        std::string last = out.substr(out.rfind("{\"games\""));
        gps = std::stod(last.substr(last.find("\"games_per_second\":") + 19));
    }
    state.counters["games_per_second"] = gps;
}
BENCHMARK(BM_Sim100Games)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same 20 bot games through the scene and on the rules alone, back to
// back in each iteration; `ratio` is how many times faster the rules play.
void BM_SimRulesOnlyAgainstScene(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    auto seconds = [](const std::vector<std::string>& args) {
        std::string out, err;
        const auto t0 = Clock::now();
        const int status = app::SimCommand::Run(args, out, err);
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        return status == 0 ? s : -1.0;
    };
    double scene = 0, rules = 0;
    for (auto _ : state) {
        scene = seconds({"--games", "20", "--seed", "1"});
        rules = seconds({"--rules-only", "--games", "20", "--seed", "1"});
        if (scene <= 0 || rules <= 0) {
            state.SkipWithError("a simulated run failed");
            break;
        }
        state.SetIterationTime(scene + rules);
    }
    state.counters["scene_games_per_second"] = 20 / scene;
    state.counters["rules_games_per_second"] = 20 / rules;
    state.counters["ratio"] = scene / rules;
}
BENCHMARK(BM_SimRulesOnlyAgainstScene)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(7);

}  // namespace
