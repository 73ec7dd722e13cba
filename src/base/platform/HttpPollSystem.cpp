/*
 * Drives the shared HTTP client from the engine's frame loop, one Poll per tick, which is where
 * completions get delivered.
 */
#include "base/platform/HttpPollSystem.h"

#include "base/engine/Engine.h"
#include "base/platform/Services.h"

namespace platform {

void HttpPollSystem::Tick(float /*deltaTime*/, float /*unscaledDeltaTime*/) {
    Services::Http().Poll();
}

void HttpPollSystem::Ensure() {
    if (auto* e = engine::Engine::CurrentOrNull()) e->System<HttpPollSystem>();
}

}  // namespace platform
