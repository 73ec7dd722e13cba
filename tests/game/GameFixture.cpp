/*
 * Drives the game scene for the tests, mixing direct set-up with real pointer input. Open builds a
 * harness and loads the scene, and has to run before the other helpers because h() dereferences a
 * pointer that is null until then. SetBoard and SetPiece put dice in place without play, while the
 * drag and tap helpers go through screen coordinates as a finger would. Settle waits for the
 * result, and BoardConsistent and PieceFresh judge it.
 */
#include "GameFixture.h"

#include <cmath>
#include <set>
#include <sstream>

#include "base/engine/Camera.h"
#include "base/engine/GameObject.h"
#include "base/engine/anim/Tween.h"
#include "base/engine/ui/RectTransform.h"
#include "base/platform/Services.h"
#include "board/GridRowsContainer.h"
#include "play/Dice.h"
#include "play/DiceCompound.h"
#include "play/DiceCompoundSpawner.h"
#include "play/ExplodeSkill.h"
#include "play/GameManager.h"
#include "scenes/GameScene.h"
#include "support/EventTaps.h"
#include "support/SceneReach.h"
#include "support/ScriptedSocialService.h"

namespace pipfold::test {

using engine::Vector3;

// The services are installed before any scene exists, so that controllers asking for them as the
// scene starts find these. The members keep shared ownership, which lets a test read what the
// service recorded.
GameFixture::GameFixture()
    : network_(std::make_shared<platform::FixedReachability>(true)),
      social_(std::make_shared<platform::ScriptedSocialService>(true)) {
    platform::Services::SetNetwork(network_);
    platform::Services::SetSocial(social_);
}

void GameFixture::SetUp() {}

// The taps go first, as they may hold references to locals of a test body that has already ended.
// The harness goes before the services, so a scene that is closing down still finds them.
void GameFixture::TearDown() {
    ClearEventTaps();
    harness_.reset();
    platform::Services::SetNetwork(nullptr);
    platform::Services::SetSocial(nullptr);
}

void GameFixture::Open(bool play, const std::string& dataDir) {
    // Destroys the old harness before the new one is made. The assignment below would do it the
    // other way round, with two engines alive at once.
    harness_.reset();
    Harness::Options o;
    o.dataDir = dataDir;
    harness_ = std::make_unique<Harness>(o);
    GameScene::Register();
    harness_->engine().LoadSceneNow(GameScene::kName);
    harness_->Step(2);
    if (play) {
        TapUi("PlayButton");
        harness_->Step(2);
    }
}

GridTile* GameFixture::Tile(int row, int col) {
    return SceneGame()->gridRowsContainer->TileAt(row, col);
}

void GameFixture::SetBoard(const std::vector<std::string>& rows) {
    for (size_t r = 0; r < rows.size(); ++r) {
        std::istringstream in(rows[r]);
        for (int c = 0; c < 5; ++c) {
            int v = 0;
            in >> v;
            GridTile* t = Tile(static_cast<int>(r), c);
            // Comes before the check for zero, so a 0 in the row also resets its tile. Values
            // missing at the end of a row read as 0.
            t->Reset();
            if (v == 0) continue;
            engine::GameObject* go = engine::Object::Instantiate("Dice");
            auto* d = go->GetComponent<Dice>();
            d->presetValue = v;
            d->diceValue = v;
            Vector3 at = t->transform()->position();
            go->transform()->SetPosition({at.x, at.y, -0.01f});
            // The tag marks a die as standing on the board: BoardConsistent searches by it, and
            // PieceFresh demands "None" for dice still in the piece.
            go->SetTag("Dice");
            // Die and value are set together, because a tile with one but not the other breaks the
            // rule that BoardConsistent checks.
            t->placedDice = d;
            t->tileValue = v;
        }
    }
}

// Gives the same format that SetBoard reads, such as "0 2 2 0 0", so a row can be compared as text
// or passed back in.
std::string GameFixture::Row(int row) {
    std::string s;
    for (int c = 0; c < 5; ++c) {
        if (c) s += ' ';
        s += std::to_string(Tile(row, c)->tileValue);
    }
    return s;
}

void GameFixture::SetPiece(const std::vector<int>& values) {
    DiceCompoundSpawner::instance->SpawnDicesWithValues(values);
    h().Step(2);
}

Vector3 GameFixture::FirstDie() {
    return ScenePiece()->dices.front()->transform()->position();
}

// Works by correction, because the lifted piece does not sit under the finger. A first jump brings
// the die near, then each round measures the remaining error and moves the finger by that much.
void GameFixture::DragPieceTo(Vector3 at) {
    DiceCompound* piece = ScenePiece();
    Vector3 grab = h().WorldToScreen(FirstDie());
    h().PressScreen(grab.x, grab.y);
    engine::Camera* cam = engine::Camera::main();
    // Pixels per world unit, which turns an error in the world into a finger movement: at 100
    // pixels per unit, an error of 0.1 moves the finger 10 pixels.
    const float ppu = 1 / cam->UnitsPerPixel();
    // The finger aims one unit below the target, since the piece is carried above it; the loop
    // removes what this guess leaves over.
    Vector3 p = grab + Vector3((at.x - FirstDie().x) * ppu, (at.y - FirstDie().y - 1) * ppu, 0);
    h().MoveScreen(p.x, p.y);
    for (int i = 0; i < 60; ++i) {
        Vector3 d = FirstDie();
        Vector3 err{at.x - d.x, at.y - d.y, 0};
        // The height the lift has to reach. Being on target is not enough while dragOffset is
        // still below it, since the die could rise further after the loop has stopped.
        float goal = piece->dragUpperOffset +
                     (piece->grabStartingMousePosition.y - piece->compoundStartPosition.y);
        if (std::abs(err.x) < 0.002f && std::abs(err.y) < 0.002f && piece->dragOffset >= goal)
            break;
        p = p + Vector3(err.x * ppu, err.y * ppu, 0);
        h().MoveScreen(p.x, p.y);
    }
    h().ReleaseScreen(p.x, p.y);
}

// Taps the piece's home position rather than a die, so one die and a pair are handled alike.
void GameFixture::TapPiece() {
    Vector3 home = h().WorldToScreen(ScenePiece()->HomeWorldPosition());
    h().TapScreen(home.x, home.y);
}

void GameFixture::DragBombTo(Vector3 at) {
    ExplodeSkill* s = ExplodeSkill::instance;
    Vector3 grab = h().WorldToScreen(s->transform()->position());
    h().PressScreen(grab.x, grab.y);
    // A small first step, still within reach, as a finger starts a drag.
    h().MoveScreen(grab.x, grab.y + 10);
    // The scale is measured by projecting two points one unit apart.
    const float ppu = h().WorldToScreen({1, 0, 0}).x - h().WorldToScreen({0, 0, 0}).x;
    Vector3 p = grab + Vector3((at.x - s->transform()->position().x) * ppu,
                               (at.y - s->transform()->position().y - 1) * ppu, 0);
    h().MoveScreen(p.x, p.y);
    // The limit keeps a bomb that cannot reach its target from hanging the test; it is then let go
    // where it is.
    for (int i = 0; i < 60; ++i) {
        Vector3 pos = s->transform()->position();
        Vector3 err{at.x - pos.x, at.y - pos.y, 0};
        float goal =
            s->dragUpperOffset + (s->grabStartingMousePosition.y - s->skillButtonStartPosition.y);
        if (std::abs(err.x) < 0.002f && std::abs(err.y) < 0.002f && s->dragOffset >= goal) break;
        p = p + Vector3(err.x * ppu, err.y * ppu, 0);
        h().MoveScreen(p.x, p.y);
    }
    // One still frame: the highlight follows the bomb a frame late.
    h().MoveScreen(p.x, p.y);
    h().ReleaseScreen(p.x, p.y);
}

// A piece counts as waiting when it is not dropping or tweening and all its dice exist, have a
// value and are still its children. The result is false if the frames run out first, so callers
// should assert on it.
bool GameFixture::Settle(int maxFrames) {
    return h().StepUntil(
        [] {
            DiceCompound* p = ScenePiece();
            if (p->isDropping || p->dices.empty()) return false;
            if (engine::Tween::IsTweening(p->gameObject())) return false;
            for (const auto& d : p->dices) {
                if (!d || d->diceValue == 0 || !d->transform()->IsChildOf(p->transform())) {
                    return false;
                }
            }
            return true;
        },
        maxFrames);
}

::testing::AssertionResult GameFixture::BoardConsistent() {
    std::set<const engine::GameObject*> onTiles;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            const GridTile* t = Tile(r, c);
            const Dice* d = t->placedDice.get();
            if ((t->tileValue == 0) != (d == nullptr)) {
                return ::testing::AssertionFailure()
                       << "tile (" << r << ", " << c << ") has value " << t->tileValue
                       << (d ? " and a die" : " and no die");
            }
            if (d) onTiles.insert(d->gameObject());
        }
    }
    // The first pass looks from tiles to dice; this one looks from dice to tiles and finds a
    // tagged die that no tile refers to.
    for (const engine::GameObject* die : engine::GameObject::FindGameObjectsWithTag("Dice")) {
        if (!onTiles.contains(die)) {
            return ::testing::AssertionFailure() << "a board die stands on no tile";
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult GameFixture::PieceFresh() {
    DiceCompound* piece = ScenePiece();
    DiceCompoundSpawner* spawner = DiceCompoundSpawner::instance;
    const auto children = piece->gameObject()->GetComponentsInChildren<Dice>();
    if (children.size() != piece->dices.size() || children.empty() || children.size() > 2) {
        return ::testing::AssertionFailure() << "the piece holds " << children.size()
                                             << " dice and lists " << piece->dices.size();
    }
    // The spots are listed in the order of the dice, left before right, so one index serves both
    // lists.
    std::vector<engine::GameObject*> spots{spawner->centerDiceSpot.get()};
    if (children.size() == 2) spots = {spawner->leftDiceSpot.get(), spawner->rightDiceSpot.get()};
    for (size_t i = 0; i < children.size(); ++i) {
        const Dice* d = piece->dices[i].get();
        if (d != children[i] || d->gameObject()->tag() != "None") {
            return ::testing::AssertionFailure() << "die " << i << " is not a piece die";
        }
        Vector3 off = d->transform()->position() - spots[i]->transform()->position();
        if (std::abs(off.x) > 1e-3f || std::abs(off.y) > 1e-3f) {
            return ::testing::AssertionFailure()
                   << "die " << i << " is off its spot by (" << off.x << ", " << off.y << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// The assertion leaves only this helper, so after a missing object the calling test runs on
// without a tap.
void GameFixture::TapUi(const char* objectName) {
    engine::GameObject* go = h().Find(objectName);
    ASSERT_NE(go, nullptr) << objectName;
    engine::Vector2 c = go->GetComponent<engine::RectTransform>()->CanvasRect().center();
    h().TapScreen(c.x, c.y);
}

}  // namespace pipfold::test
