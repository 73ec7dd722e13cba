#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "base/engine/Camera.h"
#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "base/engine/Paths.h"
#include "base/engine/SpriteRenderer.h"
#include "base/engine/headless/TempDir.h"
#include "base/engine/sdl/OffscreenBackend.h"
#include "base/engine/ui/Canvas.h"
#include "base/engine/ui/RectTransform.h"
#include "base/engine/ui/Text.h"

namespace {

using engine::GameObject;

// An engine on the offscreen backend with its data in a throwaway folder.
struct Offscreen {
    engine::TempDir data{"pipfold-bench-sdl-"};
    engine::OffscreenBackend* shot = nullptr;
    std::unique_ptr<engine::Engine> engine;
    Offscreen() {
        engine::Paths::SetDataDirOverride(data.path());
        std::string error;
        auto backend = engine::OffscreenBackend::Create(error);
        shot = backend.get();
        engine::EngineOptions o;
        o.prefsPath = ":memory:";
        engine = std::make_unique<engine::Engine>(std::move(backend), o);
    }
};

// The fill limit: every pixel of the 1080 × 1920 surface written once.
void BM_ClearSurface(benchmark::State& state) {
    Offscreen o;
    SDL_Renderer* r = o.shot->renderer();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 20, 30, 40, 255);
        SDL_RenderClear(r);
        SDL_RenderFlush(r);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ClearSurface)->Unit(benchmark::kMillisecond);

// The demo frame drawn whole: background, 60 dice-sized sprites and 30 texts (and each part alone).
void BM_DemoFrame(benchmark::State& state) {
    Offscreen o;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>()->orthographicSize = 5;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* d = GameObject::Create("Dice");
        d->transform()->SetPosition(
            {-2.2f + 0.9f * static_cast<float>(i % 6), -4 + 0.8f * static_cast<float>(i / 6), 0});
        auto* r = d->AddComponent<engine::SpriteRenderer>();
        r->sprite = {"dice" + std::to_string(1 + i % 7), {0.8f, 0.8f}};
        r->sortingOrder = i % 3;
    }
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    for (int i = 0; i < state.range(1); ++i) {
        GameObject* t = GameObject::Create("Text", canvas->transform());
        auto* rt = t->AddComponent<engine::RectTransform>();
        rt->SetCentered(
            {0, 0}, {270 + 540 * static_cast<float>(i % 2), 100 + 60 * static_cast<float>(i / 2)},
            {500, 60});
        auto* text = t->AddComponent<engine::Text>();
        text->text = "Score " + std::to_string(1000 + i * 37);
        text->fontSize = 40;
    }
    o.engine->Step();  // paints the pictures and renders the texts once
    // The same frame again and again would redraw nothing: draw it whole each time.
    o.shot->drawer().SetDamageTracking(false);
    for (auto _ : state) {
        o.shot->drawer().Draw(*o.engine);
        SDL_RenderFlush(o.shot->renderer());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DemoFrame)
    ->Args({60, 30})
    ->Args({60, 0})
    ->Args({0, 30})
    ->Unit(benchmark::kMillisecond);

}  // namespace
