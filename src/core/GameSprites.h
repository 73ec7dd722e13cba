#pragma once

#include "engine/Color.h"

namespace engine {
class SpriteLibrary;
}  // namespace engine

namespace pipfold {

// The game's own pictures: "dice1" … "dice7", "hammer", "trash", "coin",
// "bomb", "pause", "sound", "soundOff", "rowHighlight".
class GameSprites {
  public:
    static void RegisterAll(engine::SpriteLibrary& library);
    // Into the process's library, once.
    static void Register();
    // Body colour of the die of each value (1 to 7; others grey).
    [[nodiscard]] static engine::Color DiceColor(int value);
};

}  // namespace pipfold
