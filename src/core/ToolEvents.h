#pragma once

#include "core/Event.h"

namespace pipfold {

// The bomb and the hammer, for the overlays and pictures that go with them.
struct ToolEvents {
    // The explode skill was dragged for the first time.
    static inline Event<> ExplodeSkillFirstUse;
    // The hammer took its tap; the overlay it armed goes away.
    static inline Event<> HammerDisarmed;
    // The hammer graphic swung and settles back after a while.
    static inline Event<> HammerSwung;
};

}  // namespace pipfold
