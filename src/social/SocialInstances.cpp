#include "platform/UrlOpener.h"
#include "social/RankManager.h"
#include "social/RateManager.h"
#include "social/SocialNetworksManager.h"

namespace pipfold {

RankManager* RankManager::instance = nullptr;
RateManager* RateManager::instance = nullptr;
SocialNetworksManager* SocialNetworksManager::instance = nullptr;

void RateManager::rateGame() {
    platform::UrlOpener::Current().Open(iOSAppStoreUrl);
}

}  // namespace pipfold
