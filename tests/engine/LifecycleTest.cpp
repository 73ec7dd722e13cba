#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "support/Harness.h"

namespace {

using engine::GameObject;

std::vector<std::string>* g_log = nullptr;

class Recorder : public engine::Component {
  public:
    explicit Recorder(std::string id) : id_(std::move(id)) {}

  protected:
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void OnDisable() override { Say("OnDisable"); }
    void Start() override { Say("Start"); }
    void Update() override { Say("Update"); }
    void LateUpdate() override { Say("LateUpdate"); }
    void OnDestroy() override { Say("OnDestroy"); }

  private:
    void Say(const char* what) {
        if (g_log) g_log->push_back(id_ + "." + what);
    }
    std::string id_;
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { g_log = &log; }
    std::vector<std::string> log;  // outlives the harness, whose end destroys everything
    pipfold::test::Harness h;
};

TEST_F(LifecycleTest, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>("a");
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    log.clear();
    h.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
}

}  // namespace
