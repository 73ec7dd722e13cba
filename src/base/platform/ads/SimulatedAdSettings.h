#pragma once

#include <set>
#include <string>

namespace platform {

// How a simulated network behaves, as a network's test mode would: every load
// answers after `latencySeconds`; a share `fillRate` of them brings an ad (in
// a fixed rhythm, so runs repeat), the rest report no fill; `failLoads` makes
// every load and the initialisation fail. Full-screen ads run `adSeconds`.
struct SimulatedAdSettings {
    double fillRate = 1;
    float latencySeconds = 0.5f;
    bool failLoads = false;
    float adSeconds = 5;
    // Units of the second network that are rewarded (skippable, report completion).
    std::set<std::string> rewardedUnits;
};

// The fixed rhythm of fills: the n-th load fills when the running sum of the
// fill rate crosses a whole number.
class FillRhythm {
  public:
    [[nodiscard]] bool Next(double fillRate) {
        credit_ += fillRate;
        if (credit_ >= 1 - 1e-9) {
            credit_ -= 1;
            return true;
        }
        return false;
    }

  private:
    double credit_ = 0;
};

}  // namespace platform
