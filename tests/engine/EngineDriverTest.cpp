/*
 * Drives the engine through EngineDriver as a scripted player would: finding objects by path,
 * sending pointer, key and text input, and stepping time. Input calls run frames themselves, so
 * the tests compare frame counts as well as what a component saw in Update. One test swaps in a
 * backend with its own clock and events, and the last checks that the temporary data folder lives
 * only as long as the driver.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/engine/Component.h"
#include "base/engine/GameObject.h"
#include "base/engine/Input.h"
#include "base/engine/Paths.h"
#include "base/engine/PlayerPrefs.h"
#include "base/engine/headless/EngineDriver.h"

namespace {

using engine::EngineDriver;
using engine::GameObject;

// The scene holds two "Panel" and two "Ok" objects, one pair directly under Canvas and one under
// Shop, so a path can be ambiguous or exact depending on where it starts.
TEST(EngineDriver, FindsTheFirstNameAnywhereThenWalksChildrenPreferringActiveOnes) {
    EngineDriver d;
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel", canvas->transform());
    GameObject* closedOk = GameObject::Create("Ok", panel->transform());
    GameObject* shop = GameObject::Create("Shop", canvas->transform());
    GameObject* shopPanel = GameObject::Create("Panel", shop->transform());
    GameObject* openOk = GameObject::Create("Ok", shopPanel->transform());
    closedOk->SetActive(false);
    struct Case {
        const char* path;
        GameObject* found;
    };
    // The first name may match at any depth, but each later name must be a direct child.
    // "Canvas/Shop/Ok" therefore finds nothing, as Ok sits one level deeper, under Shop's Panel.
    // "Panel/Ok" must not settle for the first Panel, whose Ok is inactive.
    const Case cases[] = {
        {"Canvas", canvas},
        {"/Canvas/Shop", shop},
        // Not a root, still found, and children walk from it.
        {"Shop/Panel/Ok", openOk},
        // The only match, inactive as it is.
        {"Canvas/Panel/Ok", closedOk},
        // Two "Panel/Ok" in the scene: the active one.
        {"Panel/Ok", openOk},
        {"Ok", openOk},
        {"Canvas/Shop/Ok", nullptr},
        {"Nothing", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(d.Find(c.path), c.found) << c.path;
    // Inactive objects are found when nothing active matches.
    openOk->SetActive(false);
    // With both inactive, the one under the first Panel is returned.
    EXPECT_EQ(d.Find("Ok"), closedOk);
    EXPECT_EQ(d.Find("Shop/Panel/Ok"), openOk);
}

// Writes down the pointer as the components that poll it see it.
class PointerLog : public engine::Component {
  public:
    std::vector<std::string> seen;

  protected:
    void Update() override {
        auto p = engine::Input::mousePosition();
        std::string at =
            std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
        if (engine::Input::GetMouseButtonDown()) seen.push_back("down " + at);
        // The button also counts as held in the frame it goes down; the second test keeps that
        // frame from being logged twice.
        if (engine::Input::GetMouseButton() && !engine::Input::GetMouseButtonDown()) {
            seen.push_back("held " + at);
        }
        if (engine::Input::GetMouseButtonUp()) seen.push_back("up " + at);
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) seen.push_back("escape");
        if (!engine::Input::inputString().empty())
            seen.push_back("text " + engine::Input::inputString());
    }
};

TEST(EngineDriver, PointerKeysAndTextTakeOneFrameEach) {
    EngineDriver d;
    auto* log = GameObject::Create("log")->AddComponent<PointerLog>();
    d.Step();
    const long start = d.frames();
    // Four moves split the way into steps of (10, 20). With one frame for the press and one for
    // the release, that makes six; the release stays at the end point.
    d.DragScreen({0, 0}, {40, 80}, 4);
    EXPECT_EQ(d.frames() - start, 6);
    EXPECT_EQ(log->seen, (std::vector<std::string>{"down 0,0", "held 10,20", "held 20,40",
                                                   "held 30,60", "held 40,80", "up 40,80"}));
    log->seen.clear();
    d.PressKey(engine::KeyCode::Escape);
    d.Type("é");
    EXPECT_EQ(log->seen, (std::vector<std::string>{"escape", "text é"}));
    // Six frames for the drag leaves three for PressKey and Type together.
    EXPECT_EQ(d.frames() - start, 9);
}

TEST(EngineDriver, TimeIsCountedInWholeFramesOfTheHeadlessClock) {
    EngineDriver::Options o;
    o.frameSeconds = 1.0 / 30;
    EngineDriver d(std::move(o));
    // Half a second at 30 frames a second is 15 frames.
    d.StepSeconds(0.5);
    EXPECT_EQ(d.frames(), 15);
    const long before = d.frames();
    // 0.1 s at 30 frames a second gives three moves, and press and release add a frame each.
    d.DragScreenFor({0, 0}, {10, 10}, 0.1);
    // Press, three moves, release.
    EXPECT_EQ(d.frames() - before, 5);
    // The condition never holds, so StepUntil gives up after its limit of 3 frames and returns
    // false. The count goes from 5 to 8.
    EXPECT_FALSE(d.StepUntil([] { return false; }, 3));
    EXPECT_EQ(d.frames() - before, 8);
}

// A backend that is not the headless one, reporting one press of its own.
class WindowLike : public engine::Backend {
  public:
    // Time moves with each call, not with each frame, so the frame count expected below depends on
    // how often the clock is read.
    double Now() override { return now_ += 0.02; }
    std::vector<engine::InputEvent> PollEvents() override {
        // Reports the key press on the first poll only; without this the key would go down again
        // every frame.
        if (sent_) return {};
        sent_ = true;
        return {engine::InputEvent::Key(engine::InputEvent::Kind::KeyDown, engine::KeyCode::A)};
    }
    [[nodiscard]] int ScreenWidth() const override { return 1080; }
    [[nodiscard]] int ScreenHeight() const override { return 1920; }
    void Render(engine::Engine&) override { ++renders; }
    int renders = 0;

  private:
    double now_ = 0;
    bool sent_ = false;
};

TEST(EngineDriver, AnotherBackendKeepsItsOwnEventsAndTakesTheScriptedOnesAfter) {
    auto owned = std::make_unique<WindowLike>();
    // Taken before the move, since owned is null afterwards. It may be used only while the driver
    // keeps the backend alive.
    WindowLike* window = owned.get();
    EngineDriver::Options o;
    o.backend = std::move(owned);
    EngineDriver d(std::move(o));
    // headless() is null for a backend of another type, so callers must check it before use.
    EXPECT_EQ(d.headless(), nullptr);
    d.Queue(engine::InputEvent::Typed("x"));
    d.Step();
    // The backend's key and the queued text arrive in the same frame; neither replaces the other.
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::A));
    EXPECT_EQ(engine::Input::inputString(), "x");
    EXPECT_EQ(window->renders, 1);
    // Its clock, not frames, measures the time: 0.02 s a frame.
    d.StepSeconds(0.1);
    EXPECT_EQ(d.frames(), 6);
}

TEST(EngineDriver, ATemporaryDataFolderHoldsThePreferencesAndGoesAtTheEnd) {
    std::string dir;
    {
        EngineDriver d;
        // Copied to a string outside the block, because the path is needed after the driver is
        // gone.
        dir = d.dataDir();
        EXPECT_EQ(engine::Paths::DataDir(), dir);
        engine::PlayerPrefs::SetInt("HIGHSCORE", 9);
        // The file is there straight after SetInt, with no separate save and no frame stepped.
        EXPECT_TRUE(std::filesystem::exists(dir + "/prefs.sqlite3"));
    }
    EXPECT_FALSE(std::filesystem::exists(dir));
}

}  // namespace
