/*
 * Turns pointer input into one bomb move: a press near the button arms a drag, held frames move
 * the bomb and pick a row, and letting go either clears that row for a charge or sends the bomb
 * home. Aiming refills AllRowTile and canRelease, and the release works from those two, so it has
 * to come after an aim. The home and grab positions are kept in screen pixels and pass through the
 * camera whenever a world position is needed. Dimming and restoring share the colours that
 * RememberColours took once.
 */
#include "play/ExplodeSkill.h"

#include <algorithm>
#include <cmath>

#include "base/engine/Camera.h"
#include "base/engine/GameObject.h"
#include "base/engine/Input.h"
#include "base/engine/PlayerPrefs.h"
#include "base/engine/PrefsStore.h"
#include "base/engine/Screen.h"
#include "base/engine/SpriteRenderer.h"
#include "base/engine/Time.h"
#include "base/engine/anim/SkeletonAnimation.h"
#include "base/engine/anim/Tween.h"
#include "base/engine/ui/Button.h"
#include "base/engine/ui/Image.h"
#include "base/engine/ui/Text.h"
#include "board/FindNearestTile.h"
#include "board/GridMap.h"
#include "board/progress/ScoreHandler.h"
#include "core/BoardEvents.h"
#include "core/GameState.h"
#include "core/ProgressEvents.h"
#include "core/SoundEvents.h"
#include "core/ToolEvents.h"
#include "play/Dice.h"
#include "play/DiceCompound.h"
#include "play/GameManager.h"
#include "play/Merger.h"
#include "rules/Guards.h"

