#pragma once

#include <string>

#include "base/engine/Component.h"
#include "core/SceneInstance.h"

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
