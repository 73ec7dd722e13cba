#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/engine/Component.h"
#include "base/engine/ComponentCast.h"
#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "support/Harness.h"

namespace {

using engine::Component;
using engine::GameObject;

// A second base ahead of Component, so that the component's Component and its
// Named lie at other addresses than the object's own.
struct Padding {
    virtual ~Padding() = default;
    double filler[3] = {};
};
struct Named {
    virtual ~Named() = default;
    [[nodiscard]] virtual std::string label() const = 0;
};
class Plain : public Component {};
class Tagged : public Padding, public Component, public Named {
  public:
    explicit Tagged(std::string l = "tagged") : l_(std::move(l)) {}
    [[nodiscard]] std::string label() const override { return l_; }

  private:
    std::string l_;
};
class MoreTagged : public Tagged {
  public:
    MoreTagged() : Tagged("more") {}
};

// The cast must say what dynamic_cast says, for every object of a type, the
// first time and every time after, bases and cross-casts included.
TEST(ComponentCast, AgreesWithDynamicCastForEveryObjectAndType) {
    pipfold::test::Harness h;
    GameObject* go = GameObject::Create("Thing");
    std::vector<Component*> all{go->AddComponent<Plain>(),      go->AddComponent<Tagged>(),
                                go->AddComponent<MoreTagged>(), go->AddComponent<Tagged>("b"),
                                go->AddComponent<MoreTagged>(), nullptr};
    for (int round = 0; round < 3; ++round) {
        for (Component* c : all) {
            SCOPED_TRACE(round);
            EXPECT_EQ(engine::ComponentCast<Tagged>(c), dynamic_cast<Tagged*>(c));
            EXPECT_EQ(engine::ComponentCast<MoreTagged>(c), dynamic_cast<MoreTagged*>(c));
            EXPECT_EQ(engine::ComponentCast<Named>(c), dynamic_cast<Named*>(c));
            EXPECT_EQ(engine::ComponentCast<const Plain>(c), dynamic_cast<const Plain*>(c));
            EXPECT_EQ(engine::ComponentCast<Component>(c), c);
        }
    }
    EXPECT_EQ(go->GetComponent<Tagged>()->label(), "tagged");
    EXPECT_EQ(go->GetComponents<MoreTagged>().size(), 2u);
}

// The per-type lists follow the scene: what is added shows in the next walk,
// what is destroyed leaves it, also in the middle of a walk.
TEST(ComponentIndex, WalksFollowWhatIsAddedAndDestroyed) {
    pipfold::test::Harness h;
    engine::Engine& e = h.engine();
    auto labels = [&] {
        std::vector<std::string> out;
        e.ForEachComponent<Named>([&](Named& n) { out.push_back(n.label()); });
        return out;
    };
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Plain>();
    a->AddComponent<Tagged>("a1");
    EXPECT_EQ(labels(), (std::vector<std::string>{"a1"}));
    GameObject* b = GameObject::Create("B");
    b->AddComponent<MoreTagged>();
    auto* b2 = b->AddComponent<Tagged>("b2");
    EXPECT_EQ(labels(), (std::vector<std::string>{"a1", "more", "b2"}));
    engine::Object::DestroyImmediate(b2);
    EXPECT_EQ(labels(), (std::vector<std::string>{"a1", "more"}));

    // A walk that destroys what comes after it skips it, and does not see what it adds.
    std::vector<std::string> seen;
    e.ForEachComponent<Tagged>([&](Tagged& t) {
        seen.push_back(t.label());
        if (t.label() == "a1") {
            engine::Object::DestroyImmediate(b);
            a->AddComponent<Tagged>("late");
        }
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"a1"}));
    EXPECT_EQ(labels(), (std::vector<std::string>{"a1", "late"}));
    h.Step();
    EXPECT_EQ(labels(), (std::vector<std::string>{"a1", "late"})) << "after the lists close up";
    EXPECT_EQ(e.ComponentsOf<Plain>()->size(), 1u);
}

}  // namespace
