/*
 * Derives level and bar fill from experience, by integer division.
 */
#include "board/progress/LevelHandler.h"

namespace pipfold {

int LevelHandler::levelExpNeed = 1000;
int LevelHandler::level = 1;
float LevelHandler::barValue = 0;

int LevelHandler::GetLevelByExp(int exp) {
    level = exp / levelExpNeed + 1;
    return level;
}

float LevelHandler::fillValueByExp(int exp) {
    // Also updates level: exp 2500 gives level 3 and (1000 + 2500 - 3000) / 1000 = 0.5.
    return static_cast<float>((levelExpNeed + exp) - levelExpNeed * GetLevelByExp(exp)) /
           static_cast<float>(levelExpNeed);
}

}  // namespace pipfold
