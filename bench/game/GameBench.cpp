#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/SimCommand.h"
#include "board/GridRowsContainer.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/headless/HeadlessBackend.h"
#include "flow/GameManager.h"
#include "merge/Merger.h"
#include "pieces/Dice.h"
#include "pieces/DiceCompound.h"
#include "pieces/DiceCompoundSpawner.h"
#include "scenes/GameScene.h"
#include "screens/MainMenuGUI.h"

namespace {

using namespace pipfold;

void Place(int r, int c, int v) {
    GridTile* t = GameManager::instance->gridRowsContainer->TileAt(r, c);
    engine::GameObject* go = engine::Object::Instantiate("Dice");
    auto* d = go->GetComponent<Dice>();
    d->presetValue = v;
    d->diceValue = v;
    engine::Vector3 at = t->transform()->position();
    go->transform()->SetPosition({at.x, at.y, -0.01f});
    go->SetTag("Dice");
    t->placedDice = d;
    t->tileValue = v;
}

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
    MainMenuGUI::instance->OnPlayButtonClick();
    e.Step();
    long frames = 0;
    auto setUp = [&] {
        // A chain 2 → 3 → 4 at (0,0); every other tile holds a die that cannot merge.
        GameManager::instance->RestartGame(false);
        e.Step();
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                if (r == 0 && c == 0) continue;
                int v = (r * 2 + c) % 5 + 1;
                if (r == 0 && (c == 1 || c == 2)) v = 2;
                if (c == 0 && (r == 1 || r == 2)) v = 3;
                if (r == 1 && c == 1) v = 6;
                Place(r, c, v);
            }
        }
        Place(0, 0, 2);
        e.Step();
        std::vector<DistancedTile> drop{
            DistancedTile::Create(GameManager::instance->gridRowsContainer->TileAt(0, 0), 0)};
        Merger::instance->StartCoroutine(Merger::instance->CheckIfMergeable(drop));
    };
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
