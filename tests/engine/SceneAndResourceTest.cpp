/*
 * Drives the engine one frame at a time through a Harness and checks scene loading, building
 * objects from registered factories, polled pointer input, and the camera with point queries. A
 * test registers scenes or resources on the harness engine, acts through the static engine calls,
 * steps frames and then reads the result back. The harness comes first in each test, since the
 * objects and static calls after it work on the engine it sets up. Failure cases hold a LogCapture
 * while the bad call runs, so that the message can be checked.
 */
#include <gtest/gtest.h>

#include "base/engine/BoxCollider2D.h"
#include "base/engine/Camera.h"
#include "base/engine/Component.h"
#include "base/engine/GameObject.h"
#include "base/engine/Input.h"
#include "base/engine/Log.h"
#include "base/engine/Physics2D.h"
#include "base/engine/Ref.h"
#include "base/engine/SceneManager.h"
#include "base/engine/SpriteRenderer.h"
#include "support/Harness.h"

namespace {

using engine::GameObject;

TEST(SceneTest, BackgroundLoadWaitsAtNineTenthsUntilActivationIsAllowed) {
    pipfold::test::Harness h;
    h.engine().RegisterScene("Loading", [] { GameObject::Create("bar"); });
    h.engine().RegisterScene("Game", [] { GameObject::Create("board"); });
    h.engine().LoadSceneNow("Loading");
    auto op = engine::SceneManager::LoadSceneAsync("Game");
    // Activation is withheld before the first frame, so ten frames are far more than the load
    // needs and progress can only stop at the hold. The old scene must stay whole meanwhile: "bar"
    // is still found and "board" does not exist yet.
    op->SetAllowSceneActivation(false);
    h.Step(10);
    EXPECT_EQ(op->progress(), 0.9f) << "exactly: loaders wait while it is below 0.9";
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(GameObject::Find("bar"), nullptr);
    EXPECT_EQ(GameObject::Find("board"), nullptr);
    op->SetAllowSceneActivation(true);
    // One frame is enough once activation is allowed: the old scene goes, the new one is built and
    // the operation reports done.
    h.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_EQ(GameObject::Find("bar"), nullptr);
    EXPECT_NE(GameObject::Find("board"), nullptr);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Game");
}

TEST(SceneTest, ProgressClimbsOverFramesAndAnUnknownSceneIsAClearError) {
    pipfold::test::Harness::Options o;
    // With three load frames, seen[0] and seen[1] are still climbing, seen[2] reaches 0.9, and the
    // fourth step shows that progress holds there instead of moving on.
    o.asyncLoadFrames = 3;
    pipfold::test::Harness h(o);
    h.engine().RegisterScene("Game", [] {});
    auto op = engine::SceneManager::LoadSceneAsync("Game");
    op->SetAllowSceneActivation(false);
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        h.Step();
        seen.push_back(op->progress());
    }
    EXPECT_LT(seen[0], seen[1]);
    EXPECT_EQ(seen[2], 0.9f);
    EXPECT_EQ(seen[3], 0.9f);

    engine::LogCapture capture;
    // An unknown name still yields an operation, and one already done, so code that waits on
    // isDone() does not wait for ever.
    auto bad = engine::SceneManager::LoadSceneAsync("Nowhere");
    EXPECT_TRUE(bad->isDone());
    EXPECT_TRUE(capture.Contains("\"Nowhere\" is not registered"));
}

// Records what value was when Awake ran; -1 means Awake has not run. CopyFieldsFrom leaves
// awakeValue out, so a duplicate's awakeValue comes from its own Awake and reveals whether the
// copy happened before it. The cast relies on being handed another Tile.
struct Tile : engine::Component {
    int value = 0;
    int awakeValue = -1;
    void Awake() override { awakeValue = value; }
    void CopyFieldsFrom(const engine::Component& o) override {
        value = static_cast<const Tile&>(o).value;
    }
};

TEST(ResourceTest, InstantiateBuildsAFreshTreeAndDuplicatesCopyFields) {
    pipfold::test::Harness h;
    // Counts factory runs. Duplicating runs the factory again and then copies fields over the
    // result, so the count is 1 after the first Instantiate and 2 after the copy.
    int built = 0;
    h.engine().RegisterResource("Tile", [&built] {
        ++built;
        GameObject* root = GameObject::Create("Tile");
        root->AddComponent<Tile>()->value = 1;
        GameObject::Create("Face", root->transform())->AddComponent<engine::SpriteRenderer>();
        return root;
    });
    GameObject* first = engine::Object::Instantiate("Tile");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetComponent<Tile>()->awakeValue, 1) << "Awake sees the factory's fields";
    // These changes are made after the factory ran, so the copy can only get them from the
    // template. The factory gives value 1 and the template now holds 5; an Awake that ran before
    // the copying would leave awakeValue at 1.
    first->GetComponent<Tile>()->value = 5;
    first->transform()->SetLocalPosition({0.9f, 0, 0});
    // A change on the child shows that copying goes down the tree and not just over the root's
    // components.
    first->transform()->Find("Face")->gameObject()->GetComponent<engine::SpriteRenderer>()->color =
        engine::Color(1, 0, 0);

    GameObject* row = GameObject::Create("Row");
    GameObject* copy = engine::Object::Instantiate(first, row->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(copy->transform()->parent(), row->transform());
    EXPECT_EQ(copy->GetComponent<Tile>()->value, 5);
    EXPECT_EQ(copy->GetComponent<Tile>()->awakeValue, 5) << "copied before Awake";
    EXPECT_FLOAT_EQ(copy->transform()->localPosition().x, 0.9f);
    auto* face =
        copy->transform()->Find("Face")->gameObject()->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(face->color, engine::Color(1, 0, 0));
    EXPECT_NE(copy, first);
}

