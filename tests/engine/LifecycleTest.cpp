/*
 * Checks when engine components get their callbacks, and how objects nest, move and are looked up,
 * by stepping frames by hand. In the lifecycle tests, components append lines such as "a.Start" to
 * a log through a file-wide pointer that the fixture sets before the test body. A test acts or
 * steps the harness, then takes the log and compares it whole, so a missing, extra or misplaced
 * callback fails alike. Taking empties the log, so a comparison covers only what happened since
 * the last one. The transform tests at the end build their own harness and compare positions,
 * pointers and child order directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/engine/Component.h"
#include "base/engine/GameObject.h"
#include "base/engine/Ref.h"
#include "base/engine/SceneManager.h"
#include "support/Harness.h"

namespace {

using engine::GameObject;
using Lines = std::vector<std::string>;

// Components hold no pointer to the fixture, so they reach its log through this. While it is null,
// Say drops the line.
Lines* g_log = nullptr;

void Say(const std::string& line) {
    if (g_log) g_log->push_back(line);
}

// Overrides callbacks only to log them under its id, so several recorders in one test can be told
// apart and an unexpected call shows up as an extra line.
class Recorder : public engine::Component {
  public:
    explicit Recorder(std::string id) : id_(std::move(id)) {}
    const std::string& id() const { return id_; }

  protected:
    void Awake() override { Say(id_ + ".Awake"); }
    void OnEnable() override { Say(id_ + ".OnEnable"); }
    void OnDisable() override { Say(id_ + ".OnDisable"); }
    void Start() override { Say(id_ + ".Start"); }
    void Update() override { Say(id_ + ".Update"); }
    void LateUpdate() override { Say(id_ + ".LateUpdate"); }
    void OnDestroy() override { Say(id_ + ".OnDestroy"); }

  private:
    std::string id_;
};

// Creates another Recorder on a new object during its first Update.
class Spawner : public engine::Component {
  protected:
    // The flag is set before the object is made, so later frames return at once and log nothing.
    // AddComponent wakes the new Recorder inside this call, which puts its lines right after
    // "spawner.Update".
    void Update() override {
        if (spawned_) return;
        spawned_ = true;
        Say("spawner.Update");
        GameObject::Create("child")->AddComponent<Recorder>("late");
    }

  private:
    bool spawned_ = false;
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { g_log = &log; }
    // Hands over the collected lines and leaves the log empty. Tests also call it with the result
    // ignored, to drop lines they don't want to compare.
    Lines Take() { return std::exchange(log, {}); }
    Lines log;  // outlives the harness, whose end destroys everything
    // Must stay declared below the log: members are destroyed in reverse order, so the callbacks
    // that run as the harness ends still find a live vector to write to.
    pipfold::test::Harness h;
};

TEST_F(LifecycleTest, AwakeAndEnableAtOnceStartJustBeforeTheFirstUpdate) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>("a");
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
    h.Step();
    EXPECT_EQ(Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate"}));
    // The second frame has no Start line: it runs once, ahead of the component's first Update.
    h.Step();
    EXPECT_EQ(Take(), (Lines{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrderAndAllBeforeAnyLateUpdate) {
    GameObject::Create("A")->AddComponent<Recorder>("a");
    GameObject::Create("B")->AddComponent<Recorder>("b");
    h.Step();
    // Drops the creation lines and the first frame with its Starts, so the next comparison sees an
    // ordinary frame.
    Take();
    h.Step();
    EXPECT_EQ(Take(), (Lines{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringAFrameStartsOnTheNextOne) {
    GameObject::Create("S")->AddComponent<Spawner>();
    h.Step();
    // The child is awake and enabled within this frame but gets no LateUpdate in it either,
    // although that phase comes after the Update that made it.
    EXPECT_EQ(Take(), (Lines{"spawner.Update", "late.Awake", "late.OnEnable"}));
    h.Step();
    EXPECT_EQ(Take(), (Lines{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeAndGetsNoCalls) {
    GameObject* go = GameObject::Create("A");
    // Has to come before AddComponent, which on an active object would run Awake and OnEnable at
    // once.
    go->SetActive(false);
    go->AddComponent<Recorder>("a");
    h.Step(3);
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
    h.Step();
    EXPECT_EQ(Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate"}));
    // Takes effect inside the call: OnDisable is in the log before another frame runs.
    go->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"a.OnDisable"}));
    h.Step(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, ParentActivationReachesChildrenAndDisabledComponentsStillAwake) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent->transform());
    auto* r = child->AddComponent<Recorder>("c");
    // Logs no OnDisable, since the component was never enabled: its parent is inactive, so not
    // even Awake has run.
    r->SetEnabled(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    // Awake needs only an active object, while OnEnable also needs the component itself to be
    // enabled. Start waits for the same, so it comes in the first frame after enabling.
    EXPECT_EQ(Take(), (Lines{"c.Awake"}));
    h.Step();
    EXPECT_TRUE(Take().empty());  // disabled: no Start, no Update
    r->SetEnabled(true);
    EXPECT_EQ(Take(), (Lines{"c.OnEnable"}));
    h.Step();
    EXPECT_EQ(Take(), (Lines{"c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, BuildScopeWakesOnlyAfterTheBuilderSetFields) {
    GameObject* go = nullptr;
    {
        // While this scope is open, AddComponent holds back Awake and OnEnable; they run when it
        // closes. That is why "fields set" is logged first, though the component was added before
        // it.
        engine::BuildScope build(h.engine());
        go = GameObject::Create("A");
        go->AddComponent<Recorder>("a");
        Say("fields set");
    }
    EXPECT_EQ(Take(), (Lines{"fields set", "a.Awake", "a.OnEnable"}));
    ASSERT_NE(go, nullptr);
}

TEST_F(LifecycleTest, DestroyAtEndOfFrameThenRefReadsNull) {
    GameObject* go = GameObject::Create("A");
    engine::Ref<Recorder> r = go->AddComponent<Recorder>("a");
    engine::Ref<GameObject> ref = go;
    h.Step();
    Take();
    // Only schedules the end: the object still gets a full Update and LateUpdate in the coming
    // frame, and OnDisable and OnDestroy follow them. The Refs then read as null without being
    // reset here, which the plain pointer cannot do.
    engine::Object::Destroy(go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    h.Step();
    EXPECT_EQ(Take(), (Lines{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(r);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
}

// The engine closes the slots of destroyed objects between frames: the others
// keep their creation order, and each later destruction still takes its own
// object, whichever of them went first.
TEST_F(LifecycleTest, DestructionsInAnyOrderLeaveTheOthersInCreationOrder) {
    std::vector<GameObject*> go;
    for (const char* id : {"a", "b", "c", "d", "e"}) {
        go.push_back(GameObject::Create(id));
        go.back()->AddComponent<Recorder>(id);
    }
    h.Step();
    // Takes d before b, so the later slot goes first; a, c and e remain.
    engine::Object::Destroy(go[3]);
    engine::Object::Destroy(go[1]);
    h.Step();
    // Drops the frame in which the destructions took place, as the destroyed objects still update
    // in it.
    Take();
    h.Step();
    EXPECT_EQ(Take(), (Lines{"a.Update", "c.Update", "e.Update", "a.LateUpdate", "c.LateUpdate",
                             "e.LateUpdate"}));
    // Now c goes before a. With b gone, c has moved up from third to second place, so this
    // destruction must still find it there and leave only e.
    engine::Object::Destroy(go[2]);
    engine::Object::Destroy(go[0]);
    h.Step();
    Take();
    h.Step();
    EXPECT_EQ(Take(), (Lines{"e.Update", "e.LateUpdate"}));
    EXPECT_EQ(GameObject::Find("e"), go[4]);
    for (const char* gone : {"a", "b", "c", "d"})
        EXPECT_EQ(GameObject::Find(gone), nullptr) << gone;
}

TEST_F(LifecycleTest, DestroyAfterADelayUsesGameTime) {
    GameObject* go = GameObject::Create("A");
    engine::Ref<GameObject> ref = go;
    engine::Object::Destroy(go, 0.5f);
    // 0.45 s is short of the 0.5 s delay; the next 0.1 s brings the total to 0.55 s and passes it.
    h.StepSeconds(0.45);
    EXPECT_TRUE(ref);
    h.StepSeconds(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyImmediateTakesChildrenAndIsSafeInsideOwnUpdate) {
    struct SelfDestroyer : engine::Component {
        void Update() override {
            // Takes the parent and its child down inside this call, so the child's OnDisable and
            // OnDestroy are logged before "still running". The child gets no LateUpdate, as it is
            // gone before that phase.
            engine::Object::DestroyImmediate(gameObject());
            Say("still running");  // memory stays valid until the next frame starts
        }
    };
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->transform());
    child->AddComponent<Recorder>("c");
    parent->AddComponent<SelfDestroyer>();
    engine::Ref<GameObject> childRef = child;
    // Drops the child's Awake and OnEnable lines from its creation.
    Take();
    h.Step();
    // The child's Update comes first (created earlier); the destroy runs its
    // callbacks at once, and the destroyer's own code carries on safely.
    EXPECT_EQ(Take(),
              (Lines{"c.Start", "c.Update", "c.OnDisable", "c.OnDestroy", "still running"}));
    EXPECT_FALSE(childRef);
    h.Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, AComponentMadeAndDestroyedInOneFrameNeverStarts) {
    // Makes an object in its Start and destroys it in the same frame's Update,
    // as a piece does that is dealt and at once replaced.
    struct MakeAndDrop : engine::Component {
        GameObject* made = nullptr;
        void Start() override {
            made = GameObject::Create("made");
            made->AddComponent<Recorder>("made");
        }
        void Update() override {
            // The exchange clears the pointer as it passes it on, so the Updates of later frames
            // find null and don't destroy the same object again.
            if (made) engine::Object::DestroyImmediate(std::exchange(made, nullptr));
        }
    };
    GameObject::Create("maker")->AddComponent<MakeAndDrop>();
    h.Step();
    EXPECT_EQ(Take(), (Lines{"made.Awake", "made.OnEnable", "made.OnDisable", "made.OnDestroy"}));
    // Its memory is reclaimed as the next frame begins, before the Starts run.
    h.Step(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    GameObject* go = GameObject::Create("A");
    auto* a = go->AddComponent<Recorder>("a");
    go->AddComponent<Recorder>("b");
    h.Step();
    Take();
    // Given a component rather than its object, Destroy ends that component alone. It still
    // finishes the frame, and b gets no OnDisable.
    engine::Object::Destroy(a);
    h.Step();
    EXPECT_EQ(Take(), (Lines{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.OnDisable",
                             "a.OnDestroy"}));
    EXPECT_EQ(go->GetComponents<Recorder>().size(), 1u);
    EXPECT_EQ(go->GetComponent<Recorder>()->id(), "b");
}

// A component still waiting for its Start when its object goes: the start
// queue must not read it after the graveyard has freed it (the sanitizer build
// reports the read), and no Start may run for it.
TEST_F(LifecycleTest, AComponentDestroyedBeforeItsFirstStartIsNeverStarted) {
    struct Case {
        const char* name;
        // Receives the new object; the scene case ignores it, because loading another scene takes
        // down whatever the current one holds.
        std::function<void(GameObject*)> destroy;
    };
    // The scene's builder is empty, so loading it only unloads and adds no lines of its own.
    h.engine().RegisterScene("Next", [] {});
    const Case cases[] = {
        {"destroyed at once", [](GameObject* go) { engine::Object::DestroyImmediate(go); }},
        {"its component destroyed at once",
         [](GameObject* go) { engine::Object::DestroyImmediate(go->GetComponent<Recorder>()); }},
        {"unloaded with its scene", [this](GameObject*) { h.engine().LoadSceneNow("Next"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case that destroys only the component leaves its "A" behind. Without a Recorder it
        // logs nothing, so the following round still compares clean lines.
        GameObject* go = GameObject::Create("A");
        go->AddComponent<Recorder>("a");
        c.destroy(go);
        EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
        h.Step(2);
        EXPECT_TRUE(Take().empty());
    }
}

// The same inside a frame: created in an Update and destroyed (end of frame,
// or by a scene load requested the same frame) before the next frame starts it.
TEST_F(LifecycleTest, AnObjectCreatedAndDestroyedInOneFrameIsNeverStarted) {
    struct SpawnAndDrop : engine::Component {
        bool unload = false;
        void Update() override {
            GameObject* go = GameObject::Create("brief");
            go->AddComponent<Recorder>("brief");
            if (unload) {
                engine::SceneManager::LoadScene("Next");
            } else {
                engine::Object::Destroy(go);
            }
            // Limits this component to one Update; otherwise the extra frames stepped below would
            // make another "brief" and log again.
            Object::Destroy(this);
        }
    };
    h.engine().RegisterScene("Next", [] {});
    for (bool unload : {false, true}) {
        SCOPED_TRACE(unload ? "scene unloaded" : "destroyed at end of frame");
        auto* s = GameObject::Create("S")->AddComponent<SpawnAndDrop>();
        // Setting this after AddComponent is early enough, as only Update reads it and that waits
        // for the step.
        s->unload = unload;
        h.Step();
        EXPECT_EQ(Take(),
                  (Lines{"brief.Awake", "brief.OnEnable", "brief.OnDisable", "brief.OnDestroy"}));
        h.Step(2);
        EXPECT_TRUE(Take().empty());
        EXPECT_EQ(h.Find("brief"), nullptr);
    }
}

TEST(TransformTest, WorldAndLocalPositionsThroughParents) {
    pipfold::test::Harness h;
    GameObject* parent = GameObject::Create("P");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    parent->transform()->SetLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("C", parent->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    // The child's local (1, 0, 0) is scaled to (2, 0, 0), turned 90 degrees about z to (0, 2, 0),
    // then moved by the parent's position to (10, 2, 0).
    engine::Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);

    // Keep world position: the child stays put; otherwise it keeps its local values.
    GameObject* other = GameObject::Create("O");
    other->transform()->SetPosition({-5, -5, 0});
    child->transform()->SetParent(other->transform(), true);
    EXPECT_NEAR(child->transform()->position().x, 10, 1e-4);
    EXPECT_NEAR(child->transform()->position().y, 2, 1e-4);
    // Under O, which has no rotation or scale, the child's local position became (10, 2) minus
    // (-5, -5), that is (15, 7). Passing false carries those numbers over unchanged, so the local
    // x is still 15 while the world position changes.
    child->transform()->SetParent(parent->transform(), false);
    EXPECT_NEAR(child->transform()->localPosition().x, 15, 1e-4);
    EXPECT_EQ(parent->transform()->childCount(), 1);
}

TEST(TransformTest, FindByNamePathAndTag) {
    pipfold::test::Harness h;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a->transform());
    GameObject* c = GameObject::Create("C", b->transform());
    c->SetTag("Player");
    EXPECT_EQ(GameObject::Find("A/B/C"), c);
    EXPECT_EQ(GameObject::Find("/A/B"), b);
    // A bare name matches at any depth here, not only among root objects.
    EXPECT_EQ(GameObject::Find("C"), c);
    EXPECT_EQ(a->transform()->Find("B/C"), c->transform());
    EXPECT_EQ(GameObject::FindWithTag("Player"), c);
    // C keeps its own active flag, but an inactive parent makes it inactive in the hierarchy, and
    // that hides it from both lookups.
    b->SetActive(false);
    EXPECT_EQ(GameObject::Find("A/B/C"), nullptr) << "Find skips inactive objects";
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    EXPECT_EQ(a->transform()->Find("B/C"), c->transform()) << "Transform::Find does not";
}

TEST(TransformTest, ChildrenKeepTheirOrder) {
    pipfold::test::Harness h;
    GameObject* p = GameObject::Create("P");
    for (const char* n : {"0", "1", "2"}) GameObject::Create(n, p->transform());
    // Moves the last child to the front and shifts the others back by one: 0, 1, 2 becomes 2, 0,
    // 1.
    p->transform()->GetChild(2)->SetSiblingIndex(0);
    std::string order;
    for (auto* t : p->transform()->children()) order += t->gameObject()->name();
    EXPECT_EQ(order, "201");
}

}  // namespace
