#pragma once

#include "base/engine/Task.h"

namespace pipfold {

// Runs a task on a carrier object of its own that survives scene loads and
// removes itself once the task has ended.
class TaskRunner {
  public:
    static engine::TaskHandle StartTask(engine::Task iterationResult);
};

}  // namespace pipfold
