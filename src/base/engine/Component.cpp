/*
 * Forwards a component's requests to its object and engine: enabling goes through SyncComponent,
 * coroutines through the engine's task scheduler. Each needs gameObject_ to be set.
 */
#include "base/engine/Component.h"

#include <algorithm>

#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "base/engine/Log.h"

namespace engine {

Transform* Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::name() const {
    return gameObject_->name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    gameObject_->engine().SyncComponent(this);
}

bool Component::isActiveAndEnabled() const {
    // Reads the delivered flag rather than enabled_, so it need not match enabled().
    return enableDelivered_;
}

TaskHandle Component::StartCoroutine(Task task) {
    if (destroyed_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("task not started: \"" + gameObject_->name() + "\" is inactive");
        return TaskHandle();
    }
    // Drops finished tasks at each start, so the list does not grow with every coroutine ever run.
    std::erase_if(tasks_, [](const auto& t) { return t->finished; });
    return gameObject_->engine().tasks().Start(this, std::move(task));
}

void Component::StopCoroutine(const TaskHandle& handle) {
    // An empty handle, or one whose task another component owns, is ignored.
    if (handle.state() && handle.state()->owner == this) {
        gameObject_->engine().tasks().Stop(handle.state());
    }
}

void Component::StopAllCoroutines() {
    if (tasks_.empty()) return;
    // The list is moved out first, so changes to tasks_ during Stop cannot disturb the loop.
    auto tasks = std::move(tasks_);
    tasks_.clear();
    for (auto& t : tasks) gameObject_->engine().tasks().Stop(t);
    // Tasks still running stop at their next suspension; keep them listed until then.
    for (auto& t : tasks) {
        if (!t->finished) tasks_.push_back(t);
    }
}

}  // namespace engine
