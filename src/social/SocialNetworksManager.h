#pragma once

#include <string>

#include "engine/Component.h"

namespace pipfold {

// Addresses of the maker's social pages and support page.
class SocialNetworksManager : public engine::Component {
  public:
    static SocialNetworksManager* instance;

    std::string TwitterUrl;
    std::string FacebookUrl;
    std::string contactUsURL;

  protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace pipfold
