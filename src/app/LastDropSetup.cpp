#include "app/LastDropSetup.h"

#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "board/GridRowsContainer.h"
#include "board/GridTile.h"
#include "play/Dice.h"
#include "play/DiceCompound.h"
#include "play/DiceCompoundSpawner.h"
#include "play/GameManager.h"
#include "scenes/GameScene.h"
#include "ui/screens/InGameGUI.h"

namespace pipfold::app {

namespace {

// No two equal dice touch, so no later die can merge; the free tile (row 2,
// column 2) has 3s to its left and above. Each tile the merge frees has
// neighbours of four different values.
constexpr int kBoard[5][5] = {
    {1, 2, 5, 1, 2}, {2, 6, 3, 2, 1}, {5, 3, 0, 6, 5}, {1, 7, 2, 5, 1}, {2, 1, 6, 2, 7}};

}  // namespace

void LastDropSetup::Register() {
    engine::Engine::Current().RegisterScene(kSceneName, [] {
        GameScene::Build();
        engine::GameObject::Create("LastDropSetup")->AddComponent<LastDropSetup>();
    });
}

void LastDropSetup::Update() {
    // Once a game is under way: the Play button shows the HUD.
    if (dealt_ || !InGameGUI::instance || !InGameGUI::instance->gameObject()->activeInHierarchy())
        return;
    GameManager* gm = scene_.game();
    if (!gm || !gm->gridRowsContainer || !DiceCompoundSpawner::instance) return;
    dealt_ = true;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            GridTile* tile = gm->gridRowsContainer->TileAt(r, c);
            tile->Reset();
            if (kBoard[r][c] == 0) continue;
            engine::GameObject* go = engine::Object::Instantiate("Dice");
            auto* die = go->GetComponent<Dice>();
            die->presetValue = kBoard[r][c];
            die->diceValue = kBoard[r][c];
            engine::Vector3 at = tile->transform()->position();
            go->transform()->SetPosition({at.x, at.y, scene_.piece()->dropZoffset});
            go->SetTag("Dice");
            tile->placedDice = die;
            tile->tileValue = kBoard[r][c];
        }
    }
    DiceCompoundSpawner::instance->SpawnDicesWithValues({3});
}

}  // namespace pipfold::app
