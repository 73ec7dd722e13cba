/*
 * Marks its object in Awake to survive scene loads, then runs a task as a nested coroutine and
 * destroys the object when that ends.
 */
#include "core/flow/TaskRunnerInstance.h"

#include "base/engine/GameObject.h"
#include "base/engine/Task.h"

namespace pipfold {

void TaskRunnerInstance::Awake() {
    engine::Object::DontDestroyOnLoad(gameObject());
}

engine::Task TaskRunnerInstance::DestroyWhenComplete(engine::Task iterationResult) {
    co_await StartCoroutine(std::move(iterationResult));
    engine::Object::Destroy(gameObject());
}

// Starts the wrapper itself, so the carrier goes after this task.
engine::TaskHandle TaskRunnerInstance::ProcessWork(engine::Task iterationResult) {
    return StartCoroutine(DestroyWhenComplete(std::move(iterationResult)));
}

}  // namespace pipfold
