/*
 * Gives a die its value and face, and lets a tap knock a die off the board while the hammer is
 * armed. Start settles the value, AssignFg turns it into a face object kept as a child in
 * diceItem, and spawnAnimation then grows the two together. Merges come in through SetDiceValue,
 * which swaps the face for the new value's. The hammer state lives in GameState and is shared by
 * the dice: the first one whose Update sees the press handles the tap and disarms it through
 * resetState.
 */
#include "play/Dice.h"

#include <algorithm>

#include "base/engine/Camera.h"
#include "base/engine/Collider2D.h"
#include "base/engine/GameObject.h"
#include "base/engine/Input.h"
#include "base/engine/Log.h"
#include "base/engine/SpriteRenderer.h"
#include "base/engine/Task.h"
#include "base/engine/Time.h"
#include "base/engine/anim/SkeletonAnimation.h"
#include "base/engine/ui/Text.h"
#include "board/DicePointHandler.h"
#include "board/GridTile.h"
#include "board/progress/ScoreHandler.h"
#include "core/BoardEvents.h"
#include "core/GameState.h"
#include "core/ProgressEvents.h"
#include "core/SoundEvents.h"
#include "core/ToolEvents.h"
#include "play/ExplodeSkill.h"
#include "play/GameManager.h"
#include "rules/Dealer.h"

