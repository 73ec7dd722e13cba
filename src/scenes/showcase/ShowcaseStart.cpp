/*
 * On its second frame, and only then, starts a game through the menu's play button, closes the
 * tutorial if asked and sets out dice from a fixed table.
 */
#include "scenes/showcase/ShowcaseStart.h"

#include "base/engine/GameObject.h"
#include "board/GridRowsContainer.h"
#include "play/Dice.h"
#include "play/GameManager.h"
#include "ui/screens/MainMenuGUI.h"
#include "ui/screens/TutorialGUI.h"

namespace pipfold {

void ShowcaseStart::Update() {
    // Frame 1: the controller has dealt and shown the menu; play from frame 2.
    if (++frames_ != 2) return;
    if (MainMenuGUI::instance) MainMenuGUI::instance->OnPlayButtonClick();
    if (closeTutorial && TutorialGUI::instance) TutorialGUI::instance->Deactivate();
    // Rows and columns match TileAt(r, c), and 0 leaves a tile empty: row 1 starts with a die of
    // value 2, and 15 dice are placed in all.
    static constexpr int kBoard[5][5] = {
        {0, 1, 0, 3, 0}, {2, 4, 0, 3, 5}, {0, 6, 2, 0, 1}, {7, 0, 5, 4, 0}, {0, 2, 0, 1, 6}};
    GameManager* gm = scene_.game();
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            if (kBoard[r][c] == 0) continue;
            GridTile* tile = gm->gridRowsContainer->TileAt(r, c);
            engine::GameObject* go = engine::Object::Instantiate("Dice");
            auto* die = go->GetComponent<Dice>();
            die->presetValue = kBoard[r][c];
            die->diceValue = kBoard[r][c];
            engine::Vector3 at = tile->transform()->position();
            go->transform()->SetPosition({at.x, at.y, -0.01f});
            go->SetTag("Dice");
            // Die and tile each hold the value, so both are written here and must stay equal.
            tile->placedDice = die;
            tile->tileValue = kBoard[r][c];
        }
    }
}

}  // namespace pipfold
