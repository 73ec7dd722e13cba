/*
 * Gives each task a new carrier object and starts it there wrapped in DestroyWhenComplete, so the
 * returned handle stands for the wrapper.
 */
#include "core/flow/TaskRunner.h"

#include "base/engine/GameObject.h"
#include "core/flow/TaskRunnerInstance.h"

namespace pipfold {

engine::TaskHandle TaskRunner::StartTask(engine::Task iterationResult) {
    auto* carrier = engine::GameObject::Create("TaskRunner")->AddComponent<TaskRunnerInstance>();
    return carrier->StartCoroutine(carrier->DestroyWhenComplete(std::move(iterationResult)));
}

}  // namespace pipfold
