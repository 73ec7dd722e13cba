/*
 * Builds the results panel: a card with the ShareGUI component, four figures in two columns and
 * four buttons below them. The widgets are stored in the component's fields, and the button
 * handlers call straight back into it. The caller gets the component, while the panel goes to the
 * list of objects to hide.
 */
#include "scenes/ShareLayout.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "scenes/PanelKit.h"
#include "scenes/ScreenLinks.h"
#include "scenes/UiKit.h"
#include "screens/ShareGUI.h"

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
    GameObject* panel = Card("ShareGUI", s, panels::kCenter, {panels::kResultsWidth, 1000});
    auto* share = panel->AddComponent<ShareGUI>();
    Transform* p = panel->transform();
    ui::Label("Title", p, {panels::kResultsMidX, 920}, {760, 100}, "Results", 72, kGold, true);
    // The first two figures start with an empty text and also hand a second field to Stat to be
    // filled; the other two have fixed texts.
    share->ScoreText = panels::Stat(p, "Score", panels::kLeftColumnX, 760, "", &share->score);
    share->mergedText = panels::Stat(p, "Merged", panels::kRightColumnX, 760, "", &share->merged);
    share->coinsText = panels::Stat(p, "Coins", panels::kLeftColumnX, 560, "Coins");
    share->HighScore = panels::Stat(p, "Best", panels::kRightColumnX, 560, "Best");
    // The handlers keep the bare `share` pointer. The buttons are children of the panel that
    // carries the component, so keep them in that tree.
    share->restart = ui::TextButton("Restart", p, {panels::kLeftColumnX, 330}, {340, 140}, "AGAIN",
                                    ui::kGreen, [share] { share->OnCilckRestartButton(); });
    share->home = ui::TextButton("Home", p, {panels::kRightColumnX, 330}, {340, 140}, "HOME",
                                 ui::kGrey, [share] { share->OnClickHomeButton(); });
    share->store = ui::TextButton(
        "Shop", p, {panels::kLeftColumnX, 150}, {340, 120}, "SHOP", ui::kOrange,
        [share] { share->OpenStore(); }, 44);
    share->shareButtons.emplace_back(ui::TextButton(
        "Follow", p, {panels::kRightColumnX, 150}, {340, 120}, "FOLLOW", ui::kBlue,
        [share] { share->OnFacebookComment(); }, 44));
    share->facebookLink = links.facebook;
    // An empty object of 10 by 10 that fills the field and shows nothing, as it gets no picture or
    // text.
    share->moreGame = ui::Object("MoreGame", p, {panels::kResultsMidX, 40}, {10, 10});
    hidden.emplace_back(panel);
    return share;
}

}  // namespace pipfold
