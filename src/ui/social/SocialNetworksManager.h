#pragma once

#include <string>

#include "base/engine/Component.h"
#include "core/SceneInstance.h"

namespace pipfold {

// Addresses of the maker's social pages and support page.
class SocialNetworksManager : public SceneInstance<SocialNetworksManager> {
  public:
    std::string TwitterUrl;
    std::string FacebookUrl;
    std::string contactUsURL;
};

}  // namespace pipfold
