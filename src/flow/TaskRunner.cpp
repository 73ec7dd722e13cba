/*
 * Gives each task a new carrier object; the returned handle covers both the task and the carrier's
 * removal after it.
 */
#include "flow/TaskRunner.h"

#include "engine/GameObject.h"
#include "flow/TaskRunnerInstance.h"

namespace pipfold {

engine::TaskHandle TaskRunner::StartTask(engine::Task iterationResult) {
    auto* carrier = engine::GameObject::Create("TaskRunner")->AddComponent<TaskRunnerInstance>();
    return carrier->StartCoroutine(carrier->DestroyWhenComplete(std::move(iterationResult)));
}

}  // namespace pipfold
