/*
 * Empties the first handler of each event listed here in one call, so that a listener set by one
 * test is not called during the next. It matters most for listeners that capture a test's locals.
 * StoreScene calls it when it is destroyed.
 */
#pragma once

#include "core/BoardEvents.h"
#include "core/FlowEvents.h"
#include "core/NoticeEvents.h"
#include "core/ProgressEvents.h"
#include "core/SoundEvents.h"
#include "core/ToolEvents.h"

namespace pipfold::test {

// Clears the first handler of every game event, where tests listen in.
inline void ClearEventTaps() {
    // Assigning an empty value removes only the first handler. The list is kept by hand, so a new
    // event needs its own line.
    BoardEvents::Drop.first() = {};
    BoardEvents::Refused.first() = {};
    BoardEvents::Merge.first() = {};
    BoardEvents::BombAward.first() = {};
    BoardEvents::RowCleared.first() = {};
    BoardEvents::Hammer.first() = {};
    BoardEvents::Trash.first() = {};
    BoardEvents::GameOver.first() = {};
    ProgressEvents::ScoreChanged.first() = {};
    ProgressEvents::HighScoreChanged.first() = {};
    ProgressEvents::CoinsChanged.first() = {};
    ProgressEvents::SkillCountChanged.first() = {};
    FlowEvents::GameReady.first() = {};
    FlowEvents::GameStarted.first() = {};
    FlowEvents::TutorialOffered.first() = {};
    FlowEvents::GameRestarted.first() = {};
    FlowEvents::FinalScore.first() = {};
    FlowEvents::AccountRequested.first() = {};
    ToolEvents::ExplodeSkillFirstUse.first() = {};
    ToolEvents::HammerDisarmed.first() = {};
    ToolEvents::HammerSwung.first() = {};
    SoundEvents::Play.first() = {};
    NoticeEvents::Notice.first() = {};
}

}  // namespace pipfold::test