namespace pipfold {

namespace {

struct FaceEntry {
    const char* name;
    float scale;  // 0: keep the resource's own scale
};

// Indexed by value minus one: value 1 is q0 and value 8 is f7, whose scale of 0 leaves the
// resource's size alone. A new entry needs the upper bound in FaceFor raised as well.
constexpr FaceEntry kFaces[] = {{"q0", 0.54f}, {"q1", 0.55f}, {"q2", 0.55f}, {"q3", 0.5f},
                                {"q4", 0.53f}, {"q5", 0.5f},  {"q6", 0.48f}, {"f7", 0}};

const FaceEntry* FaceFor(int value) {
    if (value < 1 || value > 8) return nullptr;
    return &kFaces[value - 1];
}

const FaceEntry* FaceByName(const std::string& name) {
    for (const auto& f : kFaces) {
        if (name == f.name) return &f;
    }
    return nullptr;
}

// A tile clears the die on it through this (the board knows a die by name only).
[[maybe_unused]] const bool kTilesDestroyDice = (
    GridTile::destroyDice = [](Dice* d) { engine::Object::Destroy(d->gameObject()); }, true);

}  // namespace

void Dice::SetDiceLayer(engine::GameObject* die, int order, bool idle) {
    if (auto* sr = die->GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = order;
    auto* dice = die->GetComponent<Dice>();
    if (!dice) return;
    if (auto* face = dice->FaceRenderer()) face->sortingOrder = order;
    if (auto* anim = dice->FaceAnimation()) {
        if (idle) {
            // Clears whatever pose the looping wobble left before the single idle run starts.
            anim->SetToSetupPose();
            anim->SetAnimation(0, "idle", false);
        } else {
            anim->SetAnimation(0, "cz-wait", true);
        }
    }
}

void Dice::Start() {
    if (presetValue > 0) {
        // Scripted values stay out of the draw history.
        diceValue = presetValue;
        AssignFg();
    } else {
        SetRandomDiceValue();
    }
    // The face is attached before this shrinks the die to zero, so it is parented at full size and
    // grows along with it.
    StartCoroutine(spawnAnimation());
}

void Dice::Update() {
    const GameState& state = GameState::shared();
    // RayCast clears both of these through resetState, so the other dice ignore the same press.
    if (!state.useHammer || state.allDice.empty()) return;
    if (engine::Input::GetMouseButtonDown(0)) RayCast(engine::Input::mousePosition());
}

namespace {

// Goes through the current scene because static callers have no scene_ to ask; without a
// controller the dealer's default applies.
int SpiderProbability() {
    SceneContext* scene = SceneContext::Current();
    GameManager* gm = scene ? scene->gameManager.get() : nullptr;
    return gm ? gm->spiderProbability : rules::Dealer::kSpiderProbability;
}

}  // namespace

// Draws without storing the value on a die. DicePointHandler::instance must exist before this is
// called.
int Dice::GetRandomDiceValue() {
    return rules::Dealer::DrawValue(DicePointHandler::DealSource(),
                                    DicePointHandler::instance->Range(), SpiderProbability());
}

void Dice::SetRandomDiceValue() {
    DicePointHandler* h = DicePointHandler::instance;
    rules::ValueRange range = h->Range();
    diceValue =
        rules::Dealer::DrawDieValue(DicePointHandler::DealSource(), range, SpiderProbability());
    // The draw works on a local copy of the range, so what it leaves there has to be written back
    // to count for later draws.
    h->SetRange(range);
    AssignFg();
}

// With a maximum of 7, a 7 is shown with the spawn sound, while 8 goes to BombSpawn: the face
// disappears and diceValue keeps the value from before the merge.
void Dice::SetDiceValue(int newvalue) {
    int max = DicePointHandler::instance ? DicePointHandler::instance->MaximumDiceScore : 7;
    if (newvalue == max + 1) {
        StartCoroutine(BombSpawn(newvalue));
        return;
    }
    if (newvalue == max) SoundEvents::Play(GameSound::mSpawn);
    currentValue = newvalue;
    isEnlarging = true;
    diceValue = newvalue;
    // The old face must go first, because SpawnFg overwrites diceItem and would lose track of it.
    DestroyPreviousGraphic();
    AssignFg();
    StartCoroutine(IncreaseGraphicEffect());
}

std::string Dice::FaceName(int value) {
    const FaceEntry* f = FaceFor(value);
    return f ? f->name : "";
}

void Dice::AssignFg() {
    std::string name = FaceName(diceValue);
    if (!name.empty()) SpawnFg(name);
}

void Dice::SpawnFg(const std::string& fgName) {
    engine::GameObject* face = engine::Object::Instantiate(fgName);
    if (!face) return;
    face->transform()->SetPosition(transform()->position() + engine::Vector3(0, -0.25f, 0));
    face->transform()->SetEulerAngles({});
    diceItem = face;
    if (const FaceEntry* f = FaceByName(fgName); f && f->scale > 0) {
        face->transform()->SetLocalScale({f->scale, f->scale, f->scale});
    }
    if (auto* anim = face->GetComponent<engine::SkeletonAnimation>()) {
        anim->SetAnimation(0, "HC", false);
    }
    face->transform()->SetParent(transform(), true);
}

void Dice::DestroyPreviousGraphic() {
    if (engine::GameObject* face = diceItem.get()) {
        // Gone at once: the new face takes its place among the children.
        engine::Object::DestroyImmediate(face);
    }
    diceItem = nullptr;
}

engine::Task Dice::BombSpawn(int /*ColorValue*/) {
    DestroyPreviousGraphic();
    co_await engine::NextFrame{};
}

engine::Task Dice::IncreaseGraphicEffect() {
    // No merge particles are kept alive, so the promotion is over at once.
    isEnlarging = false;
    co_await engine::NextFrame{};
}

// Grows at a constant speed from zero to the scale the die had on entry. Scale (1, 1, 1) lies
// about 1.73 away, so at speed 6 it takes roughly 0.29 seconds.
engine::Task Dice::spawnAnimation() {
    engine::Transform* t = transform();
    const engine::Vector3 target = t->localScale();
    t->SetLocalScale({0, 0, 0});
    while (true) {
        engine::Vector3 s = t->localScale();
        engine::Vector3 d = target - s;
        float dist = d.magnitude();
        // Leaving here on a tiny distance also keeps the division by dist below away from zero.
        if (dist * dist < 1e-10f) {
            co_await engine::NextFrame{};
            co_return;
        }
        float step = spawnAnimationSpeed * engine::Time::deltaTime();
        // The last step lands exactly on the target, so a long frame cannot overshoot.
        t->SetLocalScale(step >= dist ? target : s + d * (step / dist));
        co_await engine::EndOfFrame{};
    }
}

// The tapped tile is found from the pointer, so the die running this need not be the one removed.
void Dice::RayCast(engine::Vector3 clickPosition) {
    engine::Camera* cam = engine::Camera::main();
    GameManager* gm = scene_.game();
    if (cam) tempClickPosition = cam->ScreenToWorldPoint(clickPosition);
    // A ray without direction tests just the point under the pointer.
    tempRayCastHit2D = engine::Physics2D::Raycast(tempClickPosition.xy(), {0, 0});
    tempCollider2D = tempRayCastHit2D.collider;
    GridTile* tile = nullptr;
    if (tempRayCastHit2D.collider) tile = tempRayCastHit2D.collider->GetComponent<GridTile>();
    if (tile && tile->placedDice) {
        engine::Vector3 at = tile->transform()->position();
        if (engine::GameObject* fx = engine::Object::Instantiate("effe")) {
            fx->transform()->SetLocalScale({3, 3, 0});
            fx->transform()->SetPosition(at);
            engine::Object::Destroy(fx, 1);
        } else {
            engine::Log::Error("hammer: the tapped tile has no die to knock out");
        }
        // Announced before Reset, while the tile still holds its die.
        BoardEvents::Hammer(tile);
        tile->Reset();
        SoundEvents::Play(GameSound::hammer);
        if (gm && scene_.score()) {
            // Paid before the raise, so this swing costs the old price and the next one the new.
            scene_.score()->removeSpecialPoints(gm->HammerPrice);
            rules::Prices prices = gm->ToolPrices();
            prices.RaiseHammer();
            gm->SetToolPrices(prices);
        }
        ProgressEvents::CoinsChanged();
    }
    // Reached on a miss too: a tap beside the dice disarms the hammer without costing anything.
    resetState();
    if (engine::GameObject* shovel = engine::GameObject::Find("Shovel")) {
        if (auto* anim = shovel->GetComponent<engine::SkeletonAnimation>()) {
            anim->SetAnimation(0, "product2", false);
        }
    }
    // Settled by the HUD: this die may be the one the hammer just removed.
    ToolEvents::HammerSwung();
}

void Dice::resetState() {
    ExplodeSkill::Call(&ExplodeSkill::hideAllUI, false);
    // Hides the overlay, and the bomb count when there are no bombs.
    ToolEvents::HammerDisarmed();
    SceneContext* scene = SceneContext::Current();
    GameManager* gm = scene ? scene->gameManager.get() : nullptr;
    if (!gm || gm->skillCount > 0) {
        if (engine::GameObject* skill = engine::GameObject::Find("Skill")) {
            if (skill->transform()->childCount() > 1) {
                skill->transform()->GetChild(1)->gameObject()->SetActive(true);
            }
        }
    }
    if (gm) gm->gamePaused = false;
    GameState::shared().useHammer = false;
    GameState::shared().allDice.clear();
    // The waiting piece is tagged None by the spawner, so this sweep reaches the dice on the
    // board.
    for (engine::GameObject* die : engine::GameObject::FindGameObjectsWithTag("Dice")) {
        SetDiceLayer(die, 1, true);
    }
}

engine::Task Dice::playIdelAni() {
    co_await engine::Seconds{1};
    if (engine::GameObject* shovel = engine::GameObject::Find("Shovel")) {
        if (auto* anim = shovel->GetComponent<engine::SkeletonAnimation>()) {
            anim->SetAnimation(0, "idle", true);
        }
    }
}

// Value 1 takes the first colour; a value past the list, or a scene without a controller, gives
// white.
engine::Color Dice::GetColorByValue(int value) {
    SceneContext* scene = SceneContext::Current();
    GameManager* gm = scene ? scene->gameManager.get() : nullptr;
    if (!gm || value < 1 || value > static_cast<int>(gm->diceColorList.size())) {
        return engine::Color::white();
    }
    return gm->diceColorList[static_cast<size_t>(value - 1)];
}

engine::SpriteRenderer* Dice::FaceRenderer() const {
    engine::GameObject* face = diceItem.get();
    return face ? face->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
}

engine::SkeletonAnimation* Dice::FaceAnimation() const {
    engine::GameObject* face = diceItem.get();
    return face ? face->GetComponent<engine::SkeletonAnimation>() : nullptr;
}

}  // namespace pipfold
