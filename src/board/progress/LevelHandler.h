#pragma once

namespace pipfold {

// The player's level and level progress, from the lifetime score.
class LevelHandler {
  public:
    static int levelExpNeed;
    static int level;
    static float barValue;

    static int GetLevelByExp(int exp);
    // Fraction of the current level already reached.
    static float fillValueByExp(int exp);
};

}  // namespace pipfold
