#pragma once

#include <string>

#include "core/SceneInstance.h"
#include "engine/Component.h"

namespace pipfold {

// The rating link: the game's store page, opened with the system's URL opener.
class RateManager : public SceneInstance<RateManager> {
  public:
    std::string androidAppStoreUrl;
    std::string iOSAppStoreUrl;

    // Opens `iOSAppStoreUrl` on every platform.
    void rateGame();
};

}  // namespace pipfold
