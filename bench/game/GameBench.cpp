#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "MergeChainBoard.h"
#include "app/SimCommand.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/headless/HeadlessBackend.h"
#include "scenes/GameScene.h"

namespace {

using namespace pipfold;

// One frame of the game scene while a merge chain slides on an otherwise full board.
void BM_FrameDuringMergeChain(benchmark::State& state) {
    std::string dir = "/tmp/pipfold-bench-game";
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

}  // namespace
