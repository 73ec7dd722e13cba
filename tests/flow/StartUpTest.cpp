#include <gtest/gtest.h>

#include <vector>

#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/Ref.h"
#include "base/engine/SceneManager.h"
#include "base/engine/ui/Image.h"
#include "core/flow/Loading.h"
#include "core/flow/LoadingSceneManager.h"
#include "core/flow/PlayMovie.h"
#include "core/flow/TaskRunner.h"
#include "support/Harness.h"

namespace {

using engine::GameObject;
using pipfold::LoadingSceneManager;

// Start → Loading → LoadScene (bar) → Game, as the game registers them.
void RegisterStartUpScenes(engine::Engine& e, bool barHasImage = true) {
    e.RegisterScene("Start",
                    [] { GameObject::Create("logo")->AddComponent<pipfold::PlayMovie>(); });
    e.RegisterScene("Loading",
                    [] { GameObject::Create("loading")->AddComponent<pipfold::Loading>(); });
    e.RegisterScene("LoadScene", [barHasImage] {
        GameObject* bar = GameObject::Create("bar");
        if (barHasImage) bar->AddComponent<engine::Image>();
        auto* m = GameObject::Create("manager")->AddComponent<LoadingSceneManager>();
        m->LoadingProgressBar = bar;
    });
    e.RegisterScene("Game", [] { GameObject::Create("board"); });
}

TEST(StartUpTest, LogoThenLoadingThenTheBarFillsBeforeTheGameAppears) {
    pipfold::test::Harness::Options o;
    o.asyncLoadFrames = 1;  // the load reports 0.9 on its first frame
    pipfold::test::Harness h(o);
    RegisterStartUpScenes(h.engine());
    engine::LogCapture capture;
    h.engine().LoadSceneNow("Start");
    h.Step();
    EXPECT_TRUE(capture.Contains("Logo.mp4 skipped"))
        << "the headless backend plays no movies: skipped, logged";
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Loading");
    h.Step();
    ASSERT_EQ(engine::SceneManager::activeSceneName(), "LoadScene");

    std::vector<float> fills;
    auto* bar = h.FindComponent<engine::Image>("bar");
    ASSERT_NE(bar, nullptr);
    bool reached = h.StepUntil(
        [&] {
            if (engine::SceneManager::activeSceneName() == "Game") return true;
            fills.push_back(h.FindComponent<engine::Image>("bar")->fillAmount());
            return false;
        },
        120);
    ASSERT_TRUE(reached);
    // 2 per second at 60 frames per second: from 0 to 1 takes 30 frames, never
    // backwards; the frame the bar lands on 1 is the frame the game replaces the bar.
    ASSERT_GE(fills.size(), 30u);
    EXPECT_FLOAT_EQ(fills[0], 0.f);
    for (size_t i = 1; i < fills.size(); ++i) {
        EXPECT_GE(fills[i], fills[i - 1]);
        EXPECT_LE(fills[i] - fills[i - 1], 2.f / 60 + 1e-5f);
    }
    EXPECT_NEAR(fills.back(), 1.f - 2.f / 60, 1e-4);
    EXPECT_NE(GameObject::Find("board"), nullptr);
}

// A bar object laid out without its picture does not hold the game back.
TEST(StartUpTest, ABarWithoutAPictureLetsTheGameIn) {
    pipfold::test::Harness::Options o;
    o.asyncLoadFrames = 1;
    pipfold::test::Harness h(o);
    RegisterStartUpScenes(h.engine(), false);
    h.engine().LoadSceneNow("LoadScene");
    EXPECT_TRUE(h.StepUntil([] { return engine::SceneManager::activeSceneName() == "Game"; }, 120));
}

TEST(StartUpTest, ApproachStopsOnTheTargetFromEitherSide) {
    EXPECT_FLOAT_EQ(LoadingSceneManager::Approach(0.2f, 0.5f, 0.1f), 0.3f);
    EXPECT_FLOAT_EQ(LoadingSceneManager::Approach(0.45f, 0.5f, 0.1f), 0.5f);
    EXPECT_FLOAT_EQ(LoadingSceneManager::Approach(0.9f, 0.5f, 0.1f), 0.8f);
    EXPECT_FLOAT_EQ(LoadingSceneManager::Approach(0.55f, 0.5f, 0.1f), 0.5f);
}

engine::Task Count(int* ticks, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++*ticks;
        co_await engine::NextFrame{};
    }
}

TEST(StartUpTest, ATaskRunnerTaskOutlivesASceneChangeAndItsCarrierGoesWhenItEnds) {
    pipfold::test::Harness h;
    h.engine().RegisterScene("A", [] {});
    h.engine().RegisterScene("B", [] {});
    h.engine().LoadSceneNow("A");
    int ticks = 0;
    auto handle = pipfold::TaskRunner::StartTask(Count(&ticks, 5));
    engine::Ref<GameObject> carrier = GameObject::Find("TaskRunner");
    ASSERT_TRUE(carrier);
    h.engine().LoadScene("B");
    h.Step();
    EXPECT_TRUE(carrier) << "survives the scene load";
    h.Step(5);
    EXPECT_EQ(ticks, 5);
    EXPECT_TRUE(handle.IsDone());
    EXPECT_FALSE(carrier) << "removed once the task ended";
}

}  // namespace
