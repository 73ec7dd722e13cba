/*
 * Builds the results panel in two columns and hands GameOverGUI direct pointers to the parts it
 * updates, so unlike a panel bound by path its object names may change freely. The two buttons
 * call back into that same component.
 */
#include "scenes/GameOverLayout.h"

#include <functional>
#include <string>
#include <vector>

#include "base/engine/GameObject.h"
#include "scenes/PanelKit.h"
#include "scenes/UiKit.h"
#include "ui/screens/GameOverGUI.h"

namespace pipfold {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using panels::Card;
using ui::kGold;
using ui::kTextDim;
using ui::kTextLight;

}  // namespace

// The panel is built active and only listed in `hidden`; whoever owns that list does the hiding
// after the whole scene is built.
void GameOverLayout::Build(Transform* s, std::vector<engine::Ref<GameObject>>& hidden) {
    GameObject* panel = Card("GameOverGUI", s, panels::kCenter, {panels::kResultsWidth, 1100});
    // Added before the children because the button handlers capture this pointer. Its fields are
    // still unset at this moment, so code that runs while it is being added can't rely on them.
    auto* results = panel->AddComponent<GameOverGUI>();
    Transform* p = panel->transform();
    ui::Label("Title", p, {panels::kResultsMidX, 1020}, {760, 100}, ui::Key("well_played"), 72,
              kGold, true);
    GameObject* shot = ui::Object("Screenshot", p, {panels::kResultsMidX, 780}, {330, 330});
    ui::AddImage(shot, "panel", ui::kPanelDeep)->raycastTarget = false;
    results->screenshotImage = shot;
    results->scoreText =
        panels::Stat(p, "Score", panels::kLeftColumnX, 530, ui::Key("score_caption"));
    results->mergedText =
        panels::Stat(p, "Merged", panels::kRightColumnX, 530, ui::Key("merged_caption"));
    results->coinsText = panels::Stat(p, "Coins", panels::kLeftColumnX, 350, ui::Key("coins"));
    // The level ring, captioned below it: above, the merged figure leaves no room.
    engine::Image* ring =
        ui::Picture("LevelFill", p, {panels::kRightColumnX, 345}, {150, 150}, "ring", kGold);
    // The ring covers y 270 to 420 (345 ± 75) and this caption 220 to 270, so they meet without
    // overlapping.
    ui::Label("LevelCaption", p, {panels::kRightColumnX, 245}, {320, 50}, ui::Key("level"), 34,
              kTextDim);
    // The radial fill lets the ring be drawn as part of a turn, to show progress through the
    // level.
    ring->type = engine::Image::Type::Filled;
    ring->fillMethod = engine::Image::FillMethod::Radial360;
    ring->fillOrigin = 2;
    results->levelCircleFilled = ring;
    results->levelText =
        ui::Label("Level", p, {panels::kRightColumnX, 345}, {130, 90}, "1", 56, kTextLight, true);
    ui::TextButton("Restart", p, {panels::kLeftColumnX, 150}, {340, 140}, ui::Key("again"),
                   ui::kGreen, [results] { results->OnRestartButtonClick(); });
    ui::TextButton("Home", p, {panels::kRightColumnX, 150}, {340, 140}, ui::Key("home"), ui::kGrey,
                   [results] { results->OnHomeButtonClick(); });
    hidden.emplace_back(panel);
}

}  // namespace pipfold
