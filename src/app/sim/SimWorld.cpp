/*
 * Hosts the game scene in a headless engine and plays it by pressing, moving and releasing a
 * pointer. Construction sets the platform services and the driver, Load brings up the scene, and
 * the move methods then translate rows and columns into screen positions. Drags are steered by
 * feedback: the pointer is corrected from where the dragged object really is, so the lift the game
 * adds need not be known beforehand. The static lookups read the current scene and give null
 * without one, but several move methods use the results unchecked, so call those only with a game
 * running.
 */
#include "app/sim/SimWorld.h"

#include "app/sim/SimEventWriter.h"

#include <cmath>
#include <utility>

#include "app/sim/SimEventWriter.h"
#include "base/engine/Camera.h"
#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/Object.h"
#include "base/engine/anim/Tween.h"
#include "base/engine/headless/EngineDriver.h"
#include "base/engine/ui/RectTransform.h"
#include "base/platform/Reachability.h"
#include "base/platform/Services.h"
#include "base/platform/SocialService.h"
#include "board/GridRowsContainer.h"
#include "board/GridTile.h"
#include "play/Dice.h"
#include "play/DiceCompound.h"
#include "play/ExplodeSkill.h"
#include "play/GameManager.h"
#include "play/SceneContext.h"
#include "scenes/GameScene.h"
#include "ui/store/Store.h"

