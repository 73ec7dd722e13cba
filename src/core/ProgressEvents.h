#pragma once

#include "core/Event.h"

namespace pipfold {

// The player's numbers changed: read the new ones from the score keeper and
// the controller.
struct ProgressEvents {
    static inline Event<> ScoreChanged;
    static inline Event<> HighScoreChanged;
    static inline Event<> CoinsChanged;
    static inline Event<> SkillCountChanged;
};

}  // namespace pipfold
