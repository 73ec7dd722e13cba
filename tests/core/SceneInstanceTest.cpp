/*
 * Checks which object a per-class scene instance points to as panels wake and are destroyed. Calls
 * made through the class must reach the current instance, and do nothing when there is none.
 */
#include "core/SceneInstance.h"

#include <gtest/gtest.h>

#include "base/engine/GameObject.h"
#include "support/Harness.h"

namespace pipfold {
namespace {

using engine::GameObject;

class Panel : public SceneInstance<Panel> {
  public:
    int shown = 0;
    void Show(int times) { shown += times; }
};

TEST(SceneInstance, TheLastToWakeIsTheInstanceUntilItIsDestroyed) {
    test::Harness h;
    EXPECT_EQ(Panel::instance.get(), nullptr);
    Panel::Call(&Panel::Show, 1);  // nobody there: nothing happens

    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    auto* late = hidden->AddComponent<Panel>();
    EXPECT_EQ(Panel::instance.get(), nullptr) << "it wakes when its object is first active";

    // Created after `late` but awake before it, so what counts is the order of waking and not of
    // creation.
    auto* first = GameObject::Create("First")->AddComponent<Panel>();
    EXPECT_EQ(Panel::instance.get(), first);
    Panel::Call(&Panel::Show, 2);
    EXPECT_EQ(first->shown, 2);

    hidden->SetActive(true);
    EXPECT_EQ(Panel::instance.get(), late);
    engine::Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(Panel::instance.get(), late) << "an older one going leaves the newer in place";

    engine::Object::Destroy(late->gameObject());
    // Destroy takes effect during the step, unlike DestroyImmediate above, so the instance is
    // checked only after it.
    h.Step();
    EXPECT_EQ(Panel::instance.get(), nullptr);
    Panel::Call(&Panel::Show, 3);
}

}  // namespace
}  // namespace pipfold
