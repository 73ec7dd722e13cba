#pragma once

#include <memory>
#include <string_view>

#include "base/engine/GameObject.h"
#include "base/platform/Reachability.h"
#include "support/Harness.h"
#include "support/RecordingUrlOpener.h"
#include "support/ScriptedSocialService.h"

namespace pipfold::test {

// The game scene in `h`, on the main menu, with the store and the deposit
// panel: a reachable network, a signed-in player service and a URL opener that
// records what it is given.
class StoreScene {
  public:
    explicit StoreScene(Harness& h);
    ~StoreScene();
    StoreScene(const StoreScene&) = delete;
    StoreScene& operator=(const StoreScene&) = delete;

    // Taps the middle of the object at `path` ("A/B"); false when there is none.
    bool Tap(std::string_view path);
    [[nodiscard]] bool Visible(std::string_view path) const;
    [[nodiscard]] std::string Text(std::string_view path) const;
    // From the menu into a game, past the first tutorial page.
    void Play();
    [[nodiscard]] static bool StoreOpen();
    [[nodiscard]] static int Coins();

    Harness& h;
    std::shared_ptr<platform::FixedReachability> network =
        std::make_shared<platform::FixedReachability>(true);
    std::shared_ptr<platform::ScriptedSocialService> social =
        std::make_shared<platform::ScriptedSocialService>(true);
    std::shared_ptr<platform::RecordingUrlOpener> opener =
        std::make_shared<platform::RecordingUrlOpener>();
};

}  // namespace pipfold::test
