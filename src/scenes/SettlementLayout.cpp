/*
 * Builds the end-of-game coin panel with its doubling offer, collect button and rating card.
 * AccountGameOver sits on the panel and receives the texts and objects it changes later; three
 * clips on the same object drive the sequence through timed calls. A1 and A10 both bring the panel
 * in, with and without the doubled figure, and A2 takes it out. Clip events hold a Ref to the
 * component and buttons use its instance, and both test it before the call.
 */
#include "scenes/SettlementLayout.h"

#include <functional>
#include <string>
#include <vector>

#include "base/engine/GameObject.h"
#include "base/engine/anim/Animation.h"
#include "scenes/PanelKit.h"
#include "scenes/SceneClips.h"
#include "scenes/ScreenLinks.h"
#include "scenes/UiKit.h"
#include "ui/screens/AccountGameOver.h"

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

void SettlementLayout::Build(Transform* s, const ScreenLinks& links,
                             std::vector<engine::Ref<GameObject>>& hidden) {
    GameObject* panel = Card("AccountPanel", s, panels::kCenter, {panels::kResultsWidth, 940});
    auto* account = panel->AddComponent<AccountGameOver>();
    Transform* p = panel->transform();
    auto* anim = panel->AddComponent<engine::Animation>();
    engine::Ref<AccountGameOver> self(account);
    // Reads watchAds and doubleSign when the event fires, not now: both are still unset here and
    // are assigned further down. Running it at time 0 of either opening clip clears what an
    // earlier showing left on, such as the sign that A1 switches on.
    auto hideOffer = [self] {
        if (!self) return;
        if (self->watchAds) self->watchAds->SetActive(false);
        if (self->doubleSign) self->doubleSign->SetActive(false);
    };
    // With double coins the panel shows the doubled figure by itself; without,
    // it offers the ad and waits for the player.
    anim->AddClip(SceneClips::Panel("A1", SceneClips::PopIn(),
                                    {{0, hideOffer},
                                     {0.05f,
                                      [self] {
                                          if (self && self->doubleSign)
                                              self->doubleSign->SetActive(true);
                                      }},
                                     {0.35f, [self] {
                                          if (!self) return;
                                          self->OpenTheGameOverGUI();
                                          self->PlayAni();
                                      }}}));
    // The opening without doubling: nothing brings the sign back at 0.05 and PlayAni is not
    // called, so the event at 0.35 only runs OpenTheGameOverGUI.
    anim->AddClip(SceneClips::Panel("A10", SceneClips::PopIn(),
                                    {{0, hideOffer}, {0.35f, [self] {
                                                          if (self) self->OpenTheGameOverGUI();
                                                      }}}));
    // The panel deactivates itself 0.2 seconds into its closing clip, so whoever shows it again
    // has to activate the object before playing A1 or A10.
    anim->AddClip(SceneClips::Panel("A2", SceneClips::PopOut(),
                                    {{0.2f, [self] {
                                          if (self) self->gameObject()->SetActive(false);
                                      }}}));
    account->titleText = ui::Label("Title", p, {panels::kResultsMidX, 850}, {760, 110},
                                   ui::Key("get_coins"), 70, kTextLight, true);
    ui::Label("GameOver", p, {panels::kResultsMidX, 760}, {760, 70}, ui::Key("board_full"), 40,
              kTextDim);
    // The coin over the figure, both on the panel's middle: beside it, the pair
    // would be centred for one number of digits only.
    ui::Picture("Coin", p, {panels::kResultsMidX, 678}, {96, 96}, "coin");
    account->scoreText =
        ui::Label("Coins", p, {panels::kResultsMidX, 555}, {560, 130}, "0", 120, kGold, true);
    // A long count-up shrinks rather than standing out of the panel.
    account->scoreText->shrinkToFit = true;
    account->scoreText->wrap = false;
    // The sign's lower edge at y 620 meets the top of the figure's box, so the two do not overlap.
    GameObject* sign = ui::Object("DoubleSign", p, {720, 660}, {130, 80});
    // A backdrop is not something to tap, so it is kept from taking the touch.
    ui::AddImage(sign, "panel", ui::kOrange)->raycastTarget = false;
    ui::Label("Text", sign->transform(), {65, 40}, {130, 80}, "×2", 48, kTextLight, true);
    account->doubleSign = sign;

    // The question and the button are children of this object, so switching watchAds off hides the
    // whole offer at once.
    GameObject* offer = ui::Object("WatchAds", p, {panels::kResultsMidX, 390}, {760, 180});
    ui::AddImage(offer, "panel", ui::kPanelDeep)->raycastTarget = false;
    ui::Label("Question", offer->transform(), {250, 90}, {440, 150}, ui::Key("double_offer"), 36,
              kTextLight);
    engine::Button* sure = ui::TextButton("Sure", offer->transform(), {610, 90}, {230, 120},
                                          ui::Key("sure"), ui::kOrange, [] {
                                              if (AccountGameOver::instance) {
                                                  AccountGameOver::instance->WatchAds();
                                              }
                                          });
    // Relies on TextButton naming its text child "Label"; the result of Find is used unchecked.
    account->watchAdsText =
        sure->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>();
    account->watchAds = offer;
    ui::TextButton("Collect", p, {panels::kResultsMidX, 160}, {500, 150}, ui::Key("collect"),
                   ui::kGreen, [] {
                       if (AccountGameOver::instance) AccountGameOver::instance->CloseAccountGUI();
                   });

    GameObject* comment =
        Card("Comment", p, {panels::kResultsMidX, 1070}, {760, 170}, ui::kPanelDeep);
    ui::Label("Text", comment->transform(), {260, 85}, {460, 130}, ui::Key("enjoying"), 40);
    ui::TextButton(
        "Rate", comment->transform(), {620, 85}, {220, 110}, ui::Key("rate_button"), ui::kBlue,
        [] {
            if (AccountGameOver::instance) AccountGameOver::instance->WriteComment();
        },
        40);
    // The card is a child of the panel but stands above it, from y 985 to 1155 over a panel 940
    // high.
    account->comment = comment;
    account->commentUrlOfAndroid = links.rate;
    account->commentUrlOfIOS = links.rate;
    // Listed on its own as well as through its parent, so that showing the panel does not bring
    // the rating card up with it.
    hidden.emplace_back(comment);
    hidden.emplace_back(panel);
}

}  // namespace pipfold
