#pragma once

namespace pipfold {

// Defaults kept for the remote settings and the first ads network. Nothing
// reads them: banners and interstitials follow the ad controller's own rules,
// and its identifiers come from the configuration.
struct Constants {
    static constexpr const char* BANNER_SWITCH_DEFAULT = "1";
    static constexpr const char* INTERSTITIAL_FREQUENCY_DEFAULT = "2";
    static constexpr const char* PRIMARY_ADS_APP_ID = "sim-primary-app-android";
    static constexpr const char* PRIMARY_ADS_INTERSTITIAL_ID = "sim-primary-interstitial-android";
    static constexpr const char* LEADERBOARD_ID = "furthest_distance";
};

}  // namespace pipfold
