#include "base/platform/ads/AdClock.h"

#include <utility>

#include "base/engine/Engine.h"

namespace platform {

void AdClock::Tick(float /*deltaTime*/, float unscaledDeltaTime) {
    std::vector<Due> now;
    now.swap(due_);
    std::vector<Due> later;
    for (Due& d : now) {
        // Zero means "the next frame": it runs on this tick whatever the step.
        if (d.remaining <= 0 || (d.remaining -= unscaledDeltaTime) <= 0) {
            d.work();
        } else {
            later.push_back(std::move(d));
        }
    }
    // What the work scheduled meanwhile goes after what is still waiting.
    for (Due& d : due_) later.push_back(std::move(d));
    due_ = std::move(later);
}

void AdClock::After(float seconds, std::function<void()> work) {
    auto* e = engine::Engine::CurrentOrNull();
    if (!e) return;
    e->System<AdClock>().due_.push_back({seconds, std::move(work)});
}

}  // namespace platform
