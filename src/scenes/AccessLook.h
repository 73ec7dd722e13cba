#pragma once

#include "base/engine/ui/UiLook.h"
#include "core/AccessSettings.h"

namespace pipfold {

// Puts the player's settings for eyes and motion into effect for every
// screen: the text scale, the theme's colours, the dice's colour set and
// whether decoration moves.
class AccessLook {
  public:
    static void Apply(const AccessSettings& settings);
    // Apply(AccessSettings::Load()).
    static void ApplyStored();
    // The light theme as swaps of the dark palette's colours: what images and
    // sprites draw instead, and what texts do.
    [[nodiscard]] static const engine::UiLook::Swaps& LightSurfaces();
    [[nodiscard]] static const engine::UiLook::Swaps& LightTexts();
    // Swaps of the world's sprites (the board) that differ from the cards'.
    [[nodiscard]] static const engine::UiLook::Swaps& LightWorld();
    // The board as drawn in a theme: its back and its empty tiles.
    [[nodiscard]] static engine::Color BoardBack(AccessSettings::Theme theme);
    [[nodiscard]] static engine::Color EmptyTile(AccessSettings::Theme theme);
};

}  // namespace pipfold
