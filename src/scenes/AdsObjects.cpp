/*
 * Reads the game configuration and sets up the ads from it: the controller gets its identifiers,
 * the simulated networks their behaviour and the settlement panel its reward component. The panel
 * is looked up by its path, so the screens have to exist first. If the configuration does not
 * load, a default one takes the same path and the identifiers fall back to simulated names.
 */
#include "scenes/AdsObjects.h"

#include <string>

#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/platform/ads/AdNetworks.h"
#include "base/util/GameConfig.h"
#include "ui/ads/AdsControl.h"
#include "ui/ads/PlayADS.h"
#include "ui/screens/AccountGameOver.h"

namespace pipfold {
namespace {

// A key without an entry gives a made-up identifier, so a missing androidBanner becomes
// "sim-androidBanner". An entry that exists but is empty is returned as it stands.
std::string Id(const AdNetworkSettings& s, const char* key) {
    auto it = s.ids.find(key);
    return it == s.ids.end() ? std::string("sim-") + key : it->second;
}

platform::SimulatedAdSettings Simulation(const AdNetworkSettings& s) {
    platform::SimulatedAdSettings out;
    out.fillRate = s.fillRate;
    out.latencySeconds = static_cast<float>(s.latencySeconds);
    out.failLoads = s.failLoads;
    out.adSeconds = static_cast<float>(s.adSeconds);
    return out;
}

// The match is exact and case-sensitive; every other name, the empty one included, means
// MEDIATION.
ADS_TYPE TypeByName(const std::string& name) {
    if (name == "PRIMARY") return ADS_TYPE::PRIMARY;
    if (name == "SECONDARY") return ADS_TYPE::SECONDARY;
    return ADS_TYPE::MEDIATION;
}

}  // namespace

void AddAdsObjects() {
    GameConfig config;
    if (GameConfigLoadResult loaded = GameConfig::Load(); loaded.config) {
        config = *loaded.config;
    } else {
        engine::Log::Warning("Ads run on their defaults: " + loaded.error);
    }
    const AdNetworkSettings& p = config.primaryAds;
    const AdNetworkSettings& s = config.secondaryAds;

    // A controller surviving from an earlier load keeps its networks; the new
    // one removes itself.
    const bool first = AdsControl::instance == nullptr;
    auto* ads = engine::GameObject::Create("AdsControl")->AddComponent<AdsControl>();
    ads->Android_AppID = Id(p, "androidAppId");
    ads->IOS_AppID = Id(p, "iosAppId");
    ads->Android_Banner_Key = Id(p, "androidBanner");
    ads->IOS_Banner_Key = Id(p, "iosBanner");
    ads->Android_Interestital_Key = Id(p, "androidInterstitial");
    ads->IOS_Interestital_Key = Id(p, "iosInterstitial");
    ads->Android_RW_Key = Id(p, "androidRewarded");
    ads->IOS_RW_Key = Id(p, "iosRewarded");
    ads->androidSecondaryGameId = Id(s, "androidGameId");
    ads->iOSSecondaryGameId = Id(s, "iosGameId");
    ads->androidSecondaryAdUnitId = Id(s, "androidInterstitial");
    ads->iOSSecondaryAdUnitId = Id(s, "iosInterstitial");
    ads->androidSecondaryRWAdUnitId = Id(s, "androidRewarded");
    ads->iOSSecondaryRWAdUnitId = Id(s, "iosRewarded");
    ads->testMode = s.testMode;
    ads->currentAdsType = TypeByName(config.adsType);

    platform::SimulatedAdSettings secondary = Simulation(s);
    // Lists the rewarded units of both platforms, so no platform check is needed here. The
    // controller's identifiers must be filled in before this.
    secondary.rewardedUnits = {ads->androidSecondaryRWAdUnitId, ads->iOSSecondaryRWAdUnitId};
    // Skipped when a controller already existed, so a later load does not configure the
    // simulations again.
    if (first) platform::AdNetworks::ConfigureSimulations(Simulation(p), secondary);

    // The panel's own instance is set only once the scene wakes up.
    engine::GameObject* panel = engine::GameObject::Find("ScreensCanvas/AccountPanel");
    // Without the panel or its AccountGameOver only the reward side is left out; the controller is
    // already set up.
    if (AccountGameOver* account = panel ? panel->GetComponent<AccountGameOver>() : nullptr) {
        auto* play = account->gameObject()->AddComponent<PlayADS>();
        play->coinsNumber = account->scoreText;
        play->watchADS = account->watchAds;
        account->playAds = play;
    }
}

}  // namespace pipfold
