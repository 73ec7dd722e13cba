#pragma once

#include "engine/Color.h"

namespace engine {

class SpriteLibrary;

// The game's own pictures: "white", "tile", "dice1" … "dice7", "panel" and
// "button" (sliced), "circle", "ring", "star", "hammer", "trash", "coin",
// "bomb", "pause", "sound", "soundOff", "particle", "rowHighlight".
class BuiltinSprites {
  public:
    static void RegisterAll(SpriteLibrary& library);
    // Body colour of the die of each value (1 to 7; others grey).
    [[nodiscard]] static Color DiceColor(int value);
};

}  // namespace engine
