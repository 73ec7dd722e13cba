/*
 * Forwards factory registration and lookup by name to the current Engine and keeps no registry of
 * its own.
 */
#include "engine/Resources.h"

#include "engine/Engine.h"

namespace engine {

void Resources::Register(const std::string& name, std::function<GameObject*()> factory) {
    Engine::Current().RegisterResource(name, std::move(factory));
}

bool Resources::Has(const std::string& name) {
    return Engine::Current().HasResource(name);
}

}  // namespace engine
