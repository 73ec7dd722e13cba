#pragma once

#include <array>

namespace pipfold {

// The player's settings for eyes and motion, kept in the preference store.
// A missing or unreadable value reads as the default look.
struct AccessSettings {
    static constexpr const char* kTextSizeKey = "textSize";
    static constexpr const char* kReducedMotionKey = "reducedMotion";
    static constexpr const char* kHighContrastDiceKey = "highContrastDice";
    static constexpr const char* kThemeKey = "theme";
    // Text sizes offered, in percent of the designed size.
    static constexpr std::array<int, 3> kTextSizes{100, 125, 150};

    enum class Theme { Dark, Light };

    int textSize = 100;
    bool reducedMotion = false;
    bool highContrastDice = false;
    Theme theme = Theme::Dark;

    [[nodiscard]] static AccessSettings Load();
    void Save() const;
    // The size after `percent` in the list, round to the first.
    [[nodiscard]] static int NextTextSize(int percent);

    bool operator==(const AccessSettings&) const = default;
};

}  // namespace pipfold
