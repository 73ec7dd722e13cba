/*
 * Checks how components hear that the application loses or regains focus. FocusListener writes
 * each call into a shared log, and the fixture's Switch sends one change through the backend,
 * steps one frame and hands back the lines of that frame. The tests compare whole logs, so they
 * fix the order of calls and also prove which components heard nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/engine/Component.h"
#include "base/engine/GameObject.h"
#include "base/engine/Input.h"
#include "support/Harness.h"

namespace {

using engine::GameObject;
using Lines = std::vector<std::string>;

// Set only between SetUp and TearDown; components reach the fixture's log through it.
Lines* g_focusLog = nullptr;

void SayFocus(const std::string& line) {
    // The harness is destroyed after TearDown has cleared the pointer, so anything said during its
    // destruction is dropped.
    if (g_focusLog) g_focusLog->push_back(line);
}

class FocusListener : public engine::Component {
  public:
    explicit FocusListener(std::string id) : id_(std::move(id)) {}
    // Destroyed from within this one's first focus call.
    engine::Component* victim = nullptr;
    // Adds another listener from within its first focus call.
    bool spawnOnFocus = false;
    // Off by default, so that a log holds only focus and pause lines unless a test asks for more.
    bool logUpdates = false;

  protected:
    void Update() override {
        if (logUpdates) SayFocus(id_ + ".Update");
    }
    void OnApplicationFocus(bool hasFocus) override {
        SayFocus(id_ + ".Focus(" + (hasFocus ? "true" : "false") + ")");
        // The pointer is cleared before the object is destroyed, so the next focus call cannot
        // destroy it a second time.
        if (victim) engine::Object::DestroyImmediate(std::exchange(victim, nullptr));
        if (spawnOnFocus) {
            // Cleared first, so only one listener is ever added.
            spawnOnFocus = false;
            GameObject::Create("late")->AddComponent<FocusListener>("late");
        }
    }
    void OnApplicationPause(bool paused) override {
        SayFocus(id_ + ".Pause(" + (paused ? "true" : "false") + ")");
    }

  private:
    std::string id_;
};

class FocusTest : public ::testing::Test {
  protected:
    void SetUp() override { g_focusLog = &log; }
    void TearDown() override { g_focusLog = nullptr; }
    // Returns the lines and leaves the log empty, so each check sees only what came since the last
    // one.
    Lines Take() { return std::exchange(log, {}); }
    // One frame in which the application loses (false) or regains (true) focus.
    Lines Switch(bool gained) {
        h.backend().Focus(gained);
        h.Step();
        return Take();
    }
    Lines log;
    pipfold::test::Harness h;
};

TEST_F(FocusTest, BackgroundAndForegroundArriveInOrderBeforeTheFramesUpdates) {
    auto* a = GameObject::Create("a")->AddComponent<FocusListener>("a");
    GameObject::Create("b")->AddComponent<FocusListener>("b");
    h.Step();
    // Only a logs its updates: one line is enough to show that the focus and pause calls come
    // before the updates of the same frame.
    a->logUpdates = true;
    Take();

    // Each kind of call goes to every listener before the next kind starts. Losing focus sends
    // Focus(false) and then Pause(true); regaining it reverses the kinds, Pause(false) and then
    // Focus(true), while a still comes before b.
    EXPECT_EQ(Switch(false), (Lines{"a.Focus(false)", "b.Focus(false)", "a.Pause(true)",
                                    "b.Pause(true)", "a.Update"}));
    EXPECT_EQ(Switch(true), (Lines{"a.Pause(false)", "b.Pause(false)", "a.Focus(true)",
                                   "b.Focus(true)", "a.Update"}));
}

TEST_F(FocusTest, OnlyActiveEnabledComponentsHearAChangeAndEachChangeOnce) {
    GameObject::Create("on")->AddComponent<FocusListener>("on");
    GameObject* hidden = GameObject::Create("hidden");
    hidden->AddComponent<FocusListener>("hidden");
    hidden->SetActive(false);
    // Here the object stays active and only the component is disabled, the other way to be left
    // out.
    GameObject::Create("off")->AddComponent<FocusListener>("off")->SetEnabled(false);
    h.Step();
    Take();

    EXPECT_EQ(Switch(false), (Lines{"on.Focus(false)", "on.Pause(true)"}));
    // A platform that reports the same loss twice changes nothing.
    EXPECT_EQ(Switch(false), Lines{});
    // The engine tells the polled input too.
    EXPECT_FALSE(h.engine().input().focused);
    EXPECT_EQ(Switch(true), (Lines{"on.Pause(false)", "on.Focus(true)"}));
    EXPECT_TRUE(h.engine().input().focused);
}

TEST_F(FocusTest, ComponentsDestroyedOrAddedByAHandlerAreLeftOut) {
    auto* first = GameObject::Create("first")->AddComponent<FocusListener>("first");
    auto* second = GameObject::Create("second")->AddComponent<FocusListener>("second");
    // second is destroyed while first handles the change, before its own turn has come.
    first->victim = second;
    first->spawnOnFocus = true;
    h.Step();
    Take();

    // second hears neither call, and late, added during the focus calls, is left out of the pause
    // calls of that same change too.
    EXPECT_EQ(Switch(false), (Lines{"first.Focus(false)", "first.Pause(true)"}));
    // The one added during the last change hears the next one.
    EXPECT_EQ(Switch(true), (Lines{"first.Pause(false)", "late.Pause(false)", "first.Focus(true)",
                                   "late.Focus(true)"}));
}

}  // namespace