TEST(ResourceTest, UnknownResourceOrHandMadeTemplateIsAClearError) {
    pipfold::test::Harness h;
    engine::LogCapture capture;
    EXPECT_EQ(engine::Object::Instantiate("Nope"), nullptr);
    // An object made by hand has no factory to run again, so it cannot serve as a template; the
    // call logs the reason and returns null.
    EXPECT_EQ(engine::Object::Instantiate(GameObject::Create("hand made")), nullptr);
    EXPECT_TRUE(capture.Contains("\"Nope\" is not registered"));
    EXPECT_TRUE(capture.Contains("not built by a resource factory"));
}

TEST(InputTest, PointerIsPolledPerFrameWithPressHeldRelease) {
    pipfold::test::Harness h;
    struct Poll : engine::Component {
        // One group of letters for each frame, closed by a bar: D for pressed, H for held, U for
        // released.
        std::string seen;
        void Update() override {
            if (engine::Input::GetMouseButtonDown(0)) seen += "D";
            if (engine::Input::GetMouseButton(0)) seen += "H";
            if (engine::Input::GetMouseButtonUp(0)) seen += "U";
            seen += "|";
        }
    };
    auto* p = GameObject::Create("p")->AddComponent<Poll>();
    // The press, move and release helpers each advance a frame themselves, which gives "DH|", "H|"
    // and "U|". The plain Step adds an empty "|". The last frame gives "DU|" without H, because
    // the button is already up when the frame is polled.
    h.PressScreen(10, 20);
    h.MoveScreen(30, 40);
    EXPECT_FLOAT_EQ(engine::Input::mousePosition().x, 30);
    h.ReleaseScreen(30, 40);
    h.Step();
    // Press and release queued for one frame count as both.
    h.backend().PointerDown(1, 1);
    h.backend().PointerUp(1, 1);
    h.Step();
    EXPECT_EQ(p->seen, "DH|H|U||DU|");
}

TEST(CameraTest, ScreenWorldConversionAndPointCast) {
    pipfold::test::Harness h;
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition({2, 1, -10});
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->orthographicSize = 9.6f;  // 1920 px tall → 100 px per unit
    EXPECT_EQ(engine::Camera::main(), cam);
    // (540, 960) is the middle of the screen, so it maps to the camera's own x and y. The z of 10
    // is the distance in front of the camera: -10 + 10 = 0.
    engine::Vector3 w = cam->ScreenToWorldPoint({540, 960, 10});
    EXPECT_NEAR(w.x, 2, 1e-5);
    EXPECT_NEAR(w.y, 1, 1e-5);
    EXPECT_NEAR(w.z, 0, 1e-5);
    // The point lies one unit right of the camera and one below it: 540 + 100 = 640 and 960 - 100
    // = 860, so screen y grows upwards.
    engine::Vector3 s = cam->WorldToScreenPoint({3, 0, 0});
    EXPECT_NEAR(s.x, 640, 1e-3);
    EXPECT_NEAR(s.y, 860, 1e-3);

    // The back box spans -2 to 2 on both axes and the front one 0.5 to 1.5 in x, so (1.2, 0.2)
    // lies in both and the one with the lower z, nearer the camera, wins. (-1.5, 0) is in the back
    // box alone. Deactivating the front object takes its collider out of the query.
    GameObject* back = GameObject::Create("back");
    back->AddComponent<engine::BoxCollider2D>()->size = {4, 4};
    GameObject* front = GameObject::Create("front");
    front->transform()->SetPosition({1, 0, -1});
    front->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
    EXPECT_EQ(engine::Physics2D::OverlapPoint({1.2f, 0.2f})->gameObject(), front);
    EXPECT_EQ(engine::Physics2D::OverlapPoint({-1.5f, 0})->gameObject(), back);
    EXPECT_EQ(engine::Physics2D::OverlapPoint({5, 5}), nullptr);
    front->SetActive(false);
    EXPECT_EQ(engine::Physics2D::OverlapPoint({1.2f, 0.2f})->gameObject(), back);
}

}  // namespace
