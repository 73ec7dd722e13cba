#pragma once

#include "base/engine/Component.h"

namespace pipfold {

// The carrier of one TaskRunner task.
class TaskRunnerInstance : public engine::Component {
  public:
    // Runs `iterationResult` on this component, waits for its end, then removes the carrier.
    engine::Task DestroyWhenComplete(engine::Task iterationResult);
    engine::TaskHandle ProcessWork(engine::Task iterationResult);

  protected:
    void Awake() override;
};

}  // namespace pipfold
