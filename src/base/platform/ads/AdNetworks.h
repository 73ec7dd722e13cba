#pragma once

#include <memory>

#include "base/platform/ads/PrimaryAdNetwork.h"
#include "base/platform/ads/SecondaryAdNetwork.h"
#include "base/platform/ads/SimulatedAdSettings.h"

namespace platform {

// Where the game reaches its two ad networks. Unset, each is its desktop
// simulation; tests put their scripted ones in before the scene starts.
class AdNetworks {
  public:
    [[nodiscard]] static PrimaryAdNetwork& Primary();
    [[nodiscard]] static SecondaryAdNetwork& Secondary();
    // Null puts the simulation back.
    static void SetPrimary(std::shared_ptr<PrimaryAdNetwork> network);
    static void SetSecondary(std::shared_ptr<SecondaryAdNetwork> network);
    // How the simulations behave; a network someone set is left alone.
    static void ConfigureSimulations(const SimulatedAdSettings& primary,
                                     const SimulatedAdSettings& secondary);
};

}  // namespace platform
