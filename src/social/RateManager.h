#pragma once

#include <string>

#include "engine/Component.h"

namespace pipfold {

// The rating link: the game's store page, opened with the system's URL opener.
class RateManager : public engine::Component {
  public:
    static RateManager* instance;

    std::string androidAppStoreUrl;
    std::string iOSAppStoreUrl;

    // Opens `iOSAppStoreUrl` on every platform.
    void rateGame();

  protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace pipfold
