/*
 * Loads and saves the display settings as separate preference values, replacing anything unknown
 * by a default, and steps through the offered text sizes.
 */
#include "core/AccessSettings.h"

#include <algorithm>
#include <string>

#include "base/engine/PlayerPrefs.h"

namespace pipfold {

AccessSettings AccessSettings::Load() {
    using engine::PlayerPrefs;
    AccessSettings s;
    const int size = PlayerPrefs::GetInt(kTextSizeKey, 100);
    // Only a listed size is taken: a stored 110 leaves textSize at 100.
    if (std::find(kTextSizes.begin(), kTextSizes.end(), size) != kTextSizes.end()) {
        s.textSize = size;
    }
    s.reducedMotion = PlayerPrefs::GetString(kReducedMotionKey) == "true";
    s.highContrastDice = PlayerPrefs::GetString(kHighContrastDiceKey) == "true";
    // Any text other than "light" gives the dark theme.
    s.theme = PlayerPrefs::GetString(kThemeKey) == "light" ? Theme::Light : Theme::Dark;
    return s;
}

void AccessSettings::Save() const {
    using engine::PlayerPrefs;
    PlayerPrefs::SetInt(kTextSizeKey, textSize);
    PlayerPrefs::SetString(kReducedMotionKey, reducedMotion ? "true" : "false");
    PlayerPrefs::SetString(kHighContrastDiceKey, highContrastDice ? "true" : "false");
    PlayerPrefs::SetString(kThemeKey, theme == Theme::Light ? "light" : "dark");
    PlayerPrefs::Save();
}

int AccessSettings::NextTextSize(int percent) {
    auto at = std::find(kTextSizes.begin(), kTextSizes.end(), percent);
    // Steps 100, 125, 150 and back to 100; an unlisted size also gives 100. The end test comes
    // first, as at + 1 needs a valid position.
    if (at == kTextSizes.end() || at + 1 == kTextSizes.end()) return kTextSizes.front();
    return *(at + 1);
}

}  // namespace pipfold
