#pragma once

#include "base/engine/Color.h"

namespace engine {
class SpriteLibrary;
}  // namespace engine

namespace pipfold {

// The game's own pictures: "dice1" … "dice7", "hammer", "trash", "coin",
// "bomb", "pause", "sound", "soundOff", "rowHighlight", and "diceShadow", the
// round shadow each die stands on.
class GameSprites {
  public:
    static void RegisterAll(engine::SpriteLibrary& library);
    // Into the process's library, once.
    static void Register();
    // Body colour of the die of each value (1 to 7; others grey) in the set in use.
    [[nodiscard]] static engine::Color DiceColor(int value);

    // The dice's colour sets: the standard one, and one whose colours stand
    // apart by lightness as well as hue, for players who tell some hues apart poorly.
    enum class DiceSet { Standard, HighContrast };
    [[nodiscard]] static engine::Color DiceColor(int value, DiceSet set);
    [[nodiscard]] static DiceSet diceSet();
    // Repaints the dice pictures when the set changes.
    static void SetDiceSet(DiceSet set);
    // Repaints the dice's shadow for the page behind the board: a plain disc
    // on the dark one, a disc that fades out to its rim on a light one.
    static void SetLightPage(bool light);
};

}  // namespace pipfold
