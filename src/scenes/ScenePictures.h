#pragma once

#include <string>

namespace pipfold {

// Pictures the screens use beyond the engine's own: the seven level badges,
// the settings icons, the start-up logo, the share picture "xuanchuantu3" and
// the banner under the score.
class ScenePictures {
  public:
    static constexpr int kLevelBadges = 7;
    static constexpr const char* kBanner = "banner";
    // Adds the pictures to the sprite library (once per process).
    static void Register();
    // The badge shown for levels below 10 (0), 10–19 (1), … 60 and above (6).
    [[nodiscard]] static std::string LevelBadge(int index);
};

}  // namespace pipfold