namespace pipfold {

namespace {

using engine::Ref;
using engine::Tween;

// Tweens on the image's object are stopped first, since two running at once would both write its
// colour. An unset image is skipped.
void Fade(const Ref<engine::Image>& image, float alpha, float seconds) {
    engine::Image* img = image.get();
    if (!img) return;
    Tween::StopAll(img->gameObject());
    Tween::AlphaTo(
        img, [img] { return img->color; }, [img](engine::Color c) { img->color = c; }, alpha,
        seconds)
        .SetDecorative();
}

void Tint(const Ref<engine::Image>& image, engine::Color to, float seconds) {
    engine::Image* img = image.get();
    if (!img) return;
    Tween::StopAll(img->gameObject());
    Tween::ColorTo(
        img, [img] { return img->color; }, [img](engine::Color c) { img->color = c; }, to, seconds)
        .SetDecorative();
}

void Show(const Ref<engine::Text>& text, bool visible) {
    if (text) text->SetEnabled(visible);
}

// Steps by at most maxDelta and lands exactly on the goal instead of swinging around it: from 0 to
// 10 by 4 gives 4, 8, 10.
float DragTowards(float from, float to, float maxDelta) {
    if (std::abs(to - from) <= maxDelta) return to;
    return from + (to > from ? maxDelta : -maxDelta);
}

// Without withDie the die on the tile keeps its own order; with it, the die's body and face move
// together with the tile.
void SetTileLayer(GridTile* tile, int order, bool withDie) {
    if (auto* sr = tile->GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = order;
    if (!withDie) return;
    if (Dice* die = tile->placedDice.get()) {
        if (auto* sr = die->GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = order;
        if (auto* face = die->FaceRenderer()) face->sortingOrder = order;
    }
}

}  // namespace

void ExplodeSkill::Awake() {
    SceneInstance::Awake();
    if (engine::Camera* cam = engine::Camera::main()) {
        skillButtonStartPosition = cam->WorldToScreenPoint(transform()->position());
    }
}

void ExplodeSkill::Start() {
    // Before the banner's pulse first tints it.
    RememberColours();
    // A percentage of the screen height, so the lift looks alike on every display: 10 percent of
    // 1920 pixels is 192.
    dragUpperOffset =
        dragUpperOffsetPercentage * static_cast<float>(engine::Screen::height()) / 100;
    ShowTipIfNew();
}

// The button is shown only while a charge is held, and it is there from the
// scene's first frame, before any charge: its first start is too early to
// decide on the hint, so every showing decides again.
void ExplodeSkill::OnEnable() {
    ShowTipIfNew();
}

// No button, no hint pointing at it (a new game takes the kept charges away).
void ExplodeSkill::OnDisable() {
    if (tip) tip->SetActive(false);
}

// Reads the flag afresh on each call and does not set it here, so it goes on answering true until
// the stored value becomes "true". Without a score keeper it answers false and the bomb stays
// usable.
bool ExplodeSkill::ShowHelpIfNew() {
    ScoreHandler* sh = scene_.score();
    if (!sh) return false;
    sh->LoadFristUseExplodeSkil();
    if (sh->fristUseExplodeSkill == "true") return false;
    ToolEvents::ExplodeSkillFirstUse();
    if (tip) tip->SetActive(false);
    return true;
}

void ExplodeSkill::ShowTipIfNew() {
    ScoreHandler* sh = scene_.score();
    if (!sh || !tip) return;
    sh->LoadFristUseExplodeSkil();
    // With no charge the hint is left as it is, neither shown nor hidden.
    if (scene_.game() && scene_.game()->skillCount > 0) {
        tip->SetActive(sh->fristUseExplodeSkill != "true");
    }
}

void ExplodeSkill::Update() {
    GameManager* gm = scene_.game();
    if (!gm || !DiceCompound::CameraAtGamePosition() || gm->Paused()) return;
    if (engine::Input::GetMouseButtonDown(0)) {
        grabStartingMousePosition = engine::Input::mousePosition();
        const GameState& state = GameState::shared();
        // The press that closes the help page arrives in the same frame as the closing; without
        // the frame check it would also start a drag.
        const bool forTheHelp =
            state.helpShown || state.helpClosedFrame == engine::Time::frameCount();
        canDrag = !forTheHelp && MouseNearTheCompound();
        // The first use explains the bomb before it moves: the press opens
        // the page, and only a press after the page has gone drags.
        if (canDrag && gm->skillCount > 0 && ShowHelpIfNew()) canDrag = false;
    }
    if (!canDrag) return;
    // Not while an award flies in, nor while a drop's merges still move dice
    // about the rows; without a charge the bomb only goes home.
    const rules::Refusal refusal = rules::Guards::Bomb(Now(), gm->skillCount);
    if (refusal != rules::Refusal::none && refusal != rules::Refusal::noCharge) return;
    if (engine::Input::GetMouseButton(0)) {
        // Once Moved is set the pointer may leave the small circle around the button without
        // ending the drag.
        if ((MouseNearTheCompound() || Moved) && refusal == rules::Refusal::none) {
            if (maskLayer) maskLayer->SetActive(true);
            DragCompound();
        }
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        if (canRelease && refusal == rules::Refusal::none) {
            ReleaseSkill();
        } else {
            ResetCompoundPosition();
        }
    }
}

// Both points are compared in world units with depth dropped, so the reach is one unit around the
// button at any screen resolution.
bool ExplodeSkill::MouseNearTheCompound() const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    engine::Vector3 pointer = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    engine::Vector3 home = cam->ScreenToWorldPoint(skillButtonStartPosition);
    return engine::Vector2::Distance(pointer.xy(), home.xy()) <= 1;
}

void ExplodeSkill::DragCompound() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::Vector3 pointer = engine::Input::mousePosition();
    // The bomb follows the pointer's movement since the grab, not the pointer itself, so it does
    // not jump when grabbed off centre: home x 100, grabbed at 110, pointer now at 150 gives 140.
    engine::Vector3 target{
        skillButtonStartPosition.x + (pointer.x - grabStartingMousePosition.x),
        skillButtonStartPosition.y + (pointer.y - grabStartingMousePosition.y) + dragOffset,
        skillButtonStartPosition.z};
    engine::Vector3 targetWorld = cam->ScreenToWorldPoint(target);
    if (!AimAt(targetWorld)) return;
    engine::Vector3 homeWorld = cam->ScreenToWorldPoint(skillButtonStartPosition);
    if (engine::Vector3::Distance(targetWorld, homeWorld) > grabMinDistance) {
        // Adding the grab's own offset makes the bomb end exactly dragUpperOffset above the
        // pointer, wherever it was grabbed. With home y 200, grab 210, pointer 600 and a lift of
        // 192, the goal is 202 and the target 200 + 390 + 202 = 792, which is 600 + 192.
        float goal = dragUpperOffset + (grabStartingMousePosition.y - skillButtonStartPosition.y);
        // The lift grows at dragUpperOffset per dragAnimationTime: 192 pixels in 0.08 seconds is
        // 40 pixels in a frame of a sixtieth. It shows from the next held frame, as this frame's
        // target is already set.
        dragOffset = DragTowards(dragOffset, goal,
                                 engine::Time::deltaTime() * dragUpperOffset / dragAnimationTime);
    }
}

// Starts from the piece's own state, or a blank one when there is no piece, then overwrites the
// parts that the camera and the controller know better.
rules::Moment ExplodeSkill::Now() const {
    GameManager* gm = scene_.game();
    rules::Moment m = scene_.piece() ? scene_.piece()->Now() : rules::Moment{};
    m.away = !DiceCompound::CameraAtGamePosition();
    m.paused = gm && gm->Paused();
    m.bombLocked = gm && !gm->canDragSkill;
    return m;
}

// Stricter than the check in Update, which lets a missing charge through so that the bomb can
// still go home.
bool ExplodeSkill::CanPickUp() const {
    GameManager* gm = scene_.game();
    return gm && rules::Guards::Bomb(Now(), gm->skillCount) == rules::Refusal::none;
}

bool ExplodeSkill::AimAt(engine::Vector3 world) {
    hideAllUI(true);
    RememberColours();
    Tint(hammerImage, color1, 0.1f);
    Fade(hammerImageCoins, 0, 0.2f);
    Show(HammerText, false);
    // Keys aim without a press: the first use explains the bomb here instead.
    if (ShowHelpIfNew()) return false;
    if (Merger::instance && Merger::instance->f8Perfabs) {
        if (auto* anim = Merger::instance->f8Perfabs->GetComponent<engine::SkeletonAnimation>()) {
            anim->SetAnimation(0, "click", false);
        }
    }
    AttentionAllRow();
    // Has to follow AttentionAllRow, which fills the list and raises the tiles alone; this step
    // lifts their dice above the mask order too.
    PromoteAllRowLayer();
    Moved = true;
    transform()->SetPosition(world);
    return true;
}

// The list is emptied before any early return, so a bomb off the board leaves no row behind to be
// promoted or cleared.
void ExplodeSkill::AttentionAllRow() {
    AllRowTile.clear();
    engine::Vector3 at = transform()->position();
    DistancedTile nearest = FindNearestTile::find(at);
    if (!GridMap::instance) return;
    // The limits are exclusive: a bomb at x 3 or y 4 exactly counts as off the board and cannot be
    // released onto a row.
    const bool inside = at.x > -3 && at.x < 3 && at.y > -2 && at.y < 4;
    if (!inside || !nearest.tile) {
        canRelease = false;
        for (const auto& t : GridMap::instance->tiles) {
            if (t) t->transform()->SetLocalScale({1, 1, 1});
        }
        if (maskLayer) maskLayer->SetActive(false);
        return;
    }
    canRelease = true;
    const int row = nearest.tile->rowIndex;
    for (const auto& t : GridMap::instance->tiles) {
        if (!t) continue;
        if (t->rowIndex == row) {
            AllRowTile.push_back(t);
            t->transform()->SetLocalScale({1.1f, 1.1f, 1.1f});
            SetTileLayer(t.get(), 3, false);
        } else {
            t->transform()->SetLocalScale({1, 1, 1});
            SetTileLayer(t.get(), 1, false);
            if (Dice* die = t->placedDice.get()) {
                if (auto* sr = die->GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = 1;
            }
        }
    }
}

void ExplodeSkill::PromoteAllRowLayer() {
    for (const auto& t : AllRowTile) {
        if (t) SetTileLayer(t.get(), 3, true);
    }
}

// Goes over the whole grid rather than AllRowTile, because that list is already empty once the
// bomb has left the board, while the last row's tiles may still be raised.
void ExplodeSkill::ResetAllRowLayer() {
    if (!GridMap::instance) return;
    for (const auto& t : GridMap::instance->tiles) {
        if (t) SetTileLayer(t.get(), 1, true);
    }
}

void ExplodeSkill::RememberColours() {
    // Once only: a dimming that starts while a restore still runs would
    // otherwise take a half-dimmed colour for the real one.
    if (coloursKnown_) return;
    // A part that is unset at this moment keeps the white default for good, so the HUD references
    // must be in place before the first call.
    coloursKnown_ = true;
    if (topBackground) topColour_ = topBackground->color;
    if (trashImage) trashColour_ = trashImage->color;
    if (hammerImage) hammerColour_ = hammerImage->color;
}

void ExplodeSkill::RestoreHammer() {
    RememberColours();
    Tint(hammerImage, hammerColour_, 0.5f);
    Fade(hammerImageCoins, 1, 1);
    Show(HammerText, true);
}

// Spends one charge even when the row holds no dice. The row was fixed by the last aim, so sending
// the bomb home first does not change what is cleared.
void ExplodeSkill::ReleaseSkill() {
    SoundEvents::Play(GameSound::explosion);
    if (maskLayer) maskLayer->SetActive(false);
    ResetAllRowLayer();
    ResetSkillPosition();
    RestoreHammer();
    int gained = 0;
    int row = -1;
    // The row's score reaches the disk in one commit, not one per die.
    {
        // The batch lasts until the closing brace, so all score changes of the loop must stay
        // inside this block.
        engine::PrefsStore::Batch oneWrite(engine::PlayerPrefs::Store());
        for (const auto& t : AllRowTile) {
            if (!t) continue;
            row = t->rowIndex;
            if (t->placedDice) {
                if (engine::GameObject* fx = engine::Object::Instantiate(skillPerfab)) {
                    fx->transform()->SetPosition(t->transform()->position());
                    if (auto* anim = fx->GetComponent<engine::SkeletonAnimation>()) {
                        anim->SetAnimation(0, "explode", false);
                    }
                    engine::Object::Destroy(fx, 2);
                }
            }
            // The value is read before Reset empties the tile. Tiles worth 2, 0, 3, 0 and 5 raise
            // the score step by step and report a gain of 10.
            gained += t->tileValue;
            if (ScoreHandler* sh = scene_.score()) sh->increaseScore(t->tileValue);
            t->Reset();
            t->transform()->SetLocalScale({1, 1, 1});
        }
    }
    hideAllUI(false);
    // Lowered before the event, so that listeners reading the count see the new one.
    if (GameManager* gm = scene_.game()) gm->skillCount -= 1;
    ProgressEvents::SkillCountChanged();
    BoardEvents::RowCleared(row, gained);
}

void ExplodeSkill::ResetCompoundPosition() {
    ResetAllRowLayer();
    engine::Camera* cam = engine::Camera::main();
    if (cam) {
        Tween::StopAll(gameObject());
        // Speed-based, so the 40 is a speed and not a duration: a bomb dropped farther away takes
        // longer to return.
        Tween::MoveTo(gameObject(), cam->ScreenToWorldPoint(skillButtonStartPosition), 40)
            .SetSpeedBased()
            .SetEase(engine::Ease::Linear);
    }
    hideAllUI(false);
    RestoreHammer();
}

// Jumps home at once. A glide still running from ResetCompoundPosition is stopped first, or it
// would move the bomb again.
void ExplodeSkill::ResetSkillPosition() {
    Tween::StopAll(gameObject());
    if (engine::Camera* cam = engine::Camera::main()) {
        transform()->SetPosition(cam->ScreenToWorldPoint(skillButtonStartPosition));
    }
}

// True dims and false restores. The hammer is left out: AimAt dims it and RestoreHammer brings it
// back, so callers pair the two.
void ExplodeSkill::hideAllUI(bool state) {
    RememberColours();
    if (state) {
        Fade(cup, 0, 0.2f);
        Fade(coins, 0, 0.2f);
        Fade(logo, 0, 0.2f);
        Fade(trashImageCoins, 0, 0.2f);
    } else {
        Fade(cup, 1, 1);
        Fade(coins, 1, 1);
        Fade(logo, 1, 2);
        Fade(trashImageCoins, 1, 1);
    }
    if (pauseButton) {
        if (auto* img = pauseButton->GetComponent<engine::Image>())
            Fade(img, state ? 0.f : 1.f, 0.2f);
    }
    // A sprite renderer rather than an image, so Tint cannot take it and the same steps are
    // spelled out here.
    if (engine::SpriteRenderer* sr = topBackground.get()) {
        // A dimming still running would otherwise fight the restore.
        Tween::StopAll(sr->gameObject());
        Tween::ColorTo(sr, state ? color1 : topColour_, state ? 0.1f : 0.5f).SetDecorative();
    }
    Tint(trashImage, state ? color1 : trashColour_, state ? 0.1f : 0.5f);
    for (const Ref<engine::Text>* t :
         {&coinText, &cupText, &skillCountText, &scoreText, &trashText}) {
        Show(*t, !state);
    }
}

}  // namespace pipfold
