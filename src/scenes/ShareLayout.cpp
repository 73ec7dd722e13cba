/*
 * Builds the results panel: score, three figures, the level ring, the buttons and a guard laid
 * over them. ShareGUI sits on the panel and is handed the texts, images and buttons it updates
 * later, so the zeros and the level 1 set here are only placeholders. Button callbacks keep a
 * plain pointer to that component, which works because the buttons are children of the same panel.
 */
#include "scenes/ShareLayout.h"

#include <functional>
#include <string>
#include <vector>

#include "base/engine/GameObject.h"
#include "base/engine/ui/Image.h"
#include "base/engine/ui/Text.h"
#include "scenes/PanelKit.h"
#include "scenes/ScreenLinks.h"
#include "scenes/UiKit.h"
#include "ui/screens/ShareGUI.h"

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

ShareGUI* ShareLayout::Build(Transform* s, const ScreenLinks& links,
                             std::vector<engine::Ref<GameObject>>& hidden) {
    GameObject* panel = Card("ShareGUI", s, panels::kCenter, {panels::kResultsWidth, 1180});
    auto* share = panel->AddComponent<ShareGUI>();
    Transform* p = panel->transform();
    ui::Label("Title", p, {panels::kResultsMidX, 1090}, {760, 100}, ui::Key("results_title"), 72,
              kGold, true);
    // The game's score first and large: it is what the player played for.
    share->score =
        ui::Label("ScoreCaption", p, {panels::kResultsMidX, 995}, {500, 50}, "", 38, kTextDim);
    share->ScoreText =
        ui::Label("Score", p, {panels::kResultsMidX, 905}, {700, 140}, "0", 128, kTextLight, true);
    // With wrapping off, a long score gets smaller on its one line instead of breaking into two.
    share->ScoreText->shrinkToFit = true;
    share->ScoreText->wrap = false;
    share->mergedText =
        panels::Stat(p, "Merged", panels::kLeftColumnX, 730, ui::Key("merged"), &share->merged);
    share->HighScore = panels::Stat(p, "Best", panels::kRightColumnX, 730, ui::Key("best"));
    share->coinsText = panels::Stat(p, "Coins", panels::kLeftColumnX, 540, ui::Key("coins"));
    share->coinsText->color = kGold;
    // The level inside its ring, captioned above as the figures beside it.
    ui::Label("LevelCaption", p, {panels::kRightColumnX, 590}, {320, 50}, ui::Key("level"), 34,
              kTextDim);
    // The track and the fill share one place and size, and the track is made first so that the
    // gold fill lies over it.
    ui::Picture("LevelTrack", p, {panels::kRightColumnX, 505}, {130, 130}, "ring", ui::kTrack);
    engine::Image* ring =
        ui::Picture("LevelFill", p, {panels::kRightColumnX, 505}, {130, 130}, "ring", kGold);
    // A filled image shows only part of its picture, here a sweep around the centre, so the ring
    // can stand for progress through a level.
    ring->type = engine::Image::Type::Filled;
    ring->fillMethod = engine::Image::FillMethod::Radial360;
    ring->fillOrigin = 2;
    share->levelCircleFilled = ring;
    share->levelText =
        ui::Label("Level", p, {panels::kRightColumnX, 505}, {110, 80}, "1", 48, kTextLight, true);
    share->restart =
        ui::TextButton("Restart", p, {panels::kLeftColumnX, 320}, {340, 140}, ui::Key("again"),
                       ui::kGreen, [share] { share->OnCilckRestartButton(); });
    share->home =
        ui::TextButton("Home", p, {panels::kRightColumnX, 320}, {340, 140}, ui::Key("home"),
                       ui::kGrey, [share] { share->OnClickHomeButton(); });
    share->store = ui::TextButton(
        "Shop", p, {panels::kLeftColumnX, 140}, {340, 120}, ui::Key("shop_button"), ui::kOrange,
        [share] { share->OpenStore(); }, 44);
    share->shareButtons.emplace_back(ui::TextButton(
        "Follow", p, {panels::kRightColumnX, 140}, {340, 120}, ui::Key("follow"), ui::kBlue,
        [share] { share->OnFacebookComment(); }, 44));
    share->facebookLink = links.facebook;
    share->moreGame = ui::Object("MoreGame", p, {panels::kResultsMidX, 40}, {10, 10});
    // Over the buttons, invisible, while a tap meant for the screen before may land.
    GameObject* guard =
        ui::Object("TapGuard", p, {panels::kResultsMidX, 590}, {panels::kResultsWidth, 1180});
    // Fully transparent, yet still an image that can take the tap. It is centred at 590, half of
    // 1180, and so covers the whole panel; it is created last so that it lies above the buttons.
    ui::AddImage(guard, "white", Color{0, 0, 0, 0});
    share->tapGuard = guard;
    // The guard is listed separately from the panel, so it stays off until it is switched on by
    // itself; otherwise it would block the buttons whenever the panel shows.
    hidden.emplace_back(guard);
    hidden.emplace_back(panel);
    return share;
}

}  // namespace pipfold
