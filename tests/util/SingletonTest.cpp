/*
 * Checks InstanceMonoBase, which keeps one live component per type, and the turning speed of
 * ImageSpiner. Both tests run inside a Harness whose steps advance the engine's frames, because
 * destruction and rotation take effect as frames pass.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/engine/GameObject.h"
#include "base/engine/SceneManager.h"
#include "base/util/ImageSpiner.h"
#include "base/util/InstanceMonoBase.h"
#include "support/Harness.h"

namespace {

using engine::GameObject;
using pipfold::test::Harness;

// Counts _Awake calls across instances, so it is reset at the start of the test that reads it.
int g_awakes = 0;

class Service : public pipfold::InstanceMonoBase<Service> {
  protected:
    void _Awake() override { ++g_awakes; }
};

TEST(InstanceMonoBaseTest, FirstWinsLaterOnesDestroyTheirObject) {
    g_awakes = 0;
    Harness h;
    h.engine().RegisterScene("Empty", [] {});
    GameObject* first = GameObject::Create("First");
    auto* a = first->AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), a);
    EXPECT_EQ(g_awakes, 1);

    GameObject* second = GameObject::Create("Second");
    second->AddComponent<Service>();
    // The Ref turns false once the object is destroyed, so it can still be tested after the step,
    // when the raw pointer may dangle.
    engine::Ref<GameObject> secondRef = second;
    EXPECT_EQ(Service::Instance(), a);
    EXPECT_EQ(g_awakes, 1);
    h.Step();
    EXPECT_FALSE(secondRef);

    // The winner survives a scene load.
    engine::Ref<GameObject> firstRef = first;
    h.engine().LoadSceneNow("Empty");
    h.Step();
    EXPECT_TRUE(firstRef);
    EXPECT_EQ(Service::Instance(), a);

    // Once it is gone, the next one takes over.
    engine::Object::DestroyImmediate(first);
    // With no holder left, Instance() is null, and the next component added becomes the instance
    // and wakes, bringing the count to 2.
    EXPECT_EQ(Service::Instance(), nullptr);
    auto* c = GameObject::Create("Third")->AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), c);
    EXPECT_EQ(g_awakes, 2);
}

TEST(ImageSpinerTest, TurnsClockwiseTwoHundredDegreesPerSecond) {
    Harness h;
    GameObject* go = GameObject::Create("Spinner");
    auto* s = go->AddComponent<pipfold::ImageSpiner>();
    EXPECT_EQ(s->speed, -200);
    h.StepSeconds(1.0);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, -200.f, 0.5f);
    s->speed = 90;
    // Measured as a difference, since the angle already holds the first turn: 90 degrees per
    // second for 0.5 s adds 45.
    float before = go->transform()->localEulerAngles().z;
    h.StepSeconds(0.5);
    EXPECT_NEAR(go->transform()->localEulerAngles().z - before, 45.f, 0.5f);
}

}  // namespace
