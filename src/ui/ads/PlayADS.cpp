/*
 * Offers the player a rewarded ad on the settlement panel, plays it through the network the ad
 * controller selects, and pays out once it is earned. Taking the offer leaves a callback with
 * AdsControl; an earned outcome credits the bonus coins to the score keeper, then sets
 * AccountGameOver's hasWatchingAds, then starts the count-up. That flag is the shared state: it
 * blocks a second offer and a second credit, and decides whether the shown figure doubles. The
 * count-up only changes the display and ends by closing the panel.
 */
#include "ui/ads/PlayADS.h"

#include <charconv>
#include <string>

#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/ui/Text.h"
#include "board/progress/ScoreHandler.h"
#include "play/GameManager.h"
#include "ui/ads/AdsControl.h"
#include "ui/screens/AccountGameOver.h"

namespace pipfold {

PlayADS* PlayADS::instance = nullptr;

void PlayADS::ShowRewardedAd() {
    if (AccountGameOver::instance) AccountGameOver::instance->hasWatchingAds = true;
}

void PlayADS::WatchAds() {
    AdsControl* ads = AdsControl::instance;
    if (!ads) return;
    switch (ads->currentAdsType) {
        case ADS_TYPE::PRIMARY:
            if (ads->IsRewardedVideoAvailable()) Grant();
            break;
        case ADS_TYPE::SECONDARY:
            ShowRWSecondaryAds();
            break;
        case ADS_TYPE::MEDIATION:
            if (ads->IsRewardedVideoAvailable()) {
                EarnReward({});
            } else {
                ShowRWSecondaryAds();
            }
            break;
    }
}

void PlayADS::HandleShowResult(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            engine::Log::Error("The ad failed to be shown.");
            break;
        case ShowResult::Skipped:
            engine::Log::Info("The ad was skipped before reaching the end.");
            break;
        case ShowResult::Finished:
            Grant();
            break;
    }
}

void PlayADS::EarnReward(const platform::AdReward& /*reward*/) {
    Grant();
}

void PlayADS::ShowRWSecondaryAds() {
    Grant();
}

void PlayADS::Grant() {
    engine::Log::Info("The ad was successfully shown.");
    // A missing text field reads as empty, which from_chars reports as an error, so it leaves by
    // the same exit as text that is not a number.
    const std::string text = coinsNumber ? coinsNumber->text : "";
    int coins = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), coins);
    // The whole text must be one integer: 120 passes, while 1,200 stops at the comma and is
    // refused, as is a figure too large for an int.
    if (ec != std::errc{} || end != text.data() + text.size()) {
        // Nothing to double: the count-up needs the figure it starts from.
        engine::Log::Error("The coin text is not a number: " + text);
        return;
    }
    currentCoinsNumber = coins;
    const bool watched = AccountGameOver::instance && AccountGameOver::instance->hasWatchingAds;
    targetCoinsNumber = watched ? currentCoinsNumber * 2 : currentCoinsNumber;
    // Two count-ups at once would both write the text and both close the panel, so the earlier one
    // is stopped first.
    if (countUp_.IsRunning()) StopCoroutine(countUp_);
    countUp_ = StartCoroutine(CountUp());
}

engine::Task PlayADS::CountUp() {
    start = currentCoinsNumber;
    // This is a number of frames, not seconds. From 90 to 180 with time at 3 it gives 30 steps,
    // showing 91 to 120 one by one, and then the text jumps to 180. With no difference there are
    // no steps and the target shows at once.
    jumpTimes = static_cast<float>(targetCoinsNumber - currentCoinsNumber) / time;
    int counter = 0;
    while (true) {
        if (static_cast<float>(counter) >= jumpTimes) {
            if (coinsNumber) coinsNumber->text = std::to_string(targetCoinsNumber);
            co_await engine::Seconds{1};
            // The panel may have gone during the one-second wait, so the instance is looked up
            // afresh.
            if (AccountGameOver::instance) AccountGameOver::instance->CloseAccountGUI();
            co_return;
        }
        ++start;
        if (coinsNumber) coinsNumber->text = std::to_string(start);
        ++counter;
        co_await engine::EndOfFrame{};
    }
}

