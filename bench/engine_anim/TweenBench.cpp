/*
 * Measures what a thousand running tweens cost, once by ticking the tween system alone and once
 * through a whole engine step. Each benchmark builds its engine before the objects, because
 * objects and tweens are created without naming one. Every object then gets one tween, its kind
 * picked by index, and an untimed advance precedes the timed loop. The active count, read after
 * the loop, shows how many tweens were still running.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/SpriteRenderer.h"
#include "base/engine/anim/Tween.h"
#include "base/engine/anim/TweenSystem.h"
#include "base/engine/headless/HeadlessBackend.h"

namespace {

std::string TempDir() {
    std::string base = std::filesystem::temp_directory_path().string() + "/pipfold-bench-XXXXXX";
    if (!mkdtemp(base.data())) std::abort();
    return base;
}

// Each object that gets a colour tween needs a SpriteRenderer, which is looked up here.
void StartThousandTweens(const std::vector<engine::GameObject*>& objects) {
    for (size_t i = 0; i < objects.size(); ++i) {
        engine::GameObject* go = objects[i];
        // Long enough never to finish while measured.
        constexpr float kLong = 1e6f;
        engine::Tween tw;
        // With 1,000 objects each kind gets 200; object 7, for instance, gives 7 % 5 = 2 and
        // turns.
        switch (i % 5) {
            case 0:
                tw = engine::Tween::MoveTo(go, {10, 5, 0}, kLong);
                break;
            case 1:
                tw = engine::Tween::MovePath(go, {{0, 1, 0}, {3, 5, 0}, {6, 0, 0}}, kLong);
                break;
            case 2:
                tw = engine::Tween::RotateTo(go, {0, 0, 90}, kLong);
                break;
            case 3:
                tw = engine::Tween::ScaleY(go, 2, kLong);
                break;
            default:
                tw = engine::Tween::ColorTo(go->GetComponent<engine::SpriteRenderer>(),
                                            engine::Color::black(), kLong);
        }
        // 4 and 5 share no factor, so the eased quarter spreads evenly over the kinds: 50 of the
        // 200 in each.
        if (i % 4 == 0) tw.SetEase(engine::Ease::OutBack);
    }
}

std::vector<engine::GameObject*> MakeObjects(int n) {
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < n; ++i) {
        auto* go = engine::GameObject::Create("o" + std::to_string(i));
        go->AddComponent<engine::SpriteRenderer>();
        objects.push_back(go);
    }
    return objects;
}

// 1,000 running tweens (moves, paths, turns, scales, fades; a quarter with
// back out) advanced once: the tween phase of one busy frame.
void BM_TickThousandTweens(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    std::string dir = TempDir();
    engine::EngineOptions options;
    options.prefsPath = dir + "/prefs.sqlite3";
    engine::Engine eng(std::make_unique<engine::HeadlessBackend>(1.0 / 60), options);
    StartThousandTweens(MakeObjects(1000));
    auto& system = engine::TweenSystem::Of(eng);
    system.Tick(1.f / 60, 1.f / 60);  // past their start
    // A tween of length 1e6 needs about 60 million ticks of 1/60 to finish, so the iterations keep
    // advancing the same set.
    for (auto _ : state) system.Tick(1.f / 60, 1.f / 60);
    state.counters["tweens"] = system.activeCount();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TickThousandTweens)->Unit(benchmark::kMicrosecond);

// The same inside a whole engine frame of those 1,000 objects.
void BM_FrameWithThousandTweens(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    std::string dir = TempDir();
    engine::EngineOptions options;
    options.prefsPath = dir + "/prefs.sqlite3";
    engine::Engine eng(std::make_unique<engine::HeadlessBackend>(1.0 / 60), options);
    StartThousandTweens(MakeObjects(1000));
    // The first frame after the tweens are created stays out of the timing.
    eng.Step();
    for (auto _ : state) eng.Step();
    state.counters["tweens"] = engine::TweenSystem::Of(eng).activeCount();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameWithThousandTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
