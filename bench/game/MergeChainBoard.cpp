#include "MergeChainBoard.h"

#include <vector>

#include "board/DistancedTile.h"
#include "board/GridRowsContainer.h"
#include "board/GridTile.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "flow/GameManager.h"
#include "merge/Merger.h"
#include "pieces/Dice.h"
#include "screens/MainMenuGUI.h"

namespace pipfold::bench {

namespace {

void Place(int r, int c, int v) {
    GridTile* t = GameManager::instance->gridRowsContainer->TileAt(r, c);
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

}  // namespace

void StartPastTutorial() {
    engine::PlayerPrefs::SetInt("TUTORIALSHOWN", 1);
    MainMenuGUI::instance->OnPlayButtonClick();
    engine::Engine::Current().Step();
}

void DealMergeChain() {
    engine::Engine& e = engine::Engine::Current();
    GameManager::instance->RestartGame(false);
    e.Step();
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            if (r == 0 && c == 0) continue;
            int v = (r * 2 + c) % 5 + 1;
            if (r == 0 && (c == 1 || c == 2)) v = 2;
            if (c == 0 && (r == 1 || r == 2)) v = 3;
            if (r == 1 && c == 1) v = 6;
            Place(r, c, v);
        }
    }
    Place(0, 0, 2);
    // New dice grow in; the chain starts on a board at rest.
    for (int i = 0; i < 30; ++i) e.Step();
    std::vector<DistancedTile> drop{
        DistancedTile::Create(GameManager::instance->gridRowsContainer->TileAt(0, 0), 0)};
    Merger::instance->StartCoroutine(Merger::instance->CheckIfMergeable(drop));
}

}  // namespace pipfold::bench
