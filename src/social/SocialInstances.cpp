/*
 * Passes the rating link's stored address unchanged to the platform's current URL opener.
 */
#include "platform/UrlOpener.h"
#include "social/RankManager.h"
#include "social/RateManager.h"
#include "social/SocialNetworksManager.h"

namespace pipfold {

void RateManager::rateGame() {
    platform::UrlOpener::Current().Open(iOSAppStoreUrl);
}

}  // namespace pipfold
