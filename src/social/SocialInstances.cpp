#include "platform/Services.h"
#include "platform/UrlOpener.h"
#include "social/RankManager.h"
#include "social/RateManager.h"
#include "social/SocialNetworksManager.h"

namespace pipfold {

void RankManager::reportScore(std::int64_t score) {
    platform::Services::Social().ReportScore(score, leaderboardIdToUse);
}

void RateManager::rateGame() {
    platform::UrlOpener::Current().Open(iOSAppStoreUrl);
}

}  // namespace pipfold
