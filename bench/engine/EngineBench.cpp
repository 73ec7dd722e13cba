// One engine frame with a busy scene, and the preference store's write and read.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "base/engine/Component.h"
#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/PrefsStore.h"
#include "base/engine/headless/HeadlessBackend.h"

namespace {

struct Ticker : engine::Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

// Never returns: each pass raises the counter once and then sleeps until the next frame, so the
// counter must stay valid while the task can still be resumed.
engine::Task WaitEveryFrame(int* counter) {
    for (;;) {
        ++*counter;
        co_await engine::NextFrame{};
    }
}

std::string TempDir() {
    // mkdtemp overwrites the six X in place, so it needs the string's own writable buffer; base
    // holds the final path afterwards.
    std::string base = std::filesystem::temp_directory_path().string() + "/pipfold-bench-XXXXXX";
    if (!mkdtemp(base.data())) std::abort();
    return base;
}

// 1,000 active components updating and 1,000 tasks suspended for the next frame.
void BM_FrameWithThousandComponentsAndTasks(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    std::string dir = TempDir();
    engine::EngineOptions options;
    options.prefsPath = dir + "/prefs.sqlite3";
    engine::Engine e(std::make_unique<engine::HeadlessBackend>(), options);
    int resumed = 0;
    for (int i = 0; i < 1000; ++i) {
        auto* go = engine::GameObject::Create("obj" + std::to_string(i));
        auto* t = go->AddComponent<Ticker>();
        t->StartCoroutine(WaitEveryFrame(&resumed));
    }
    // One frame runs untimed to keep first-frame work out of the measurement.
    e.Step();
    for (auto _ : state) e.Step();
    // Increments from before the loop are in the total too, so the average can lie a little above
    // 1,000, more so with few iterations.
    state.counters["tasks_resumed_per_frame"] =
        benchmark::Counter(resumed, benchmark::Counter::kAvgIterations);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameWithThousandComponentsAndTasks)->Unit(benchmark::kMicrosecond);

void BM_PrefsCommittedWrite(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    std::string dir = TempDir();
    {
        // The inner scope closes the store before its folder is deleted.
        engine::PrefsStore prefs(dir + "/prefs.sqlite3");
        int i = 0;
        // The value rises on each pass, so no write repeats the one before it.
        for (auto _ : state) prefs.SetInt("coins", ++i);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsCommittedWrite)->Unit(benchmark::kMicrosecond);

void BM_PrefsRead(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    std::string dir = TempDir();
    {
        engine::PrefsStore prefs(dir + "/prefs.sqlite3");
        for (int i = 0; i < 50; ++i) prefs.SetInt("key" + std::to_string(i), i);
        prefs.SetString("sound", "on");
        // Built ahead of the loop to keep string construction out of the timing; key25 is one of
        // the fifty integers written above and holds 25.
        std::string key = "key25";
        for (auto _ : state) benchmark::DoNotOptimize(prefs.GetInt(key));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsRead)->Unit(benchmark::kNanosecond);

}  // namespace
