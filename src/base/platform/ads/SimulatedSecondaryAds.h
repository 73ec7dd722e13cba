#pragma once

#include <memory>
#include <set>
#include <string>

#include "base/platform/ads/SecondaryAdNetwork.h"
#include "base/platform/ads/SimulatedAdSettings.h"

namespace platform {

// The second network on the desktop, with the behaviour of its test mode:
// initialisation and loads answer after a delay, a loaded unit shows the
// game's own overlay once, and a rewarded unit can be skipped.
class SimulatedSecondaryAds : public SecondaryAdNetwork {
  public:
    explicit SimulatedSecondaryAds(SimulatedAdSettings settings = {})
        : settings(std::move(settings)) {}

    [[nodiscard]] bool IsSupported() const override { return true; }
    [[nodiscard]] bool IsInitialized() const override { return initialized_; }
    void Initialize(const std::string& gameId, bool testMode,
                    SecondaryInitListener* listener) override;
    void Load(const std::string& unitId, SecondaryLoadListener* listener) override;
    void Show(const std::string& unitId, SecondaryShowListener* listener) override;

    SimulatedAdSettings settings;
    [[nodiscard]] bool testMode() const { return testMode_; }

  private:
    bool initialized_ = false;
    bool initializing_ = false;
    bool testMode_ = false;
    std::set<std::string> loaded_;
    FillRhythm fills_;
    // Answers still on their way check it: a replaced simulation answers nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace platform
