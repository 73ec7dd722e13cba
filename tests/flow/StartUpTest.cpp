#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/Ref.h"
#include "base/engine/SceneManager.h"
#include "base/engine/ui/Image.h"
#include "base/engine/ui/RectTransform.h"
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
    // The flag is captured by value because the builder runs later, when this function has already
    // returned.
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
    // Capturing starts before the first scene loads, so the message about the skipped movie cannot
    // be missed.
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
            // The scene check must come first: once the game is active the bar is gone, and the
            // lookup below would give a null pointer to read from.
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
    // The samples run 0, 1/30, 2/30 and so on. The frame that reaches 1 already shows the game and
    // records nothing, so the last sample is 29/30.
    EXPECT_NEAR(fills.back(), 1.f - 2.f / 60, 1e-4);
    EXPECT_NE(GameObject::Find("board"), nullptr);
}

// The dice the drawn logo shows, by picture, with their middles and widths.
struct ShownDie {
    std::string sprite;
    engine::Vector2 at;
    float width;
};
std::vector<ShownDie> ShownDice() {
    std::vector<ShownDie> out;
    GameObject* canvas = GameObject::Find("DrawnLogo");
    if (!canvas) return out;
    for (engine::Transform* t : canvas->transform()->children()) {
        auto* image = t->gameObject()->GetComponent<engine::Image>();
        if (t->gameObject()->name() != "Die" || !t->gameObject()->activeInHierarchy()) continue;
        engine::Rect r = t->gameObject()->GetComponent<engine::RectTransform>()->CanvasRect();
        out.push_back({image->sprite.name, r.center(), r.width});
    }
    return out;
}

// Where no movie plays (the browser), the game draws the movie's logo itself
// and moves on when the movie would have ended.
TEST(StartUpTest, TheDrawnLogoMergesThreeDiceIntoAFourAtTheMoviesPace) {
    pipfold::test::Harness h;
    RegisterStartUpScenes(h.engine());
    pipfold::PlayMovie::drawLogo = true;
    engine::LogCapture capture;
    h.engine().LoadSceneNow("Start");
    h.Step(2);  // the logo starts in the frame after the movie's turn
    pipfold::PlayMovie::drawLogo = false;
    EXPECT_FALSE(capture.Contains("Logo.mp4 skipped")) << "no movie is asked for";
    ASSERT_EQ(engine::SceneManager::activeSceneName(), "Start");
    // Three dice of 3, apart, coming together on the middle of the screen.
    std::vector<ShownDie> first = ShownDice();
    ASSERT_EQ(first.size(), 3u);
    for (const ShownDie& d : first) EXPECT_EQ(d.sprite, "dice3");
    EXPECT_LT(first[0].at.x, 300.f);
    EXPECT_GT(first[1].at.x, 780.f);
    EXPECT_GT(first[2].at.y, 1400.f) << "the third comes from above";
    // Half-way through: they have met and the 4 grows out of them.
    h.StepSeconds(0.9);
    std::vector<ShownDie> merging = ShownDice();
    ASSERT_EQ(merging.size(), 2u);
    EXPECT_EQ(merging[1].sprite, "dice4");
    for (const ShownDie& d : merging) EXPECT_NEAR(d.at.x, 540.f, 1.f);
    // At rest before the end: one 4 in the middle, the movie's size (150 of 540 pixels).
    h.StepSeconds(1.1);
    ASSERT_EQ(engine::SceneManager::activeSceneName(), "Start");
    std::vector<ShownDie> last = ShownDice();
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].sprite, "dice4");
    EXPECT_NEAR(last[0].at.x, 540.f, 1.f);
    EXPECT_NEAR(last[0].at.y, 960.f, 1.f);
    EXPECT_NEAR(last[0].width, 300.f, 2.f);
    // 66 frames at 30 a second, then the loading screen.
    EXPECT_TRUE(
        h.StepUntil([] { return engine::SceneManager::activeSceneName() == "Loading"; }, 30));
}

// A bar object laid out without its picture does not hold the game back.
TEST(StartUpTest, ABarWithoutAPictureLetsTheGameIn) {
    pipfold::test::Harness::Options o;
    o.asyncLoadFrames = 1;
    pipfold::test::Harness h(o);
    RegisterStartUpScenes(h.engine(), false);
    // Enters at the bar scene directly; the logo and loading stages play no part here.
    h.engine().LoadSceneNow("LoadScene");
    EXPECT_TRUE(h.StepUntil([] { return engine::SceneManager::activeSceneName() == "Game"; }, 120));
}

TEST(StartUpTest, ApproachStopsOnTheTargetFromEitherSide) {
    EXPECT_FLOAT_EQ(LoadingSceneManager::Approach(0.2f, 0.5f, 0.1f), 0.3f);
    // A full step would give 0.55 and overshoot, so the result is the target itself. The last line
    // is the same case from above, where 0.45 would fall short of it.
    EXPECT_FLOAT_EQ(LoadingSceneManager::Approach(0.45f, 0.5f, 0.1f), 0.5f);
    EXPECT_FLOAT_EQ(LoadingSceneManager::Approach(0.9f, 0.5f, 0.1f), 0.8f);
    EXPECT_FLOAT_EQ(LoadingSceneManager::Approach(0.55f, 0.5f, 0.1f), 0.5f);
}

// Counts before it waits, so after the last count the task needs one more resume to finish. The
// counter must outlive the task, which keeps only a pointer to it.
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
    // The reference turns false once its object is destroyed, which lets the test ask about the
    // carrier after it is gone.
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
