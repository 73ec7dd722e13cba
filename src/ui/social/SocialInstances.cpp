/*
 * Opens the game's rating page by handing RateManager's iOSAppStoreUrl to the system URL opener.
 */
#include "base/platform/UrlOpener.h"
#include "ui/social/RankManager.h"
#include "ui/social/RateManager.h"
#include "ui/social/SocialNetworksManager.h"

namespace pipfold {

void RateManager::rateGame() {
    platform::UrlOpener::Current().Open(iOSAppStoreUrl);
}

}  // namespace pipfold