// ---- the offer -------------------------------------------------------------

bool PlayADS::OfferAvailable() const {
    const AdsControl* ads = AdsControl::instance;
    if (!ads || playing_) return false;
    // One ad per game; and with double coins the panel counts up by itself.
    if (AccountGameOver::instance && AccountGameOver::instance->hasWatchingAds) return false;
    if (scene_.score() && scene_.score()->doublCoinsState == "true") return false;
    switch (ads->currentAdsType) {
        case ADS_TYPE::PRIMARY:
            return ads->IsRewardedVideoAvailable();
        case ADS_TYPE::SECONDARY:
            return ads->IsSecondaryRewardedAvailable();
        case ADS_TYPE::MEDIATION:
            return ads->IsRewardedVideoAvailable() || ads->IsSecondaryRewardedAvailable();
    }
    // Reached only if currentAdsType holds a value outside the three enumerators.
    return false;
}

void PlayADS::PlayOffer() {
    AdsControl* ads = AdsControl::instance;
    // Read before playing_ is set, since OfferAvailable answers false while an ad plays. It also
    // answers false without a controller, so ads is not null past the check below.
    const bool available = OfferAvailable();
    // Asked once: the button goes while the ad plays, and stays gone after.
    HideOffer();
    if (!available) {
        HandleShowResult(ShowResult::Failed);
        return;
    }
    playing_ = true;
    engine::Ref<PlayADS> self(this);
    // Set before either show call, so that an outcome reported straight away still finds its
    // handler. The handler does nothing if this component has gone by then.
    ads->onRewardOutcome = [self](AdsControl::RewardOutcome outcome) {
        if (!self) return;
        self->playing_ = false;
        switch (outcome) {
            case AdsControl::RewardOutcome::Earned:
                // The order matters: CreditWatchedBonus refuses once hasWatchingAds is set,
                // ShowRewardedAd sets it, and Grant, reached through HandleShowResult, needs it
                // set to double the figure.
                CreditWatchedBonus();
                self->ShowRewardedAd();
                self->HandleShowResult(ShowResult::Finished);
                break;
            case AdsControl::RewardOutcome::Skipped:
                self->HandleShowResult(ShowResult::Skipped);
                break;
            case AdsControl::RewardOutcome::Failed:
                self->HandleShowResult(ShowResult::Failed);
                break;
        }
    };
    const bool primary =
        ads->currentAdsType == ADS_TYPE::PRIMARY ||
        (ads->currentAdsType == ADS_TYPE::MEDIATION && ads->IsRewardedVideoAvailable());
    if (primary) {
        // The reward callback stays empty because the payout hangs on onRewardOutcome; paying here
        // as well would grant twice.
        ads->ShowRewardAd({});
    } else {
        ads->PlaySecondaryVideoAd([](const std::string&, platform::ShowCompletionState) {});
    }
}

void PlayADS::HideOffer() {
    if (AccountGameOver::instance && AccountGameOver::instance->watchAds) {
        AccountGameOver::instance->watchAds->SetActive(false);
    }
}

void PlayADS::CreditWatchedBonus() {
    // The game-over task credited this game's coins when the panel opened,
    // before the player could take the offer; the watched ad adds what it
    // makes the difference, once.
    SceneContext* scene = SceneContext::Current();
    ScoreHandler* sh = scene ? scene->scoreHandler.get() : nullptr;
    if (!sh || (AccountGameOver::instance && AccountGameOver::instance->hasWatchingAds)) return;
    const bool doubleCoins = sh->doublCoinsState == "true";
    // The two calls differ only in the last argument. Were they to return 50 and 30, 20 coins
    // would be added.
    const int bonus = GameManager::CoinReward(sh->score, doubleCoins, true) -
                      GameManager::CoinReward(sh->score, doubleCoins, false);
    if (bonus > 0) sh->increaseSpecialPoints(bonus);
}

}  // namespace pipfold
