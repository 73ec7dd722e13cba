/*
 * Brings an open game scene to one repeatable position and starts a merge chain from it. The deal
 * restarts the game, fills the tiles directly, positions the waiting piece and arms a component,
 * which starts the drop in its next Update; the caller's following engine step therefore sets the
 * chain going. Whether it is over is read from that same component and from the piece in hand.
 */
#include "MergeChainBoard.h"

#include <vector>

#include "base/engine/Component.h"
#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "base/engine/PlayerPrefs.h"
#include "base/engine/Ref.h"
#include "base/engine/Task.h"
#include "board/GridRowsContainer.h"
#include "board/GridTile.h"
#include "play/Dice.h"
#include "play/DiceCompound.h"
#include "play/DiceCompoundSpawner.h"
#include "play/GameManager.h"
#include "play/SceneContext.h"
#include "ui/screens/MainMenuGUI.h"

namespace pipfold::bench {

namespace {

// Die and tile each record the value and the tile also points at its die, so all of these are set
// together.
void Place(int r, int c, int v) {
    GridTile* t =
        SceneContext::Of(engine::Engine::Current())->gameManager->gridRowsContainer->TileAt(r, c);
    engine::GameObject* go = engine::Object::Instantiate("Dice");
    auto* d = go->GetComponent<Dice>();
    d->presetValue = v;
    d->diceValue = v;
    engine::Vector3 at = t->transform()->position();
    go->transform()->SetPosition({at.x, at.y, -0.01f});
    go->SetTag("Dice");
    t->placedDice = d;
    t->tileValue = v;
}

// Lets the piece go from inside a frame, where a player's release would.
class Releaser : public engine::Component {
  public:
    bool armed = false;
    engine::TaskHandle drop;

  protected:
    void Update() override {
        if (!armed) return;
        // Disarmed before the drop starts, so one deal releases one piece.
        armed = false;
        DiceCompound* piece = SceneContext::Current()->piece.get();
        drop = piece->StartCoroutine(piece->DropCompound());
    }
};

Releaser* TheReleaser() {
    static engine::Ref<Releaser> releaser;
    if (!releaser) releaser = engine::GameObject::Create("Releaser")->AddComponent<Releaser>();
    return releaser.get();
}

}  // namespace

void StartPastTutorial() {
    engine::PlayerPrefs::SetInt("TUTORIALSHOWN", 1);
    MainMenuGUI::instance->OnPlayButtonClick();
    engine::Engine::Current().Step();
}

void DealMergeChain() {
    engine::Engine& e = engine::Engine::Current();
    Releaser* releaser = TheReleaser();
    SceneContext::Of(engine::Engine::Current())->gameManager->RestartGame(false);
    e.Step();
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            if (r == 0 && c == 0) continue;
            // Neighbours in a row differ by 1 and in a column by 2, modulo 5, so this pattern
            // alone puts no equal dice side by side: (1,3) gets (2 + 3) % 5 + 1 = 1.
            int v = (r * 2 + c) % 5 + 1;
            if (r == 0 && (c == 1 || c == 2)) v = 2;
            if (c == 0 && (r == 1 || r == 2)) v = 3;
            // No other tile is dealt a 6, so this die has no match.
            if (r == 1 && c == 1) v = 6;
            Place(r, c, v);
        }
    }
    DiceCompoundSpawner::instance->SpawnDicesWithValues({2});
    // New dice grow in; the chain starts on a board at rest.
    for (int i = 0; i < 30; ++i) e.Step();
    // Carried so that its die stands on the free tile.
    DiceCompound* piece = SceneContext::Current()->piece.get();
    engine::Transform* die = piece->dices.front()->transform();
    const engine::Vector3 onto = SceneContext::Of(engine::Engine::Current())
                                     ->gameManager->gridRowsContainer->TileAt(0, 0)
                                     ->transform()
                                     ->position();
    // The whole piece shifts by the gap between die and tile: a die at x = 1 and a tile at x = -2
    // move it by -3.
    piece->transform()->SetPosition(piece->transform()->position() + (onto - die->position()));
    // Forgets the previous deal's drop, so that its finished handle cannot pass for the new one.
    releaser->drop = {};
    releaser->armed = true;
}

bool ChainSettled() {
    const Releaser* releaser = TheReleaser();
    // Not settled while the release is pending, before a drop task exists, or while that task
    // runs.
    if (releaser->armed || !releaser->drop.state() || releaser->drop.IsRunning()) return false;
    DiceCompound* piece = SceneContext::Current()->piece.get();
    if (piece->isDropping || piece->dices.empty()) return false;
    for (const auto& d : piece->dices) {
        if (!d || d->diceValue == 0) return false;
    }
    return true;
}

}  // namespace pipfold::bench