namespace pipfold::app {

using engine::Vector3;

namespace {

// The inverse of the camera's scale: if one pixel covers 0.01 units, one unit spans 100 pixels.
// DragOnto uses it to turn an error in world units into a pointer movement.
float PixelsPerUnit() {
    engine::Camera* cam = engine::Camera::main();
    return 1 / cam->UnitsPerPixel();
}

}  // namespace

SimWorld::SimWorld() {
    engine::Log::SetEchoToStderr(false);
    // The same lines on every machine: prices must not follow this machine's network.
    platform::Services::SetNetwork(std::make_shared<platform::FixedReachability>(true));
    platform::Services::SetSocial(std::make_shared<platform::SilentSocialService>());
    engine::EngineDriver::Options options;
    options.tempPrefix = "pipfold-sim-";
    driver_ = std::make_unique<engine::EngineDriver>(std::move(options));
    GameScene::Register();
}

SimWorld::~SimWorld() {
    // Callbacks go first, so that nothing raised during the engine's teardown reaches a writer.
    // The services are reset only after the driver is gone, so they stay in place for as long as
    // it runs.
    SimEventWriter::StopListening();
    driver_.reset();
    platform::Services::SetNetwork(nullptr);
    platform::Services::SetSocial(nullptr);
}

void SimWorld::Load() {
    driver_->engine().LoadSceneNow(GameScene::kName);
    Step(2);
}

void SimWorld::Step(int frames) {
    driver_->Step(frames);
}

long SimWorld::frames() const {
    return driver_->frames();
}

bool SimWorld::StepUntil(const std::function<bool()>& done, int maxFrames) {
    // The condition is tested before each step, so no frame passes if it already holds, and once
    // more after the last step. A limit of 0 is a plain test.
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

void SimWorld::Press(Vector3 s) {
    driver_->PressScreen({s.x, s.y});
    // Kept because Release takes no position and lets go where the pointer last was.
    pointer_ = s;
}

void SimWorld::MoveTo(Vector3 s) {
    driver_->MoveScreen({s.x, s.y});
    pointer_ = s;
}

void SimWorld::Release() {
    driver_->ReleaseScreen({pointer_.x, pointer_.y});
}

void SimWorld::Tap(Vector3 s) {
    Press(s);
    Release();
}

Vector3 SimWorld::ToScreen(Vector3 world) {
    engine::Vector2 s = engine::EngineDriver::WorldToScreen(world);
    return {s.x, s.y, 0};
}

Vector3 SimWorld::ButtonCenter(const char* path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    // A missing object yields the origin, which a caller cannot tell from a real centre at 0,0.
    if (!go) return {};
    auto* rt = go->GetComponent<engine::RectTransform>();
    engine::Vector2 c = rt->CanvasRect().center();
    return {c.x, c.y, 0};
}

void SimWorld::DragOnto(Vector3 grab, const std::function<Vector3()>& tracked, Vector3 target,
                        const std::function<bool()>& settled) {
    Press(grab);
    // A small first step, still within reach, as a finger starts a drag.
    MoveTo(grab + Vector3(0, 10, 0));
    Vector3 p = grab;
    const float ppu = PixelsPerUnit();
    // A first guess one lift below the target, then corrections.
    p = p + Vector3((target.x - tracked().x) * ppu, (target.y - tracked().y - 1) * ppu, 0);
    MoveTo(p);
    // Each pass moves the pointer by the remaining error: at 100 pixels per unit, an object 0.3
    // units left of the target moves it 30 pixels right. After 60 passes the pointer lets go
    // wherever the object is.
    for (int i = 0; i < 60; ++i) {
        Vector3 at = tracked();
        Vector3 err{target.x - at.x, target.y - at.y, 0};
        // Position alone is not enough. While the lift is still growing, the object can cross the
        // target and then move on, so settled() must hold as well.
        if (std::abs(err.x) < 0.01f && std::abs(err.y) < 0.01f && settled()) break;
        p = p + Vector3(err.x * ppu, err.y * ppu, 0);
        MoveTo(p);
    }
    // One still frame: the bomb's row highlight follows it a frame late.
    MoveTo(p);
    Release();
}

GameManager* SimWorld::Game() {
    SceneContext* scene = SceneContext::Current();
    return scene ? scene->gameManager.get() : nullptr;
}

ScoreHandler* SimWorld::Score() {
    SceneContext* scene = SceneContext::Current();
    return scene ? scene->scoreHandler.get() : nullptr;
}

DiceCompound* SimWorld::Piece() {
    SceneContext* scene = SceneContext::Current();
    return scene ? scene->piece.get() : nullptr;
}

GridTile* SimWorld::TileAt(int row, int col) {
    GameManager* gm = SimWorld::Game();
    return gm && gm->gridRowsContainer ? gm->gridRowsContainer->TileAt(row, col) : nullptr;
}

bool SimWorld::ReadyForMove() {
    DiceCompound* piece = SimWorld::Piece();
    GameManager* gm = SimWorld::Game();
    if (!piece || !gm || gm->Paused()) return false;
    if (piece->isDropping || !piece->canDrop) return false;
    // The piece must be back at its home position, since a turn taps that point and a drag starts
    // from the piece.
    if (Vector3::Distance(piece->transform()->position(), piece->HomeWorldPosition()) > 0.01f) {
        return false;
    }
    if (engine::Tween::IsTweening(piece->gameObject())) return false;
    if (piece->dices.empty()) return false;
    for (const auto& d : piece->dices) {
        // A piece counts as dealt only when each of its dice exists, has a value and still hangs
        // under the piece.
        if (!d || d->diceValue == 0 || !d->transform()->IsChildOf(piece->transform())) return false;
    }
    return true;
}

int SimWorld::QuarterTurns() {
    float z = SimWorld::Piece()->targetRotation.z;
    // Adding 4 before the second remainder brings negative angles into 0..3: -90 degrees gives -1,
    // then 3. A full 360 gives 4, then 0.
    return ((static_cast<int>(std::lround(z / 90)) % 4) + 4) % 4;
}

void SimWorld::LeaveResults() {
    engine::GameObject* guard = engine::GameObject::Find("ScreensCanvas/ShareGUI/TapGuard");
    // Waits for the guard over the results to go inactive before tapping Home. If the results are
    // not showing, nothing is tapped.
    StepUntil([guard] { return !guard || !guard->activeInHierarchy(); }, 600);
    if (engine::GameObject* results = engine::GameObject::Find("ScreensCanvas/ShareGUI");
        results && results->activeInHierarchy()) {
        Tap(ButtonCenter("ScreensCanvas/ShareGUI/Home"));
        Step();
    }
}

void SimWorld::StartGameFromMenu() {
    Tap(ButtonCenter("PlayButton"));
    Step();
}

void SimWorld::DropPieceAt(int row, int col) {
    DiceCompound* piece = SimWorld::Piece();
    GridTile* tile = TileAt(row, col);
    // Held as a Ref and tested on each call, because the lambda runs again and again during the
    // drag while the game goes on.
    engine::Ref<Dice> first = piece->dices.front();
    Vector3 grab = ToScreen(first->transform()->position());
    Vector3 target = tile->transform()->position();
    DragOnto(
        grab, [first] { return first ? first->transform()->position() : Vector3{}; }, target,
        [piece] {
            // The full lift is the fixed offset plus how far above the piece's start it was
            // grabbed. With an offset of 1 and a grab 0.5 higher, the drag is settled once
            // dragOffset reaches 1.5.
            float goal = piece->dragUpperOffset +
                         (piece->grabStartingMousePosition.y - piece->compoundStartPosition.y);
            return piece->dragOffset >= goal;
        });
}

void SimWorld::TurnPiece(int turns) {
    for (int i = 0; i < turns; ++i) {
        // Looked up again for each turn. Every tap waits for the previous turn to end, for at most
        // 120 frames, so that each one counts as its own quarter turn.
        DiceCompound* piece = SimWorld::Piece();
        Tap(ToScreen(piece->HomeWorldPosition()));
        // The turn starts on the next frame; wait until it has run its course.
        Step();
        StepUntil(
            [] {
                DiceCompound* p = SimWorld::Piece();
                return p->canDrop &&
                       Vector3::Distance(p->rotationVector, p->targetRotation) < 1e-3f;
            },
            120);
    }
}

void SimWorld::BombRow(int row) {
    GameManager* gm = SimWorld::Game();
    // With no bombs left there is nothing to wait for; otherwise this allows up to 200 frames for
    // the bomb to become draggable.
    StepUntil([gm] { return gm->skillCount == 0 || gm->canDragSkill; }, 200);
    ExplodeSkill* skill = ExplodeSkill::instance;
    // Column 2 is the middle of the five, so the bomb is aimed at the centre of its row.
    GridTile* tile = TileAt(row, 2);
    if (!skill || !tile) return;
    engine::Ref<ExplodeSkill> s = skill;
    Vector3 grab = ToScreen(skill->transform()->position());
    DragOnto(
        grab, [s] { return s ? s->transform()->position() : Vector3{}; },
        tile->transform()->position(),
        [s] {
            float goal = s->dragUpperOffset +
                         (s->grabStartingMousePosition.y - s->skillButtonStartPosition.y);
            return s->dragOffset >= goal;
        });
}

void SimWorld::HammerTile(int row, int col) {
    // The tool has to be tapped before the tile, as the second tap picks the target for the first.
    Tap(ButtonCenter("HammerButton"));
    Tap(ToScreen(TileAt(row, col)->transform()->position()));
}

void SimWorld::Trash() {
    Tap(ButtonCenter("TrashButton"));
}

bool SimWorld::StoreOpen() {
    Store* store = Store::instance.get();
    return store && store->IsOpen();
}

void SimWorld::CloseStore() {
    Store* store = Store::instance.get();
    if (!store) return;
    // A tap lands where the button stands once the opening clip is over.
    StepUntil([store] { return !store->panel || !store->panel->isPlaying(); }, 120);
    Tap(ButtonCenter("CloseStore"));
    // Its closing clip still covers the HUD: the next press must reach the game.
    StepUntil([store] { return !store->panel || !store->panel->gameObject()->activeSelf(); }, 120);
}

void SimWorld::PlaceDie(int row, int col, int value) {
    GridTile* tile = TileAt(row, col);
    engine::GameObject* go = engine::Object::Instantiate("Dice");
    Dice* die = go->GetComponent<Dice>();
    die->presetValue = value;
    die->diceValue = value;
    Vector3 at = tile->transform()->position();
    // Takes the depth from the piece's drop offset, so a piece must already exist when the board
    // is set up.
    go->transform()->SetPosition({at.x, at.y, SimWorld::Piece()->dropZoffset});
    go->SetTag("Dice");
    // The tile needs both the die and its number: the final state's board is printed from
    // tileValue, not from the die.
    tile->placedDice = die;
    tile->tileValue = value;
}

}  // namespace pipfold::app
