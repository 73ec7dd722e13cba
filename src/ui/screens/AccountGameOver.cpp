#include "ui/screens/AccountGameOver.h"

#include <string>

#include "base/engine/GameObject.h"
#include "base/engine/Task.h"
#include "base/engine/anim/Animation.h"
#include "base/engine/ui/Graphic.h"
#include "base/engine/ui/Text.h"
#include "base/platform/UrlOpener.h"
#include "board/progress/ScoreHandler.h"
#include "core/FlowEvents.h"
#include "core/text/LanguageHelper.h"
#include "play/GameManager.h"
#include "ui/screens/GUIManager.h"
#include "ui/screens/MaskLayerController.h"
#include "ui/screens/RewardOffer.h"

namespace pipfold {

void AccountGameOver::Start() {
    if (titleText) titleText->text = LanguageHelper::GetString("get_coins", "");
    if (watchAdsText) watchAdsText->text = LanguageHelper::GetString("sure", "");
}

void AccountGameOver::EntryAccount() {
    closing_ = false;
    credited_ = false;
    for (const auto& g : muted_) {
        if (g) g->raycastTarget = true;
    }
    muted_.clear();
    gameObject()->SetActive(true);
    // The board stays under the panel, dimmed, until the menu takes over; the
    // bomb and the piece, which read the pointer themselves, hold still under it.
    MaskLayerController::Call(&MaskLayerController::Activite);
    if (scene_.game()) scene_.game()->gamePaused = true;
    ScoreHandler* sh = scene_.score();
    if (scoreText && sh) scoreText->text = LanguageHelper::Number(sh->score / 4);
    if (sh) sh->LoadDoubleCoinsState();
    if (auto* anim = GetComponent<engine::Animation>()) {
        anim->Play(sh && sh->doublCoinsState == "true" ? "A1" : "A10");
    }
}

RewardOffer* AccountGameOver::Offer() const {
    return dynamic_cast<RewardOffer*>(playAds.get());
}

void AccountGameOver::OpenTheGameOverGUI() {
    // Offer only what can be watched now.
    if (watchAds) watchAds->SetActive(!Offer() || Offer()->OfferAvailable());
    CreditGame();
}

void AccountGameOver::CreditGame() {
    if (GUIManager* gui = scene_.gui()) gui->CloseInGameGUI();
    // The entry clip's end and an early close both come here; the game's
    // coins are credited by the first.
    if (credited_) return;
    credited_ = true;
    if (scene_.game()) StartCoroutine(scene_.game()->GameOver());
}

void AccountGameOver::PlayAni() {
    if (countUp_.IsRunning()) StopCoroutine(countUp_);
    countUp_ = StartCoroutine(CountUp());
}

engine::Task AccountGameOver::CountUp() {
    const int score = scene_.score() ? scene_.score()->score : 0;
    const int start = score / 4;
    // The doubled figure is the one credited: twice the shown quarter, not
    // half the score (which is one more for odd quarters' remainders).
    const int target = start * 2;
    const float steps = static_cast<float>(target - start) / kDuration;
    int shown = start;
    int counter = 0;
    while (true) {
        if (static_cast<float>(counter) >= steps) {
            if (scoreText) scoreText->text = LanguageHelper::Number(target);
            co_await engine::Seconds{1};
            CloseAccountGUI();
            co_return;
        }
        ++shown;
        if (scoreText) scoreText->text = LanguageHelper::Number(shown);
        ++counter;
        co_await engine::EndOfFrame{};
    }
}

void AccountGameOver::WatchAds() {
    // The ads layer plays the ad and, on a reward, counts up and closes.
    // Without it the panel goes straight back to the menu, and closes on the
    // way so it does not stay over the menu.
    if (RewardOffer* offer = Offer()) {
        offer->PlayOffer();
        return;
    }
    CloseAccountGUI();
}

void AccountGameOver::CloseAccountGUI() {
    // The count-up's own close and a press on the close button can meet.
    if (closing_) return;
    // Closed before the entry clip's end, which credits the game: credit it
    // now, as the saved game is already gone.
    if (!credited_ && gameObject()->activeInHierarchy()) {
        CreditGame();
        // The figure the count-up would have reached: what was credited.
        if (scoreText && scene_.game()) {
            scoreText->text = LanguageHelper::Number(scene_.game()->lastReward);
        }
    }
    closing_ = true;
    if (countUp_.IsRunning()) StopCoroutine(countUp_);
    for (auto* g : gameObject()->GetComponentsInChildren<engine::Graphic>()) {
        if (!g->raycastTarget) continue;
        g->raycastTarget = false;
        muted_.emplace_back(g);
    }
    if (auto* anim = GetComponent<engine::Animation>()) anim->Play("A2");
    // Whether it closed by itself or on a press, a second tap meant for the
    // panel would land on the results' buttons.
    if (GUIManager* gui = scene_.gui()) gui->ShowResultsGUI(true);
}

void AccountGameOver::HideComment() {
    if (comment) comment->SetActive(false);
}

void AccountGameOver::DisplayComment() {
    if (comment) comment->SetActive(true);
}

void AccountGameOver::WriteComment() {
    platform::UrlOpener::Current().Open(commentUrlOfAndroid);
}

void AccountGameOver::Awake() {
    SceneInstance::Awake();
    hasWatchingAds = false;
    events_ = FlowEvents::AccountRequested.Subscribe([this] { EntryAccount(); });
}

void AccountGameOver::OnDestroy() {
    events_.Close();
    // The shared state is this one's to reset, not an older one's going.
    if (instance.get() != this) return;
    hasWatchingAds = false;
}

}  // namespace pipfold
