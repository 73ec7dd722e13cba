#include "scenes/BoardKeys.h"

#include <algorithm>
#include <string>

#include "base/engine/Camera.h"
#include "base/engine/GameObject.h"
#include "base/engine/Input.h"
#include "base/engine/SpriteRenderer.h"
#include "base/engine/Time.h"
#include "base/engine/ui/Button.h"
#include "board/GridRowsContainer.h"
#include "board/GridTile.h"
#include "core/BoardEvents.h"
#include "core/FlowEvents.h"
#include "core/GameState.h"
#include "core/ToolEvents.h"
#include "play/Dice.h"
#include "play/DiceCompound.h"
#include "play/ExplodeSkill.h"
#include "play/GameManager.h"
#include "rules/Guards.h"
#include "scenes/GameLayout.h"
#include "scenes/UiKit.h"
#include "scenes/WorldKit.h"
#include "ui/screens/InGameGUI.h"
#include "ui/screens/SoundsManager.h"
#include "ui/screens/TutorialGUI.h"

namespace pipfold {

namespace {

using engine::GameObject;
using engine::Input;
using engine::KeyCode;

// Over the dice on the board, under nothing: the piece held over a tile
// shows through the frame's middle.
constexpr int kMarkOrder = 20;
constexpr float kMarkSize = 0.96f;
const engine::Color kRefused = engine::Color::FromRGBA8(0xFF5A5AFF);

// Pressed this frame and not yet acted on elsewhere (a panel's Enter).
bool Pressed(KeyCode key) {
    return Input::GetKeyDown(key) && !Input::Used(key);
}

bool Confirm() {
    return Pressed(KeyCode::Space) || Pressed(KeyCode::Return);
}

// Presses a HUD button as a tap on it would: only while it can be tapped.
void Press(engine::Button* button) {
    if (button && button->IsInteractable()) button->OnPointerClick();
}

engine::Button* HudButton(const char* name) {
    InGameGUI* hud = InGameGUI::instance;
    if (!hud) return nullptr;
    engine::Transform* t = hud->transform()->Find(name);
    return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
}

// A small gold key cap with the key's letter, on a corner of what it picks.
engine::GameObject* KeyCap(engine::Transform* parent, engine::Vector2 center, const char* key) {
    engine::GameObject* cap = ui::Object(std::string("KeyHint_") + key, parent, center, {58, 58});
    ui::AddImage(cap, "panel", ui::kGold)->raycastTarget = false;
    ui::Label("Key", cap->transform(), {29, 29}, {58, 58}, key, 36, ui::kInk, true);
    return cap;
}

}  // namespace

void BoardKeys::Awake() {
    SceneInstance::Awake();
    // A new game deals its piece at home; the keys pick it up from there.
    events_ = FlowEvents::GameRestarted.Subscribe([this](bool) {
        aim_ = Aim::None;
        dropWaiting_ = false;
        HideMarks();
    });
    for (int i = 0; i < kMarks; ++i) {
        engine::GameObject* go =
            world::Sprite("KeyMark_" + std::to_string(i), {0, 0, -0.05f}, "outline",
                          {kMarkSize, kMarkSize}, ui::kGold, kMarkOrder, transform());
        go->SetActive(false);
        marks_[static_cast<size_t>(i)] = go->GetComponent<engine::SpriteRenderer>();
    }
}

engine::SpriteRenderer* BoardKeys::mark(int i) const {
    return i >= 0 && i < kMarks ? marks_[static_cast<size_t>(i)].get() : nullptr;
}

bool BoardKeys::TakesEscape() const {
    return aim_ == Aim::Bomb;
}

bool BoardKeys::HoldsKeys() const {
    if (!BoardInFront() || tutorialWasOpen_) return false;
    GameManager* gm = scene_.game();
    return gm && (!gm->Paused() || GameState::shared().useHammer);
}

bool BoardKeys::BoardInFront() {
    InGameGUI* hud = InGameGUI::instance;
    return hud && hud->gameObject()->activeInHierarchy() && DiceCompound::CameraAtGamePosition();
}

GridTile* BoardKeys::TileAt(int row, int column) const {
    GameManager* gm = scene_.game();
    if (!gm || !gm->gridRowsContainer) return nullptr;
    const auto& rows = gm->gridRowsContainer->gridRows;
    if (row < 0 || row >= static_cast<int>(rows.size()) || !rows[static_cast<size_t>(row)]) {
        return nullptr;
    }
    const auto& tiles = rows[static_cast<size_t>(row)]->tiles;
    if (column < 0 || column >= static_cast<int>(tiles.size())) return nullptr;
    return tiles[static_cast<size_t>(column)].get();
}

void BoardKeys::Update() {
    // The tutorial closes on any key before this runs; that key is its own.
    const bool tutorialWasOpen = tutorialWasOpen_;
    tutorialWasOpen_ = TutorialGUI::instance && TutorialGUI::instance->gameObject()->activeSelf();
    if (!BoardInFront() || tutorialWasOpen || tutorialWasOpen_) {
        if (aim_ == Aim::Bomb) PutBombAway();
        aim_ = Aim::None;
        dropWaiting_ = false;
        HideMarks();
        return;
    }
    // The pointer takes over from the keys the moment it presses.
    if (Input::GetMouseButtonDown(0) && aim_ == Aim::Piece) {
        aim_ = Aim::None;
        dropWaiting_ = false;
        if (DiceCompound* piece = scene_.piece(); piece && !piece->Settling()) {
            piece->ResetPosition();
            piece->CleanData();
        }
    }
    const bool hammerArmed = GameState::shared().useHammer;
    if (hammerArmed && aim_ != Aim::Hammer) {
        if (aim_ == Aim::Piece) {
            if (DiceCompound* piece = scene_.piece()) {
                piece->ResetPosition();
                piece->CleanData();
            }
        }
        aim_ = Aim::Hammer;
    } else if (!hammerArmed && aim_ == Aim::Hammer) {
        aim_ = Aim::None;
    }
    switch (aim_) {
        case Aim::Hammer:
            HammerKeys();
            break;
        case Aim::Bomb:
            BombKeys();
            break;
        default:
            PieceKeys();
            break;
    }
    ShowMarks();
    if (GameObject* hint = bombHint_.get()) {
        const bool held = scene_.game() && scene_.game()->skillCount > 0;
        if (hint->activeSelf() != held) hint->SetActive(held);
    }
}

void BoardKeys::MoveCursor() {
    if (Pressed(KeyCode::LeftArrow)) column_ = std::max(0, column_ - 1);
    if (Pressed(KeyCode::RightArrow)) column_ = std::min(4, column_ + 1);
    if (Pressed(KeyCode::UpArrow)) row_ = std::max(0, row_ - 1);
    if (Pressed(KeyCode::DownArrow)) row_ = std::min(4, row_ + 1);
}

void BoardKeys::PieceKeys() {
    DiceCompound* piece = scene_.piece();
    GameManager* gm = scene_.game();
    if (!piece || !gm || gm->Paused()) return;
    const bool arrow = Pressed(KeyCode::LeftArrow) || Pressed(KeyCode::RightArrow) ||
                       Pressed(KeyCode::UpArrow) || Pressed(KeyCode::DownArrow);
    if (arrow || Confirm() || Pressed(KeyCode::R) || Pressed(KeyCode::H) || Pressed(KeyCode::T) ||
        Pressed(KeyCode::B)) {
        ShowKeyHints();
    }
    if (Pressed(KeyCode::H)) {
        Press(HudButton("HammerButton"));
        return;
    }
    if (Pressed(KeyCode::T)) {
        Press(HudButton("TrashButton"));
        return;
    }
    if (Pressed(KeyCode::B)) {
        ExplodeSkill* skill = ExplodeSkill::instance;
        if (!skill || !skill->CanPickUp()) {
            SoundsManager::Play(&SoundsManager::wrongDrop);
            return;
        }
        if (aim_ == Aim::Piece) piece->ResetPosition();
        dropWaiting_ = false;
        GridTile* over = TileAt(row_, column_);
        if (!over) return;
        if (!skill->AimAt(over->transform()->position())) {
            // The first-use hint came up instead.
            skill->ResetCompoundPosition();
            return;
        }
        aim_ = Aim::Bomb;
        return;
    }
    if (Pressed(KeyCode::R) && piece->isDoubleDice() &&
        rules::Guards::Turn(piece->Now()) == rules::Refusal::none) {
        piece->TriggerRotationEffect();
    }
    // A piece dealt and not yet let go.
    const bool waiting =
        rules::Guards::Aim(piece->Now()) == rules::Refusal::none && !piece->dices.empty();
    if (aim_ == Aim::None) {
        if ((arrow || Confirm()) && waiting) aim_ = Aim::Piece;
        if (aim_ == Aim::None) return;
        if (arrow) {
            // The first arrow brings the piece onto the board where it was last.
            HoldPieceOverCursor();
            return;
        }
    }
    MoveCursor();
    if (!waiting) {
        dropWaiting_ = false;
        return;
    }
    HoldPieceOverCursor();
    if (Confirm()) dropWaiting_ = true;
    // A drop asked for during a turn goes once the turn is over.
    if (!dropWaiting_ || !piece->canDrop) return;
    dropWaiting_ = false;
    if (piece->AcceptsLanding(piece->LandingTiles())) {
        piece->Drop();
        HideMarks();
    } else {
        SoundsManager::Play(&SoundsManager::wrongDrop);
        BoardEvents::Refused();
    }
}

void BoardKeys::HoldPieceOverCursor() {
    DiceCompound* piece = scene_.piece();
    GridTile* tile = TileAt(row_, column_);
    if (!piece || !tile) return;
    Dice* first = nullptr;
    for (const auto& d : piece->dices) {
        if (d) {
            first = d.get();
            break;
        }
    }
    if (!first) return;
    // The first die (the one the drop rule measures) sits on the tile.
    const engine::Vector3 at = tile->transform()->position();
    const engine::Vector3 die = first->transform()->position();
    engine::Vector3 p = piece->transform()->position();
    p.x += at.x - die.x;
    p.y += at.y - die.y;
    piece->transform()->SetPosition(p);
    // The turn hint circles the piece's home, which it has left.
    piece->EnableRotationEffect(false);
}

void BoardKeys::HammerKeys() {
    if (Pressed(KeyCode::Escape)) {
        // As a tap beside every die: the hammer is put away, nothing is paid.
        Input::Use(KeyCode::Escape);
        Dice::resetState();
        ToolEvents::HammerSwung();
        aim_ = Aim::None;
        return;
    }
    MoveCursor();
    if (!Confirm()) return;
    GridTile* tile = TileAt(row_, column_);
    if (!tile || !tile->placedDice) {
        SoundsManager::Play(&SoundsManager::wrongDrop);
        return;
    }
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    // The swing is the tap's: the same ray, the same price.
    tile->placedDice->RayCast(cam->WorldToScreenPoint(tile->transform()->position()));
    aim_ = Aim::None;
}

void BoardKeys::BombKeys() {
    ExplodeSkill* skill = ExplodeSkill::instance;
    GameManager* gm = scene_.game();
    if (!skill || !gm || gm->skillCount <= 0) {
        aim_ = Aim::None;
        return;
    }
    if (Pressed(KeyCode::Escape)) {
        Input::Use(KeyCode::Escape);
        PutBombAway();
        aim_ = Aim::None;
        return;
    }
    // Over the cursor's tile, as the piece: the row it clears is the one it is over.
    MoveCursor();
    GridTile* over = TileAt(row_, column_);
    if (!over) return;
    skill->AimAt(over->transform()->position());
    if (!Confirm()) return;
    // The row lit up follows the bomb one frame late, as under the finger.
    skill->AimAt(over->transform()->position());
    if (skill->canRelease) {
        skill->ReleaseSkill();
        skill->Moved = false;
    } else {
        PutBombAway();
    }
    aim_ = Aim::None;
}

void BoardKeys::PutBombAway() {
    ExplodeSkill* skill = ExplodeSkill::instance;
    if (!skill) return;
    if (skill->maskLayer) skill->maskLayer->SetActive(false);
    skill->Moved = false;
    skill->ResetCompoundPosition();
}

void BoardKeys::ShowMarks() {
    HideMarks();
    switch (aim_) {
        case Aim::Piece: {
            DiceCompound* piece = scene_.piece();
            if (!piece || rules::Guards::Aim(piece->Now()) != rules::Refusal::none) return;
            const std::vector<DistancedTile> landing = piece->LandingTiles();
            const bool taken = piece->AcceptsLanding(landing);
            for (size_t i = 0; i < landing.size() && i < kMarks; ++i) {
                Mark(static_cast<int>(i), landing[i].tile.get(), taken);
            }
            break;
        }
        case Aim::Hammer: {
            GridTile* tile = TileAt(row_, column_);
            Mark(0, tile, tile && tile->placedDice);
            break;
        }
        case Aim::Bomb:
            for (int c = 0; c < kMarks; ++c) Mark(c, TileAt(row_, c), true);
            break;
        default:
            break;
    }
}

void BoardKeys::HideMarks() {
    for (const auto& m : marks_) {
        if (m && m->gameObject()->activeSelf()) m->gameObject()->SetActive(false);
    }
}

void BoardKeys::Mark(int i, GridTile* tile, bool taken) {
    engine::SpriteRenderer* m = mark(i);
    if (!m || !tile) return;
    const engine::Vector3 at = tile->transform()->position();
    m->transform()->SetPosition({at.x, at.y, -0.05f});
    m->sprite.name = taken ? "outline" : "outline_refused";
    m->color = taken ? ui::kGold : kRefused;
    m->gameObject()->SetActive(true);
}

void BoardKeys::ShowKeyHints() {
    if (hintsShown_) return;
    hintsShown_ = true;
    // A keyboard player learns the tool keys from the buttons themselves.
    const std::pair<const char*, const char*> hints[] = {{"HammerButton", "H"},
                                                         {"TrashButton", "T"}};
    for (const auto& [button, key] : hints) {
        if (engine::Button* b = HudButton(button)) KeyCap(b->transform(), {200, 200}, key);
    }
    if (InGameGUI* hud = InGameGUI::instance) {
        const engine::Vector2 bomb = layout::WorldToCanvas(layout::kSkillHome);
        bombHint_ = KeyCap(hud->transform(), {bomb.x - 80, bomb.y + 80}, "B");
    }
}

}  // namespace pipfold
